/*
 * Builds the popup that offers one story and fills it for each offer. Build makes the view, looks
 * up its icon and adds the advertisement mark to the button. SetOfferLevel stores the offer and
 * sets title and mark at once, while the icon follows when its sprite has loaded.
 */
#include "features/stories_skins_shop/StoryOfferPopup.h"

#include "app/GameAtlases.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"

namespace kinloom {

StoryOfferPopup& StoryOfferPopup::Build(engine::SceneObject& parent) {
    // The title is the story's own; the line under the icon says what is offered.
    auto& popup = MakeActionPopup<StoryOfferPopup>(parent, {"StoryOfferPopup", "📖", "", "", "story_offer.title", "New story!", "general.play", "Play"});
    engine::SceneObject& root = popup.GetSceneObject();
    popup._iconImage = engine::ui::FindInView<engine::ui::Image>(root, "Icon");
    if (auto* icon = popup._iconImage.Get())
        if (auto* rect = icon->GetSceneObject().GetRectTransform()) rect->SetSizeDelta({150, 150});
    if (auto* button = popup._button.Get()) {
        engine::ui::ViewBuilder b(button->GetSceneObject());
        // Takes no raycasts, so a tap on the mark still reaches the button; it stays hidden until
        // an offer needs it.
        b.Image("AdsIcon", engine::Sprite::Emoji("🎬")).Anchor({0, 0.5f}).Pos({44, 0}).Size({52, 52}).RaycastTarget(false).Active(false);
        popup._adsIconGO = &b.Last();
    }
    return popup;
}

void StoryOfferPopup::SetOfferLevel(const StoryLevel* level, bool isUsingAd, const std::string& overrideTitle) {
    // A copy, so the offer does not depend on the caller's level staying alive.
    _offeredLevel = level ? std::optional<StoryLevel>(*level) : std::nullopt;
    _isUsingAd = isUsingAd;
    if (!overrideTitle.empty()) SetTitleText(overrideTitle);
    else if (level) SetTitleText(level->Title());
    SectionViews::Show(_adsIconGO, isUsingAd);
    // Not awaited; the offer must be stored before this, because SetIconSprite compares its key
    // with it.
    if (level) SetIconSprite(level->IconSprite()).Forget();
}

engine::Task<> StoryOfferPopup::SetIconSprite(std::string key) {
    std::optional<engine::Sprite> sprite = co_await SectionViews::LoadIcon(*this, std::string(GameAtlases::Story), key);
    // A later offer wants another icon.
    if (!sprite || !_offeredLevel || _offeredLevel->IconSprite() != key) co_return;
    if (auto* image = _iconImage.Get()) image->SetSprite(*sprite);
}

}  // namespace kinloom
