/*
 * Holds the button and icon handling that both kinds of story entry share; RequestIcon notes the
 * wanted key, then starts a load that checks it on return.
 */
#include "features/stories_skins_shop/StoryEntryView.h"

#include <optional>

#include "app/GameAtlases.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/SectionViews.h"

namespace kinloom {

void StoryEntryView::SetButtonState(int coinPrice) { SectionViews::ShowPrice(_coinsValue, _coinsActionButton, _actionButton, coinPrice); }

void StoryEntryView::WireActions(std::function<void()> onPress) {
    for (auto* button : {_actionButton.Get(), _coinsActionButton.Get()})
        if (button) button->onClick.Add(*this, onPress);
}

void StoryEntryView::RequestIcon(const std::string& key) {
    iconKey = key;
    LoadIcon(key).Forget();
}

// Takes the key by value, since the coroutine reads it again after the wait, when a caller's
// string may be gone.
engine::Task<> StoryEntryView::LoadIcon(std::string key) {
    std::optional<engine::Sprite> sprite = co_await SectionViews::LoadIcon(*this, std::string(GameAtlases::Story), key);
    if (!sprite || key != iconKey) co_return;  // a later request wants another icon
    ShowIcon(*sprite);
}

}  // namespace kinloom
