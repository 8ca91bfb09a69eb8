/*
 * Builds, fills and drives the egg hunt's popup: the state given to SetUp decides the layout, the
 * texts and whether the time left keeps counting. BuildInto makes the view and binds its labels,
 * so it has to run before SetUp has anything to write to. From then on Update refreshes the timer
 * about once a second until the end is reached, and button taps leave through OnActionButton with
 * the current state. Showing and hiding share one tween, so starting either ends the one before.
 */
#include "features/seasonal/Easter24InfoPopup.h"

#include "features/seasonal/EasterViewParts.h"

#include <string_view>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameManager.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

const Color kInk = Color::FromBytes(92, 60, 40);
const Color kCard = Color::FromBytes(255, 246, 226);
const Color kGrass = Color::FromBytes(112, 190, 96);
const Color kGold = Color::FromBytes(246, 178, 48);

// Seconds on the device clock. endTime must use the same unit, since SetTime compares the two and
// reads their difference as seconds.
int64_t EpochNow() { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }

using EasterViewParts::OldLocalizer;

}  // namespace

std::string Easter24InfoPopup::Translate(const L10NData& text) const { return EasterViewParts::Translate(OldLocalizer(), text); }

// An unbound label is skipped, so a view that lacks one still takes the other texts. Numbers have
// to be formatted in before the call, as Printable gets the finished text.
void Easter24InfoPopup::SetText(engine::Ref<ui::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(EasterViewParts::Printable(value));
}

// The refs are looked up once, here, so the buttons must be bound already; one bound later gets no
// handler.
void Easter24InfoPopup::Initialize() {
    ShowTutorial(false);
    if (auto* b = openTutorialButton.Get()) b->onClick.Add(*this, [this] { ShowTutorial(true); });
    if (auto* b = closeTutorialButton.Get()) b->onClick.Add(*this, [this] { ShowTutorial(false); });
    if (auto* b = mainActionButton.Get()) b->onClick.Add(*this, [this] { ActionButtonPressed(); });
    if (auto* b = closePopupButton.Get()) b->onClick.Add(*this, [this] { ClosePopup(); });
}

void Easter24InfoPopup::ShowTutorial(bool shown) {
    if (auto* o = tutorialContainer.Get()) o->SetActive(shown);
}

void Easter24InfoPopup::OnEnable() { SetStaticText(OldLocalizer()); }

// Writes just the captions that hold no number and don't depend on the state. The others come from
// SetUp, so a change of language needs both to run again.
void Easter24InfoPopup::SetStaticText(LocalizerBase* localizer) {
    auto put = [&](engine::Ref<ui::Text>& text, const L10NData& data) { SetText(text, EasterViewParts::Translate(localizer, data)); };
    put(titleText, title);
    put(premiumButtonText, actionBtnGetPremium);
    put(tutorialText1Label, tutorialText1);
    put(tutorialText2Label, tutorialText2);
}

void Easter24InfoPopup::SetUp(const Data& data) {
    currentWindowState = data.State;
    endTime = data.EndsIn;
    // Set before the switch, because SetTime may turn it true when the end has already passed, and
    // assigning it later would wipe that out. A finished hunt counts as ended even with time left,
    // which keeps Update away from its timer.
    hasEnded = data.State == WindowState::EventEnded || data.State == WindowState::FinishedAll;
    // One layout is on at a time. buttonText sits in the regular one and premiumPrice in the
    // premium one, so each state fills the caption that shows.
    if (auto* o = regularObj.Get()) o->SetActive(data.State != WindowState::GetPremium);
    if (auto* o = premiumObj.Get()) o->SetActive(data.State == WindowState::GetPremium);
    // The how-to can be opened in any state, so its title gets the daily count here and not in one
    // of the cases.
    SetText(tutorialTitleText, engine::Format(Translate(tutorialTitle), data.DailyEggs));
    switch (data.State) {
        case WindowState::Unlock: SetUnlockState(data.DailyEggs); break;
        case WindowState::EventEnded: SetEventEnded(data.CurrentEggs, data.MaxEggs); break;
        case WindowState::GetPremium: SetPremium(data.PremiumPrice); break;
        case WindowState::FinishedAll: SetFinished(data.MaxEggs); break;
    }
}

void Easter24InfoPopup::SetUnlockState(int dailyEggs) {
    SetText(subtitleText, Translate(subtitleCta));
    SetText(infoText, engine::Format(Translate(infoCta), dailyEggs));
    SetText(buttonText, Translate(actionButtonCta));
    SetTime();
}

