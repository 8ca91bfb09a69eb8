/*
 * Runs the popup that offers a way on after a level ran out of lives, stars or time. SetUp stores
 * the offer and writes the texts, SetButtonState picks the buttons, and AnimateShow applies that
 * state, so both come before it. While the advertisement waits, Update counts down and brings in
 * the free button when the refresh time comes. Clicks go to the general handler with the stored
 * revive type; the window itself neither charges coins nor revives.
 */
#include "scene_gameplay/ReviveWindow.h"

#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/DateTimeExtension.h"
#include "gameplay/ReviveService.h"
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

namespace tw = engine::tween;

// The callbacks read generalHandler and reviveType at the click, not here, so one registration
// serves every later SetUp.
void ReviveWindow::Awake() {
    if (auto* b = _coinsButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnReviveAction(reviveType);
    });
    if (auto* b = _adsButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnReviveAdsClicked(reviveType);
    });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] {
        // The cancel is a task, and a click callback cannot wait for it, so it is left to run on
        // its own.
        if (generalHandler) generalHandler->OnReviveCancel(reviveType).Forget();
    });
}

void ReviveWindow::SetUp(int currentCoins, int64_t refreshTime, ReviveType type, int reviveSeconds) {
    _currentHardCurrency = currentCoins;
    adRefresh = refreshTime;
    reviveType = type;
    _reviveSeconds = reviveSeconds;
    SetOfferArea(HasOffers());
    // Needs reviveType and _reviveSeconds stored above, since the texts are built from those
    // fields.
    ShowTranslatedTexts();
    if (auto* o = timeObj.Get()) o->SetActive(type == ReviveType::Time);
    if (auto* o = lifesObj.Get()) o->SetActive(type == ReviveType::Lifes);
    if (auto* o = starObj.Get()) o->SetActive(type == ReviveType::Stars);
}

// The keys come from the type's name: Time asks for Time_title and Time.revive.desc. Without a
// localizer the title takes its default and the description stays empty.
void ReviveWindow::ShowTranslatedTexts() {
    const std::string name = ToString(reviveType);
    if (auto* t = title.Get()) t->SetText(localizer ? localizer->GetById(engine::Format("{0}_title", name), kTitleDefault, "UI") : kTitleDefault);
    std::string desc = localizer ? localizer->GetById(engine::Format("{0}.revive.desc", name), "", "UI") : "";
    // Only the Time text is used as a format, with the revive seconds as its {0}.
    if (reviveType == ReviveType::Time) desc = engine::Format(desc, _reviveSeconds);
    if (auto* t = description.Get()) t->SetText(desc);
}

void ReviveWindow::SetButtons(ButtonState state, int coins) {
    // Read once, so the choice of buttons and the printed price rest on the same number.
    const int cost = ReviveService::GetReviveCost();
    const BaseReviveView::ShownButtons shown = BaseReviveView::ButtonsFor(state, coins, cost);
    if (auto* b = _coinsButton.Get()) b->GetSceneObject().SetActive(shown.coins);
    if (auto* b = _adsButton.Get()) b->GetSceneObject().SetActive(shown.ads);
    if (auto* b = adInactiveButton.Get()) b->GetSceneObject().SetActive(shown.waiting);
    if (auto* t = _coinsButtonCost.Get()) t->SetText(std::to_string(cost));
}

tw::Sequence ReviveWindow::AnimateShow() {
    GetSceneObject().SetActive(true);
    EndShowHide();
    for (engine::ui::Button* b : {_coinsButton.Get(), _adsButton.Get(), adInactiveButton.Get(), _closeButton.Get()})
        if (b) b->GetTransform().SetLocalScale({0, 0, 0});
    // Has to run before the sequence is built: the loop below reads which buttons are active and
    // gives only those a scale tween.
    SetButtons(_buttonState, _currentHardCurrency);

    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] { SetInput(true); });
    s.Append(Fade(1, _showFadeDuration));
    s.AppendInterval(_showActionButtonDelay);
    // Appended, so the buttons pop up one after another. With two active and the default timings
    // the show takes 0.4 + 0.4 + 2 x 0.45 + 0.8 + 0.4 = 2.9 s.
    for (engine::ui::Button* b : {_adsButton.Get(), adInactiveButton.Get(), _coinsButton.Get()})
        if (b && b->GetSceneObject().IsActiveSelf())
            s.Append(tw::Scale(b->GetTransform(), 1, _showActionButtonDuration).SetEase(tw::Ease::OutBack));
    s.AppendInterval(_showCancelButtonDelay);
    if (auto* b = _closeButton.Get()) s.Append(tw::Scale(b->GetTransform(), 1, _showCancelButtonDuration));
    _showHideTween = s;
    return s;
}

