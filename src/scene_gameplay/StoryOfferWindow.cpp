/*
 * Offers one story, to be started directly or through an advertisement. SetOfferLevel fills in the
 * story, title and visible button, then loads the icon; whichever button is clicked, the stored
 * story goes to the level's window handler. BuildInto creates the view with both buttons and
 * leaves it hidden, so SetOfferLevel has to choose between them before the window is shown.
 */
#include "scene_gameplay/StoryOfferWindow.h"

#include "app/AtlasAddressableRef.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "scene_gameplay/LevelGenericWindowHandler.h"

namespace kinloom {

void StoryOfferWindow::Inject(engine::di::Resolver& resolver) {
    _levelGenericWindowHandler = resolver.TryResolve<LevelGenericWindowHandler>();
    localizer_ = resolver.TryResolve<LocalizerService>();
}

void StoryOfferWindow::Awake() {
    // This override replaces the base Awake, so the base's own setup runs only because it is
    // called here.
    IngameOfferWindow::Awake();
    if (auto* b = _adsButton.Get()) b->onClick.Add(*this, [this] { OnAdsButtonClicked(); });
}

engine::Task<> StoryOfferWindow::SetOfferLevel(const StoryLevel* storyLevel, bool isUsingAd,
                                               std::optional<std::string> overrideTitle) {
    // Story, title and buttons are all set before the first wait, so the window is usable while
    // the icon loads.
    OfferedLevel = storyLevel;
    IsUsingAd = isUsingAd;
    // An override that is present but empty counts as none, and the story's own title is used;
    // with no story either, the title is cleared.
    if (auto* t = _titleText.Get())
        t->SetText(overrideTitle && !overrideTitle->empty() ? *overrideTitle : (storyLevel ? storyLevel->Title() : ""));
    // The two conditions are opposites, so one button shows at a time.
    if (auto* b = _actionButton.Get()) b->GetSceneObject().SetActive(!isUsingAd);
    if (auto* b = _adsButton.Get()) b->GetSceneObject().SetActive(isUsingAd);
    if (storyLevel) co_await SetIconSprite(storyLevel->IconSprite());
}

engine::Task<> StoryOfferWindow::SetIconSprite(std::string iconKey) {
    std::optional<engine::Sprite> sprite = co_await AtlasAddressableRef::LoadSprite(*this, Atlas, iconKey);
    // A failed load is logged and the previous icon stays; the offer itself still works.
    if (!sprite) {
        engine::Log::Error("Couldnt load " + iconKey);
        co_return;
    }
    if (auto* image = _iconImage.Get()) image->SetSprite(*sprite);
}

void StoryOfferWindow::OnActionButtonClicked() {
    // Serves both buttons, as the ads click is forwarded here. Without a stored story the click
    // does nothing, since the handler takes a reference.
    if (_levelGenericWindowHandler && OfferedLevel) _levelGenericWindowHandler->OnStoryOfferAction(*OfferedLevel);
}

void StoryOfferWindow::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<StoryOfferWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, view);
    engine::Ref<engine::ui::Text> heading, action, ads;
    b.Text("Heading", "New story!", 40).Top(70, 36).Color(PopupLook::Accent).Bind(heading);
    b.Text("TitleText", "", 48).Top(80, 110).Color(PopupLook::Ink).Bind(view._titleText);
    b.Image("IconImage", engine::Sprite::Emoji("📖")).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({240, 240})
        .RaycastTarget(false).Bind(view._iconImage);
    b.Button("AdsButton", "Play").Anchor({0.5f, 0}).Pos({0, 110}).Size({380, 108}).Color(PopupLook::Accent)
        .Bind(view._adsButton).Bind(ads, "Label");
    b.End();
    // The action button comes from outside this method, so its label is looked up by name; the ads
    // label was bound when its button was made.
    if (auto* button = view._actionButton.Get())
        if (auto* label = button->GetSceneObject().FindChild("Label")) action = label->GetComponent<engine::ui::Text>();
    if (auto* t = action.Get()) t->SetText("Play");
    view._localizables.push_back(TextLocalizable::Attach(heading, "story_offer.title"));
    if (action) view._localizables.push_back(TextLocalizable::Attach(action, "general.play"));
    view._localizables.push_back(TextLocalizable::Attach(ads, "general.play"));
    view.ImmediateHide();
}

}  // namespace kinloom