void Easter24InfoPopup::SetEventEnded(int currentEggs, int maxEggs) {
    SetText(subtitleText, Translate(subtitleHappyEaster));
    // {0} is the eggs found and {1} the total, so 12 and 40 read as "12 of 40 eggs".
    SetText(infoText, engine::Format(Translate(infoInProgress), currentEggs, maxEggs));
    SetText(buttonText, Translate(actionButtonInProgress));
    // Written directly and not through SetTime, so the timer reads as ended even if endTime is
    // still ahead.
    SetText(timerText, Translate(timerEnded));
}

void Easter24InfoPopup::SetPremium(const std::string& price) {
    SetText(subtitleText, Translate(subtitleHappyEaster));
    SetText(infoText, Translate(infoGetPremium));
    SetText(premiumPrice, price);
    SetTime();
}

void Easter24InfoPopup::SetFinished(int maxEggs) {
    SetText(subtitleText, Translate(subtitleAllDone));
    SetText(infoText, engine::Format(Translate(infoAllDone), maxEggs));
    SetText(buttonText, Translate(subtitleHappyEaster));
    // Written once: a finished hunt does not count down.
    SetTime();
}

void Easter24InfoPopup::SetTime() {
    const int64_t now = EpochNow();
    // The end second itself counts as over: with endTime 1000, a now of 910 shows a span of 90
    // seconds and a now of 1000 shows the ended text.
    if (now >= endTime) {
        // Stops Update from writing until another SetUp. currentWindowState stays as it was, so a
        // tap still reports the state the popup was set up with.
        hasEnded = true;
        return SetText(timerText, Translate(timerEnded));
    }
    SetText(timerText, DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan::FromSeconds(double(endTime - now))));
}

void Easter24InfoPopup::Update() {
    // Zero means SetUp has given no end yet; without this check the timer would read as ended at
    // once.
    if (hasEnded || endTime == 0) return;
    const auto second = static_cast<int64_t>(engine::Engine::Current().GetTime().TimeSeconds());
    // Engine time is cut to whole seconds: 12.2 and 12.9 both give 12, so the second one returns,
    // and 13.0 writes again. This only sets the pace; the time shown comes from EpochNow.
    if (second == lastSecond) return;
    lastSecond = second;
    SetTime();
}

void Easter24InfoPopup::ActionButtonPressed() {
    if (OnActionButton) OnActionButton(currentWindowState);
}

void Easter24InfoPopup::ClosePopup() {
    // Outside GetPremium the close button acts like the main one: it hands the state to the
    // callback and leaves the hiding to its receiver. In GetPremium the main button stands for
    // buying, so closing hides the popup here and leaves the callback alone.
    if (currentWindowState != WindowState::GetPremium) return ActionButtonPressed();
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
    (void)AnimateHide();
}

tw::Tween Easter24InfoPopup::AnimateShow() {
    // Ends a running show or hide first, so that two tweens don't pull at the same canvas group
    // and content.
    _showHideTween.Complete();
    _showHideTween = EasterViewParts::AnimateShow(*this, canvasGroup.Get(), contentRectTransform.Get(), showDuration);
    return _showHideTween;
}

tw::Tween Easter24InfoPopup::AnimateHide() {
    _showHideTween.Complete();
    _showHideTween = EasterViewParts::AnimateHide(*this, canvasGroup.Get(), contentRectTransform.Get(), hideDuration);
    return _showHideTween;
}

void Easter24InfoPopup::ImmediateHide() {
    // Killed first, or a running tween could go on changing the view after it was hidden.
    _showHideTween.Kill();
    EasterViewParts::ImmediateHide(*this, canvasGroup.Get(), contentRectTransform.Get());
}

void Easter24InfoPopup::SetActive(bool state) { GetSceneObject().SetActive(state); }

