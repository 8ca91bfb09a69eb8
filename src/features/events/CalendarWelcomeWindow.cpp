/*
 * Holds two event screens: a welcome card with a countdown, and a curtain of two panels that
 * closes over the screen and opens again. Both take their art from the event through SetArt. The
 * welcome keeps the event, because Update goes on reading its remaining time, while the curtain
 * needs it only during SetWindow. The curtain's show and hide methods share _running and kill it
 * first, so a new call takes over from a half-finished one.
 */
#include "features/events/CalendarWelcomeWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventArt.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventWindow.h"
#include "features/events/LocalizationMaps.h"
#include "foundation/config/EventSchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/transitions/TransitionViews.h"
#include "liveops/TimeUtils.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Both windows call this from SetWindow. A null event or one without data is accepted and goes on
// to Dress without an event key.
void SetArt(const std::vector<engine::Ref<engine::ui::Image>>& images, const std::shared_ptr<config::LiveGameEvent>& gameEvent) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    EventArt::Dress(images, data ? data->EventKey : std::string());
}
}  // namespace

// --- the welcome ------------------------------------------------------------------------------------------

void CalendarWelcomeWindow::Start() {
    // The action button only closes the window; what follows is up to the callback given to
    // OpenWindow.
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { OnClose(); });
    LocalizableExtension::LocalizeAll(_localizables);
}

engine::Task<> CalendarWelcomeWindow::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    // Stored before anything else, since SetTimer below and each later refresh read the event from
    // here.
    _event = std::move(gameEvent);
    SetArt(_eventArt, _event);
    auto data = _event ? _event->EventData.Get() : nullptr;
    // An event without a title key leaves the card's built-in title in place.
    if (auto* t = _titleText.Get(); t && data && !data->Title.key.empty()) t->SetText(data->Title.Value());
    auto calendarConfig = data ? config::Resolve<config::CalendarConfig>(data->Config.id) : nullptr;
    auto map = calendarConfig ? calendarConfig->LocalizationMap.Get() : nullptr;
    for (auto& entry : _textEntries) {
        std::string text;
        // An entry the map lacks keeps the text of the scene; a map text is shown as it stands.
        if (map && LocalizationMaps::TryGetEntry(*map, entry.Key(), text)) entry.SetText(text);
    }
    // Fills the countdown now, so the card does not open with an empty timer until the next full
    // second.
    SetTimer();
    co_return;
}

void CalendarWelcomeWindow::SetTimer() {
    // Noted even when there is no text or event to show, so Update does not come back here on
    // every frame of the same second.
    _lastSecond = static_cast<int64_t>(std::floor(engine::Time::Current().TimeSeconds()));
    auto* t = _timerText.Get();
    if (!t || !_event) return;
    const int64_t left = _event->GetSecondsLeftBeforeDeactivation(EventExtensions::ServerNow());
    // Clamped on both sides before the narrowing cast: an event that ended 5 seconds ago shows 0
    // and not -5, and 3,000,000,000 seconds are cut to INT32_MAX instead of overflowing.
    t->SetText(TimeUtils::FormatTime(static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(left, INT32_MAX)))));
}

void CalendarWelcomeWindow::Update() {
    if (static_cast<int64_t>(std::floor(engine::Time::Current().TimeSeconds())) != _lastSecond) SetTimer();
}

// Replaces the stored callback with whatever is passed, an empty one included. SetActive(true)
// also shows the window but leaves the stored callback as it is.
void CalendarWelcomeWindow::OpenWindow(std::function<void()> onHide) {
    _hideCallback = std::move(onHide);
    GetSceneObject().SetActive(true);
}

bool CalendarWelcomeWindow::IsActive() const { return GetSceneObject().IsActiveSelf(); }

void CalendarWelcomeWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

// The window is inactive before the callback runs, so the callback may open it again and have it
// stay open. It is called through a local copy, because such a reopening replaces _hideCallback
// while the call is still going on.
void CalendarWelcomeWindow::OnClose() {
    GetSceneObject().SetActive(false);
    // Kept: a later open without a callback of its own calls it again.
    if (auto callback = _hideCallback) callback();
}

