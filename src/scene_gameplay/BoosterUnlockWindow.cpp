/*
 * Shows a card for a newly unlocked power-up and reports its claim to the level's window handler.
 * BuildInto creates the card hidden; AnimateShow then stores the power-up and the hide callback,
 * fills the card and returns the entrance. The stored power-up is what the texts, a language
 * change and the claim all read, so AnimateShow has to come first.
 */
#include "scene_gameplay/BoosterUnlockWindow.h"

#include "app/AtlasAddressableRef.h"
#include "app/PowerUpConfig.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameItemTypeExtensions.h"
#include "gameplay/PowerupUnlockHide.h"
#include "scene_gameplay/LevelGenericWindowHandler.h"

namespace kinloom {

namespace tw = engine::tween;

void BoosterUnlockWindow::Inject(engine::di::Resolver& resolver) {
    localizer = resolver.TryResolve<LocalizerService>();
    genericHandler = resolver.TryResolve<LevelGenericWindowHandler>();
}

void BoosterUnlockWindow::Awake() {
    if (auto* b = _claimButton.Get()) b->onClick.Add(*this, [this] { OnClaimButtonClicked(); });
    // A language change is skipped while the window is inactive; the next AnimateShow writes the
    // title and description afresh anyway.
    Localizable::FollowLanguage(*this, [this] {
        if (!GetSceneObject().IsActiveInHierarchy()) return;
        Localize();
        ShowTexts();
    });
}

tw::Sequence BoosterUnlockWindow::AnimateShow(const SimplePowerUpData& data, std::function<void()> onStartHide) {
    _startHideCallback = std::move(onStartHide);
    powerUp = data.PowerUp;
    // The icon loads alongside the entrance, which does not wait for it, so the card can appear
    // with its earlier picture for a moment.
    SetImage(GameItemTypeExtensions::ToGameItemType(powerUp)).Forget();
    ShowTexts();

    tw::Sequence s = tw::MakeSequence(*this);
    // Activation is a step of the sequence, so the object turns active when the sequence plays,
    // ahead of the entrance.
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(true); });
    s.Append(PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                              EntranceTimings()));
    return s;
}

tw::Sequence BoosterUnlockWindow::AnimateHide() {
    tw::Sequence s = PowerupUnlockHide::Animate(*this, _canvasGroup, _hideDuration, _startHideCallback);
    // Comes last, so the object stays active until the fade has finished.
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    return s;
}

// Unlike AnimateHide, this does not switch the scene object itself off.
void BoosterUnlockWindow::ImmediateHide() { PowerupUnlockHide::Now(_canvasGroup, _startHideCallback); }

void BoosterUnlockWindow::ShowTexts() {
    // The item's name forms both text ids: a name of "Hint" would give "currency.Hint" in ITEMS
    // and "HintDescription" in UI.
    const std::string name = ToString(GameItemTypeExtensions::ToGameItemType(powerUp));
    LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
    auto translate = [service](const std::string& id, const std::string& def, const char* group) {
        // With no localizer the default is used, so the description reads "Power up unlocked".
        return service ? service->GetById(id, def, group) : def;
    };
    const std::string itemName = translate("currency." + name, "", "ITEMS");
    if (auto* t = _unlockedText.Get())
        t->SetText(engine::Format(translate("unlocked.booster", "{0} Unlocked!", "UI"), itemName));
    if (auto* t = _descText.Get()) t->SetText(translate(name + "Description", "Power up unlocked", "UI"));
}

void BoosterUnlockWindow::Localize() {
    if (LocalizerService* service = localizer ? localizer : LocalizerService::Instance())
        LocalizableExtension::LocalizeAll(_localizables, *service);
}

void BoosterUnlockWindow::OnClaimButtonClicked() {
    // The returned sequence is not awaited: the handler is told at once, while the hide is still
    // playing.
    AnimateHide();
    if (genericHandler) genericHandler->OnBoosterUnlocked(powerUp);
}

engine::Task<> BoosterUnlockWindow::SetImage(GameItemType item) {
    std::optional<engine::Sprite> sprite = co_await AtlasAddressableRef::LoadSprite(*this, CurrencyAtlas, ToString(item));
    // If no sprite is found, the image keeps what it has, which at first is the gift emoji from
    // BuildInto.
    if (!sprite) co_return;
    if (auto* image = _iconImage.Get()) image->SetSprite(*sprite);
}

void BoosterUnlockWindow::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<BoosterUnlockWindow>();
    engine::ui::ViewBuilder b(root);
    view._popupRectTransform = PopupLook::OpenCard(b, {560, 640});
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    // Inside the card's margins: a long title ("ヒントが解放されました！") shrinks instead of touching its edges.
    b.Text("UnlockedText", "", 46).Anchor({0.5f, 1}).Pos({0, -85}).Size({480, 90}).Color(PopupLook::Ink).Bind(view._unlockedText);
    b.Get<engine::ui::Text>()->SetAutoSize(true, 26, 46);
    b.Image("IconImage", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, 50}).Size({200, 200})
        .RaycastTarget(false).Bind(view._iconImage);
    b.Text("DescText", "", 32).Anchor({0.5f, 0}).Pos({0, 220}).Size({480, 90}).Color(PopupLook::Ink).Bind(view._descText);
    b.Get<engine::ui::Text>()->SetAutoSize(true, 20, 32);
    engine::Ref<engine::ui::Text> claim;
    b.Button("ClaimButton", "CLAIM").Anchor({0.5f, 0}).Pos({0, 90}).Size({320, 104}).Color(PopupLook::Accent)
        .Bind(view._claimButton).Bind(claim, "Label");
    b.End();
    view._localizables.push_back(TextLocalizable::Attach(claim, "general.claim_caps"));
    PopupLook::HideNow(view._canvasGroup);
}

}  // namespace kinloom
