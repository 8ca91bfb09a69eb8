/*
 * Builds the lose window and plays its appearance in two parts. SetUp stores what ran out and sets
 * the title; AnimateShow then fades the window in with its ribbon and offers, leaving the buttons
 * at scale zero until AnimateShowButton is played. Clicks go to generalHandler, which decides what
 * happens next.
 */
#include "scene_gameplay/LoseWindow.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

namespace tw = engine::tween;

void LoseWindow::Awake() {
    // The handler is looked up at the click, not here, so it may be set after Awake. Without one
    // the click does nothing.
    if (auto* b = _navButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnHomeClicked();
    });
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnRetryClicked();
    });
}

void LoseWindow::SetUp(ReviveType reviveType) {
    _reviveType = reviveType;
    ShowTranslatedTexts();
}

void LoseWindow::ShowTranslatedTexts() {
    auto* text = title.Get();
    // Before SetUp there is no type to name, so the title keeps its current text.
    if (!text || !_reviveType) return;
    const std::string id = engine::Format("{0}_title", ToString(*_reviveType));
    // The default serves both as the lookup's fallback and as the text when there is no localizer.
    text->SetText(localizer ? localizer->GetById(id, kTitleDefault, "UI") : kTitleDefault);
}

tw::Sequence LoseWindow::AnimateShow(bool isShowActionButton, bool isShowNavButton) {
    GetSceneObject().SetActive(true);
    // Any show or hide still under way is ended before the starting values below are set, so it
    // cannot disturb them.
    EndShowHide();
    // Nothing in this sequence scales the buttons back up. They stay invisible until
    // AnimateShowButton runs.
    if (auto* parent = _buttonParentTransform.Get()) parent->SetLocalScale({0, 0, 0});
    if (auto* b = _actionButton.Get()) b->GetSceneObject().SetActive(isShowActionButton);
    if (auto* b = _navButton.Get()) b->GetSceneObject().SetActive(isShowNavButton);
    // Hidden first and switched on again by a callback in the sequence, so the offers do not
    // appear during the fade.
    SetOfferArea(false);
    const bool offers = HasOffers();

    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        PlayClip("Fail");
        SetInput(true);
    });
    s.Append(Fade(1, _showDuration));
    // Runs alongside the fade. With the default values it ends at 0.35 + 0.6 = 0.95, later than
    // the fade at 0.6, and the offers are appended after both.
    if (auto* ribbon = _topRibbonTransform.Get()) s.Join(ScaleYFromZero(*ribbon, _showDuration).SetDelay(_topDelayDuration));
    if (offers) {
        s.AppendCallback(*this, [this] { SetOfferArea(true); });
        if (auto* area = offerArea.Get())
            if (auto* rect = area->Area() ? area->Area()->GetRectTransform() : nullptr) s.Append(ScaleFromZero(*rect, 0.65f, tw::DefaultOvershoot));
    }
    _showHideTween = s;
    return s;
}

tw::Tween LoseWindow::AnimateShowButton() {
    if (auto* parent = _buttonParentTransform.Get()) return tw::Scale(*parent, 1, _buttonShowDuration).SetEase(tw::Ease::OutBack);
    // Without the button parent an empty sequence is returned, so a caller still gets a tween to
    // work with.
    return tw::MakeSequence(*this);
}

void LoseWindow::Build(engine::SceneObject& root) {
    auto& window = root.AddComponent<LoseWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window);
    b.Panel("TopRibbon", engine::Sprite::Shape("shape/rounded?r=36"), engine::Color::FromBytes(222, 88, 72)).Anchor({0.5f, 0.5f})
        .Pos({0, 300}).Size({600, 130});
    // Last() refers to the element just added, so it has to be read before the title is created
    // inside the ribbon.
    window._topRibbonTransform = b.Last().GetRectTransform();
    b.Text("Title", "Out of lives!", 52).Stretch({20, 20, 0, 0}).Color(PopupLook::Card).RaycastTarget(false).Bind(window.title);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.End();
    b.Image("Icon", engine::Sprite::Emoji("💔")).Anchor({0.5f, 0.5f}).Pos({0, 90}).Size({220, 220}).RaycastTarget(false);
    b.Panel("Buttons").Anchor({0.5f, 0.5f}).Pos({0, -180}).Size({620, 120}).Horizontal(40, {}, engine::ui::TextAnchor::MiddleCenter);
    window._buttonParentTransform = b.Last().GetRectTransform();
    b.Button("NavButton", "Home").Width(260).Height(110).Color(PopupLook::Mark).Bind(window._navButton);
    // Has to follow its own button directly, since the label is found through Last().
    TranslateLabel(window, b.Last(), "general.home", "Home");
    b.Button("ActionButton", "Retry").Width(260).Height(110).Color(PopupLook::Accent).Bind(window._actionButton);
    TranslateLabel(window, b.Last(), "general.retry", "Retry");
    b.End();
    // Called after End has closed the button row, so the offer area does not become part of that
    // horizontal layout.
    BuildOfferArea(b, window, "lose", 140);
}

}  // namespace kinloom
