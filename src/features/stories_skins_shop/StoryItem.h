#pragma once
#include <optional>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryEntryView.h"
#include "game/StoryState.h"

namespace kinloom {

// One entry of the old stories tab: the story's icon, title, reward and stars, and the button that unlocks
// (coins or an advertisement) or plays it. Passive: both buttons raise ActionCallback with the entry.
class StoryItem : public StoryEntryView {
public:
    std::vector<engine::Ref<engine::ui::Image>> _iconImage;
    std::vector<engine::Ref<engine::ui::Text>> _titleText;
    engine::Ref<engine::SceneObject> _regularIcon;
    engine::Ref<engine::SceneObject> _bigIcon;
    engine::Ref<engine::SceneObject> _unlockedGO;
    engine::Ref<engine::SceneObject> _winGO;

    engine::Callback<StoryItem&> ActionCallback;

    void SetIconSprite(const engine::Sprite& sprite);
    // The sprite `key` of the story atlas, once loaded; a later call wins over an earlier one still loading.
    void LoadIconSprite(const std::string& key);
    void SetTitleText(const std::string& text);
    // Shown only when present, of a kind and above 0; the reward's row is laid out again at once.
    void SetCurrencyReward(const std::optional<SimpleGameItem>& reward);
    void SetStarCount(int starCount);
    void SetViewState(StoryState state);

    int LitStarCount() const;

    // An entry of `width` inside the builder's open panel.
    static StoryItem& Build(engine::ui::ViewBuilder& b, const std::string& name, float width);

protected:
    void Start() override;
    void ShowIcon(const engine::Sprite& sprite) override { SetIconSprite(sprite); }
};

}  // namespace kinloom
