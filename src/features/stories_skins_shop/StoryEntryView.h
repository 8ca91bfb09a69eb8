#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// What an entry of either stories tab holds besides its look: the story it stands for, the button that plays
// it or unlocks it by an advertisement, the coins button with its price, the win reward and the stars, and the
// story's icon, loaded from the story atlas.
class StoryEntryView : public LocalizedView {
public:
    std::string _storyId;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::SceneObject> _actionAdGO;
    engine::Ref<engine::ui::Button> _coinsActionButton;
    engine::Ref<engine::SceneObject> _coinsGO;
    engine::Ref<engine::ui::Text> _coinsValue;
    engine::Ref<SimpleGameItemView> _rewardItem;
    engine::Ref<engine::SceneObject> rewardGO;
    std::vector<engine::Ref<engine::ui::Image>> _starImages;
    bool haveReward = false;

    void SetStoryId(std::string storyId) { _storyId = std::move(storyId); }
    const std::string& StoryId() const { return _storyId; }
    // The coins button for a price above 0, the other one below 1.
    void SetButtonState(int coinPrice);
    // The key of the icon asked for last.
    const std::string& IconKey() const { return iconKey; }

protected:
    // Both buttons report a press through `onPress`.
    void WireActions(std::function<void()> onPress);
    // The sprite `key` of the story atlas shown once loaded; a later request wins over one still loading.
    void RequestIcon(const std::string& key);
    virtual void ShowIcon(const engine::Sprite& sprite) = 0;

private:
    engine::Task<> LoadIcon(std::string key);

    std::string iconKey;
};

}  // namespace kinloom
