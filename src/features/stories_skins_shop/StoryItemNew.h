#pragma once
#include <optional>

#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/StoryState.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// One entry of the story section: the story's icon, title, best stars, its win reward and the button that
// unlocks (with coins or an advertisement) or plays it.
class StoryItemNew : public LocalizedView {
public:
    struct Data {
        StoryState State = StoryState::None;
        int CoinPrice = 0;
        int StarCount = 0;
        std::optional<SimpleGameItem> Reward;
        std::string Title;
        std::string IconKey;
    };

    std::string _storyId;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::SceneObject> _actionAdGO;
    engine::Ref<engine::ui::Button> _coinsActionButton;
    engine::Ref<engine::SceneObject> _coinsGO;
    engine::Ref<engine::ui::Text> _coinsValue;
    engine::Ref<engine::SceneObject> regularBg;
    engine::Ref<engine::SceneObject> playedBg;
    engine::Ref<SimpleGameItemView> _rewardItem;
    engine::Ref<engine::SceneObject> middleGO;
    engine::Ref<engine::SceneObject> rewardGO;
    engine::Ref<engine::SceneObject> starsGO;
    std::vector<engine::Ref<engine::ui::Image>> _starImages;

    engine::Callback<std::string> ActionCallback;
    bool haveReward = false;

    void SetUp(const Data& data);
    void SetStoryId(std::string storyId) { _storyId = std::move(storyId); }
    const std::string& StoryId() const { return _storyId; }
    // The key of the icon the latest set-up asked for.
    const std::string& IconKey() const { return iconKey; }

    // The entry's view, built into `root`.
    static StoryItemNew& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    void SetState(StoryState state);
    engine::Task<> LoadIcon(std::string key);

    std::string iconKey;
};

}  // namespace kinloom