// Works only while the advertisement is on its timeout and a refresh time is set; an adRefresh of
// 0 means there is nothing to count down.
void ReviveWindow::Update() {
    if (_buttonState != ButtonState::CoinsAndTimeoutAds || adRefresh == 0) return;
    // Whole seconds limit the text update: frames at 12.2 and 12.9 both give 12, and only 13.0
    // gets past the check.
    const int second = static_cast<int>(engine::Time::Current().TimeSeconds());
    if (second == lastSecond) return;
    lastSecond = second;
    // The countdown runs on the clock's epoch seconds, like adRefresh, and not on engine time.
    // With adRefresh at 1000 and now at 985 it shows 15 seconds.
    const int64_t now = DateTimeExtension::ToEpoch(engine::DateTime::Now());
    if (auto* t = adTime.Get()) t->SetText(DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan::FromSeconds(static_cast<double>(adRefresh - now))));
    if (now < adRefresh) return;
    // Leaving the timeout state also stops the countdown, as the first check then returns.
    _buttonState = ButtonState::CoinsAndAds;
    SetButtons(_buttonState, _currentHardCurrency);
    // AnimateShow shrank this button to zero and did not grow it back while it was inactive, so
    // without this it would be active but invisible.
    if (auto* b = _adsButton.Get()) b->GetTransform().SetLocalScale({1, 1, 1});
}

tw::Sequence ReviveWindow::AnimateAction() {
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    // Appended after the exit, so the clip plays once the popup has left.
    s.AppendCallback(*this, [this] { PlayClip("Revive"); });
    return s;
}

tw::Sequence ReviveWindow::AnimateHide() {
    EndShowHide();
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    _showHideTween = s;
    return s;
}

void ReviveWindow::Build(engine::SceneObject& root) {
    auto& window = root.AddComponent<ReviveWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window);
    b.Panel("Card", engine::Sprite::Shape(PopupLook::CardShape), PopupLook::Card).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({600, 620});
    b.Text("Title", "Out of lives!", 50).Anchor({0.5f, 1}).Pos({0, -70}).Size({560, 80}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(window.title);
    b.Get<engine::ui::Text>()->SetBold(true);
    // The three icons share one place and start inactive; SetUp turns on the one that fits the
    // type.
    b.Image("Lifes", engine::Sprite::Emoji("💔")).Anchor({0.5f, 1}).Pos({0, -210}).Size({170, 170}).RaycastTarget(false).Active(false);
    window.lifesObj = &b.Last();
    b.Image("Stars", engine::Sprite::Emoji("⭐")).Anchor({0.5f, 1}).Pos({0, -210}).Size({170, 170}).RaycastTarget(false).Active(false);
    window.starObj = &b.Last();
    b.Image("Time", engine::Sprite::Emoji("⏰")).Anchor({0.5f, 1}).Pos({0, -210}).Size({170, 170}).RaycastTarget(false).Active(false);
    window.timeObj = &b.Last();
    b.Text("Description", "", 32).Anchor({0.5f, 1}).Pos({0, -360}).Size({520, 110}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(window.description);
    // Two buttons of 250 with a gap of 24 take 524 of the 560 width.
    b.Panel("Buttons").Anchor({0.5f, 0}).Pos({0, 90}).Size({560, 110}).Horizontal(24, {}, engine::ui::TextAnchor::MiddleCenter);
    b.Button("AdsButton", "🎬 Free").Width(250).Height(104).Color(PopupLook::Mark).Bind(window._adsButton);
    TranslateLabel(window, b.Last(), "revive.ads", "🎬 Free");
    b.Button("AdInactiveButton", "").Width(250).Height(104).Color(engine::Color::FromBytes(196, 182, 168)).Bind(window.adInactiveButton)
        .Bind(window.adTime, "Label");
    b.Button("CoinsButton", "").Width(250).Height(104).Color(PopupLook::Accent).Bind(window._coinsButton)
        .Bind(window._coinsButtonCost, "Label");
    {
        // The label holds the bare price (it is set to the number), so the coin mark is an image left of it.
        engine::ui::ViewBuilder coin(b.Last());
        coin.Image("Coin", engine::Sprite::Emoji("🪙")).Anchor({0.5f, 0.5f}).Pos({-58, 0}).Size({56, 56}).RaycastTarget(false);
        // The coin ends 125 - 58 + 28 = 95 from the left edge of the 250 wide button, so a label
        // starting at 100 stays clear of it.
        if (auto* cost = window._coinsButtonCost.Get()) cost->GetRectTransform()->SetOffsetMin({100, 8});
    }
    // Closes the button row and then the card, so the close button below is not a child of the
    // card. The card's lower edge is at 60 - 310 = -250, and the button's top at -330 + 42 = -288.
    b.End();
    b.End();
    b.Button("CloseButton", "No thanks").Anchor({0.5f, 0.5f}).Pos({0, -330}).Size({300, 84}).Color(engine::Color::FromBytes(150, 140, 150))
        .Bind(window._closeButton);
    TranslateLabel(window, b.Last(), "revive.cancel", "No thanks");
    BuildOfferArea(b, window, "revive", 100);
}

}  // namespace kinloom
