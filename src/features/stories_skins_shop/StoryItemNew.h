#pragma once
#include <optional>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryEntryView.h"
#include "game/StoryState.h"

namespace kinloom {

class TextLocalizable;

// One entry of the story section: the story's icon, title, best stars, its win reward and the button that
// unlocks (with coins or an advertisement) or plays it.
class StoryItemNew : public StoryEntryView {
public:
    struct Data {
        StoryState State = StoryState::None;
        int CoinPrice = 0;
        int StarCount = 0;
        std::optional<SimpleGameItem> Reward;
        // In English: the entry translates it.
        std::string Title;
        std::string IconKey;
    };

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::SceneObject> regularBg;
    engine::Ref<engine::SceneObject> playedBg;
    engine::Ref<engine::SceneObject> middleGO;
    engine::Ref<engine::SceneObject> starsGO;

    engine::Callback<std::string> ActionCallback;

    void SetUp(const Data& data);

    // The entry's view, built into `root`.
    static StoryItemNew& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void ShowIcon(const engine::Sprite& sprite) override;

private:
    void SetState(StoryState state);
    engine::Ref<TextLocalizable> titleLocalizable_;
};

}  // namespace kinloom