CalendarWelcomeWindow& CalendarWelcomeWindow::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(EventWindow::kSortingOrder);
    auto& window = root.AddComponent<CalendarWelcomeWindow>();
    const Color red = CalendarColours::Red();
    engine::Ref<ui::Text> actionLabel, endsLabel;
    ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {620, 780});
    // Both glyphs are bound to the same list, so SetArt dresses the pair together.
    b.Image("EventGlyphLeft", Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({80, -80}).Size({96, 96}).RaycastTarget(false).Bind(window._eventArt);
    b.Image("EventGlyphRight", Sprite::Emoji("🏮")).Anchor({1, 1}).Pos({-80, -80}).Size({96, 96}).RaycastTarget(false).Bind(window._eventArt);
    b.Text("Title", "A new event", 48).Anchor({0.5f, 1}).Pos({0, -190}).Size({540, 70}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(window._titleText);
    engine::Ref<ui::Text> body;
    b.Text("Welcome", "Claim a gift every day and build the event's town.", 34).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({520, 200}).Color(PopupLook::Ink)
        .Align(ui::TextAnchor::MiddleCenter).With<ui::Text>([](ui::Text& t) { t.SetWrap(true); }).Bind(body);
    // SetWindow looks this key up in the event's map; the English text above is what shows if the
    // map has no such entry.
    window._textEntries.push_back({"welcome", body});
    b.Text("EndsIn", "Ends in", 28).Anchor({0.5f, 0}).Pos({0, 290}).Size({400, 40}).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleCenter).Bind(endsLabel);
    b.Panel("Timer", Sprite::Shape("shape/rounded?r=26"), red).Anchor({0.5f, 0}).Pos({0, 230}).Size({260, 60});
    b.Text("Text", "", 34).Stretch().Color(Color::White()).Align(ui::TextAnchor::MiddleCenter).Bind(window._timerText);
    // Closes the timer's panel, so that the action button becomes a child of the card and not of
    // the timer.
    b.End();
    b.Button("Action", "Let's go").Anchor({0.5f, 0}).Pos({0, 100}).Size({340, 100}).Color(PopupLook::Accent).Bind(window._actionButton).Bind(actionLabel, "Label");
    b.End();  // the card
    // These two labels are the same for each event and come from the general localisation, applied
    // in Start.
    window._localizables.push_back(TextLocalizable::Attach(actionLabel, "calendar_welcome.button"));
    window._localizables.push_back(TextLocalizable::Attach(endsLabel, "calendar_welcome.ends_in"));
    root.SetActive(false);
    return window;
}

// --- the curtain ------------------------------------------------------------------------------------------

engine::Task<> CalendarScreenTransition::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    SetArt(_eventArt, gameEvent);
    co_return;
}

// The callback is neither kept nor called, so a caller cannot learn from it when the curtain goes
// away.
void CalendarScreenTransition::OpenWindow(std::function<void()>) { (void)AnimateShow(); }

// At 0 both panels stand in their own halves and the curtain is closed; the start positions are
// the open state.
void CalendarScreenTransition::PlacePanels(float left, float right) {
    if (auto* l = _leftPanel.Get()) l->SetAnchoredPosition({left, 0});
    if (auto* r = _rightPanel.Get()) r->SetAnchoredPosition({right, 0});
}

void CalendarScreenTransition::ImmediateShow() {
    SetIsShow(true);
    GetSceneObject().SetActive(true);
    // A hide left running would pull the panels apart again and deactivate the object at its end.
    _running.Kill();
    if (auto* g = _canvasGroup.Get()) {
        g->SetAlpha(1);
        g->SetInteractable(true);
    }
    PlacePanels(0, 0);
}

