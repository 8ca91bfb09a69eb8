#pragma once
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/StoryState.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// One entry of the old stories tab: the story's icon, title, reward and stars, and the button that unlocks
// (coins or an advertisement) or plays it. Passive: both buttons raise ActionCallback with the entry.
class StoryItem : public LocalizedView {
public:
    std::vector<engine::Ref<engine::ui::Image>> _iconImage;
    std::vector<engine::Ref<engine::ui::Text>> _titleText;
    engine::Ref<engine::SceneObject> _regularIcon;
    engine::Ref<engine::SceneObject> _bigIcon;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::SceneObject> _actionAdGO;
    engine::Ref<engine::ui::Button> _coinsActionButton;
    engine::Ref<engine::SceneObject> _coinsGO;
    engine::Ref<engine::ui::Text> _coinsValue;
    engine::Ref<engine::SceneObject> _unlockedGO;
    engine::Ref<engine::SceneObject> _winGO;
    engine::Ref<SimpleGameItemView> _rewardItem;
    engine::Ref<engine::SceneObject> rewardGO;
    std::vector<engine::Ref<engine::ui::Image>> _starImages;

    engine::Callback<StoryItem&> ActionCallback;
    bool haveReward = false;

    void SetStoryId(std::string storyId) { _storyId = std::move(storyId); }
    const std::string& StoryId() const { return _storyId; }
    void SetIconSprite(const engine::Sprite& sprite);
    // The sprite `key` of the story atlas, once loaded; a later call wins over an earlier one still loading.
    void LoadIconSprite(const std::string& key);
    void SetTitleText(const std::string& text);
    // Shown only when present, of a kind and above 0; the reward's row is laid out again at once.
    void SetCurrencyReward(const std::optional<SimpleGameItem>& reward);
    void SetStarCount(int starCount);
    // The coins button for a price above 0, the other one below 1.
    void SetButtonState(int coinPrice);
    void SetViewState(StoryState state);

    int LitStarCount() const;
    const std::string& IconKey() const { return _iconKey; }

    // An entry of `width` inside the builder's open panel.
    static StoryItem& Build(engine::ui::ViewBuilder& b, const std::string& name, float width);

protected:
    void Start() override;

private:
    engine::Task<> LoadIcon(std::string key);

    std::string _storyId;
    std::string _iconKey;
};

}  // namespace kinloom