// A Panel stays open as the parent of what follows until its End, while Image and Text need none.
// Moving a block can therefore change both its parent and what it covers.
Easter24InfoPopup& Easter24InfoPopup::BuildInto(engine::SceneObject& root) {
    auto& popup = root.AddComponent<Easter24InfoPopup>();
    popup.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    // Made beside Content and not inside it, so moving the content leaves the dimming in place.
    b.Image("Dim", Color(0, 0, 0, 0.6f)).Stretch();
    b.Panel("Content").Anchor({0.5f, 0.5f}).Size({640, 860}).Bind(popup.contentRectTransform);
    b.Image("Card", Sprite::Shape("shape/rounded?r=44"), kCard).Stretch();
    // The card fills the content instead of keeping the shape's square.
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Panel("Header", Sprite::Shape("shape/rounded?r=44"), kGrass).Anchor({0, 1}, {1, 1}).Pos({0, -60}).Size({0, 120});
    b.Text("Title", "", 46).Stretch({24, 24, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(popup.titleText);
    b.End();
    b.Panel("Close", Sprite::Shape("shape/circle"), Color::FromBytes(214, 84, 72)).Anchor({1, 1}).Pos({-40, -40}).Size({72, 72});
    // Last is the panel just opened, so the button is added before the label is made.
    popup.closePopupButton = &b.Last().AddComponent<ui::Button>();
    b.Text("X", "X", 36).Stretch().Color(Color::White()).RaycastTarget(false);
    b.End();
    b.Panel("TimerChip", Sprite::Shape("shape/rounded?r=22"), Color::FromBytes(92, 60, 40)).Anchor({0.5f, 1}).Pos({0, -160}).Size({220, 48});
    b.Text("Timer", "", 28).Stretch().Color(Color::White()).RaycastTarget(false).Bind(popup.timerText);
    b.End();
    // Anchored to both sides, so the width is relative to the parent's: 640 - 60 = 580.
    b.Text("Subtitle", "", 40).Anchor({0, 1}, {1, 1}).Pos({0, -230}).Size({-60, 56}).Color(kInk).RaycastTarget(false).Bind(popup.subtitleText);
    b.Text("Info", "", 30).Anchor({0, 1}, {1, 1}).Pos({0, -560}).Size({-80, 150}).Color(kInk).RaycastTarget(false).Bind(popup.infoText);
    b.Panel("Action", Sprite::Shape("shape/rounded?r=36"), kGold).Anchor({0.5f, 0}).Pos({0, 110}).Size({380, 100});
    popup.mainActionButton = &b.Last().AddComponent<ui::Button>();
    b.End();
    // The two layouts draw over the action button, so each carries its own caption.
    b.Panel("Regular").Stretch().Bind(popup.regularObj);
    b.Image("Eggs", Sprite::Emoji("\U0001F95A")).Anchor({0.5f, 1}).Pos({0, -370}).Size({170, 170}).RaycastTarget(false);
    // Lies over the action button and ignores raycasts, so taps still reach the button below.
    b.Text("ButtonText", "", 38).Anchor({0.5f, 0}).Pos({0, 110}).Size({380, 100}).Color(Color::White()).RaycastTarget(false)
        .Bind(popup.buttonText);
    b.End();
    b.Panel("Premium").Stretch().Bind(popup.premiumObj);
    b.Image("Crown", Sprite::Emoji("\U0001F451")).Anchor({0.5f, 1}).Pos({0, -370}).Size({170, 170}).RaycastTarget(false);
    b.Text("GetPremium", "", 32).Anchor({0.5f, 0}).Pos({0, 128}).Size({380, 50}).Color(Color::White()).RaycastTarget(false)
        .Bind(popup.premiumButtonText);
    // Shares the button's height of 100 with the caption above it: 50 for the caption, 40 for the
    // price.
    b.Text("Price", "", 26).Anchor({0.5f, 0}).Pos({0, 86}).Size({380, 40}).Color(kInk).RaycastTarget(false).Bind(popup.premiumPrice);
    b.End();
    b.Panel("HowTo", Sprite::Shape("shape/circle"), kGrass).Anchor({0, 1}).Pos({40, -40}).Size({72, 72});
    popup.openTutorialButton = &b.Last().AddComponent<ui::Button>();
    b.Text("?", "?", 40).Stretch().Color(Color::White()).RaycastTarget(false);
    b.End();
    b.Panel("Tutorial", Sprite::Shape("shape/rounded?r=44"), Color::FromBytes(255, 236, 200)).Stretch().Bind(popup.tutorialContainer);
    // The whole panel is the button, so a tap anywhere on the how-to closes it. It comes last in
    // the content to cover the rest.
    popup.closeTutorialButton = &b.Last().AddComponent<ui::Button>();
    b.Text("TutorialTitle", "", 34).Anchor({0, 1}, {1, 1}).Pos({0, -140}).Size({-80, 160}).Color(kInk).RaycastTarget(false)
        .Bind(popup.tutorialTitleText);
    b.Text("Step1", "", 30).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, 0}).Size({-80, 80}).Color(kInk).RaycastTarget(false)
        .Bind(popup.tutorialText1Label);
    b.Text("Step2", "", 30).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, -120}).Size({-80, 80}).Color(kInk).RaycastTarget(false)
        .Bind(popup.tutorialText2Label);
    b.End();
    b.End();
    // Runs once the refs are bound, as it skips empty ones.
    popup.Initialize();
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