tw::Tween CalendarScreenTransition::AnimateShow() {
    SetIsShow(true);
    _running.Kill();
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
    // The panels move to their start positions before the object becomes active, so a curtain left
    // closed by an earlier use does not flash over the screen.
    PlacePanels(_leftStartX, _rightStartX);
    GetSceneObject().SetActive(true);
    if (auto* g = _canvasGroup.Get()) g->SetInteractable(true);
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* l = _leftPanel.Get()) s.Append(tw::AnchorPosX(*l, 0, _showDuration).SetEase(tw::Ease::OutSine));
    // Joined to the left panel's move, so the two halves meet at the same moment.
    if (auto* r = _rightPanel.Get()) s.Join(tw::AnchorPosX(*r, 0, _showDuration).SetEase(tw::Ease::OutSine));
    // Holds the closed curtain for a while as part of the sequence, so whoever waits for its end
    // also waits through this delay.
    s.AppendInterval(_showDelay);
    _running = s;
    return s;
}

// The curtain counts as not shown, and its input is off, from the moment of the call, although the
// panels stay closed for _hidePreDelay and then still have to slide out.
tw::Tween CalendarScreenTransition::AnimateHide() {
    SetIsShow(false);
    _running.Kill();
    if (auto* g = _canvasGroup.Get()) g->SetInteractable(false);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendInterval(_hidePreDelay);
    if (auto* l = _leftPanel.Get()) s.Append(tw::AnchorPosX(*l, _leftStartX, _hideDuration).SetEase(tw::Ease::InSine));
    if (auto* r = _rightPanel.Get()) s.Join(tw::AnchorPosX(*r, _rightStartX, _hideDuration).SetEase(tw::Ease::InSine));
    // Runs after both panels have left; deactivating any earlier would cut the slide short.
    s.AppendCallback(*this, [this] {
        GetSceneObject().SetActive(false);
        if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    });
    _running = s;
    return s;
}

// The panels stay where they are, since both ways of showing the curtain place them anew.
void CalendarScreenTransition::ImmediateHide() {
    SetIsShow(false);
    _running.Kill();
    if (auto* g = _canvasGroup.Get()) {
        g->SetAlpha(0);
        g->SetInteractable(false);
    }
    GetSceneObject().SetActive(false);
}

CalendarScreenTransition& CalendarScreenTransition::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(TransitionViews::SortingOrder);
    auto& curtain = root.AddComponent<CalendarScreenTransition>();
    curtain._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    const Color red = Color::FromBytes(158, 32, 40), gold = CalendarColours::Gold();
    ui::ViewBuilder b(root);
    // Each panel covers its half of a 720-wide screen and starts a half's width outside it.
    for (bool left : {true, false}) {
        // The anchors alone give the panel its half and a size of 0 adds nothing to it: on a
        // 720-wide screen the left one covers 0 to 360 and the right one 360 to 720.
        b.Panel(left ? "LeftPanel" : "RightPanel", red).Anchor({left ? 0.f : 0.5f, 0}, {left ? 0.5f : 1.f, 1}).Size({0, 0}).Pos({0, 0});
        (left ? curtain._leftPanel : curtain._rightPanel) = b.Last().GetRectTransform();
        // The gold strip sits on the panel's inner side, so the two strips meet in the middle when
        // the curtain closes.
        b.Image("Edge", gold).Anchor({left ? 1.f : 0.f, 0}, {left ? 1.f : 0.f, 1}).Size({12, 0}).RaycastTarget(false);
        // Set 90 in from the inner side, which puts the closed curtain's lanterns at 270 and 450
        // on a 720-wide screen.
        b.Image("Lantern", Sprite::Emoji("🏮")).Anchor({left ? 1.f : 0.f, 0.5f}).Pos({left ? -90.f : 90.f, 0}).Size({120, 120}).RaycastTarget(false).Bind(curtain._eventArt);
        b.End();
    }
    // Leaves the new curtain transparent, without input and inactive; it needs the canvas group
    // bound above.
    curtain.ImmediateHide();
    return curtain;
}

}  // namespace kinloom
