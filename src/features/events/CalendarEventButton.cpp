/*
 * Shows the calendar's claim state as a line of text and a dot, and opens the calendar window on a
 * press. Enabling the component starts a loop that redraws straight away and then at a steady
 * interval, and disabling or destroying it cancels that loop. Each redraw asks the calendar
 * manager afresh, so no claim state is kept here. SetButton supplies the event key for the artwork
 * and marks the button initialised, which the later redraws of the loop wait for.
 */
#include "features/events/CalendarEventButton.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/EventArt.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/config/EventSchema.h"
#include "game/GameManager.h"
#include "liveops/TimeUtils.h"

namespace kinloom {

void CalendarEventButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked().Forget(); });
}

// A calendar given through UseCalendar wins. Otherwise the manager is looked up on each call and
// not stored, so one that appears later is picked up by the next refresh. Null when there is no
// game manager.
GameCalendarManager* CalendarEventButton::Calendar() const {
    if (_calendar) return _calendar;
    GameManager* gm = GameManager::Current();
    return gm ? gm->CalendarManager() : nullptr;
}

void CalendarEventButton::SetButton(const config::LiveGameEvent& data) {
    auto eventData = data.EventData.Get();
    _eventKey = eventData ? eventData->EventKey : std::string();
    EventArt::Dress(_eventArt, _eventKey);
    Initialize();
}

void CalendarEventButton::Initialize() {
    RefreshView();
    // Set even when RefreshView returned early for want of a calendar, so the loop keeps trying.
    _isInitialized = true;
}

void CalendarEventButton::RefreshView() {
    GameCalendarManager* calendar = Calendar();
    if (!calendar) return;
    std::string text;
    // Stays false in every state but Ready, so leaving Ready also takes the dot away.
    bool dot = false;
    switch (calendar->GetCalendarClaimState()) {
    case CalendarCalClaimState::Preparing: text = "-"; break;
    case CalendarCalClaimState::Ready:
        text = _readyL10N.GetRunningTranslateValue();
        dot = true;
        break;
    case CalendarCalClaimState::Cooldown: {
        const int seconds = calendar->GetNextCalendarClaimCooldown();
        // Zero and negative cooldowns show the same dash as Preparing, not a time that has run
        // out.
        text = seconds < 1 ? std::string("-") : TimeUtils::FormatTime(seconds);
        break;
    }
    case CalendarCalClaimState::Finished: text = _finishedL10N.GetRunningTranslateValue(); break;
    // An unlisted state returns before the view is touched, leaving the last text and dot in
    // place.
    default: return;
    }
    if (auto* t = _descriptionText.Get()) t->SetText(text);
    if (auto* n = _notifGO.Get()) n->SetActive(dot);
}

void CalendarEventButton::OnEnable() {
    // Ends an earlier loop first, so two never redraw the same button side by side.
    StopRefresh();
    _refresh.emplace();
    RunRefresh(_refresh->Token()).Forget();
}

void CalendarEventButton::OnDisable() { StopRefresh(); }

void CalendarEventButton::OnDestroy() { StopRefresh(); }

void CalendarEventButton::StopRefresh() {
    if (!_refresh) return;
    // The loop holds a token, not the source, so it learns of the stop through this call, which
    // has to come before the reset.
    _refresh->Cancel();
    _refresh.reset();
}

engine::Task<> CalendarEventButton::RunRefresh(engine::CancelToken token) {
    RefreshView();
    while (!token.IsCancellationRequested()) {
        // Cancellation comes back as a bool here, so the loop leaves through co_return without
        // touching the view again.
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        if (cancelled) co_return;
        if (_isInitialized) RefreshView();
    }
}

engine::Task<> CalendarEventButton::OnButtonClicked() {
    // Presses made while a window is still opening are dropped.
    if (_isOpening) co_return;
    GameManager* gm = GameManager::Current();
    engine::Ref<EventWindowManager> windows(gm ? gm->EventWindowManager() : nullptr);
    // A non-null window manager implies gm was non-null too, which is why gm is used unchecked
    // below.
    if (!windows) co_return;
    _isOpening = true;
    gm->TriggerButtonFeedback();
    // The button may be destroyed while the window opens, so the flag is reset through this
    // reference and not through this.
    engine::Ref<CalendarEventButton> self(this);
    engine::Task<engine::Ref<CalendarEventWindow>> opening =
        windows->OpenWindow<CalendarEventWindow>(config::EventType::CalendarEvent, EventWindowExtensions::CalendarEventWindow, nullptr);
    engine::Ref<CalendarEventWindow> window = co_await opening;
    (void)window;
    // Cleared on every outcome, a window that could not open included, so the button keeps working.
    if (auto* button = self.Get()) button->_isOpening = false;
}

void CalendarEventButton::Register(engine::Registry& registry) {
    registry.AddPrefab({kAssetKey, [](engine::SceneObject& root) {
                            using engine::Color;
                            using engine::Sprite;
                            namespace ui = engine::ui;
                            root.SetName("CalendarEventButton");
                            auto& button = root.AddComponent<CalendarEventButton>();
                            ui::ViewBuilder b(root);
                            b.Root().GetRectTransform()->SetSizeDelta({150, 170});
                            // Its size in the home screen's column of event buttons.
                            b.Root().GetOrAddComponent<engine::ui::LayoutElement>().SetPreferredWidth(150);
                            b.Root().GetOrAddComponent<engine::ui::LayoutElement>().SetPreferredHeight(170);
                            b.Button("Button", "").Stretch().Color(CalendarColours::Red()).Bind(button._button);
                            // Not a raycast target, so a press on the picture reaches the button
                            // underneath.
                            b.Image("Icon", Sprite::Emoji("🗓")).Anchor({0.5f, 1}).Pos({0, -52}).Size({80, 80}).RaycastTarget(false);
                            b.Image("Art", Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({26, -26}).Size({36, 36}).RaycastTarget(false).Bind(button._eventArt);
                            b.Panel("Description", Sprite::Shape("shape/rounded?r=22"), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0}).Pos({0, 30}).Size({136, 44});
                            b.Text("Text", "-", 26).Stretch().Color(Color::FromBytes(70, 52, 44)).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(button._descriptionText);
                            // Closes the Description panel, so the dot below is placed against the
                            // root's corner and not the panel's.
                            b.End();
                            b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
                            // Last is the element just built, so this must directly follow the
                            // Notif image.
                            button._notifGO = &b.Last();
                        }, true});
}

}  // namespace kinloom
