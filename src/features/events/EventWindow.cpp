#include "features/events/EventWindow.h"

#include <fmt/format.h>

#include "engine/render/Canvas.h"
#include "features/events/EventExtensions.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/ui/transitions/ScreenTransition.h"
#include "foundation/util/IntExtension.h"
#include "game/GameManager.h"

namespace kinloom {

engine::Task<> EventWindow::SetWindow(std::shared_ptr<config::LiveGameEvent>) { co_return; }

void EventWindow::AddCanvas(engine::SceneObject& root) { root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder); }

void EventWindow::OpenWindow(std::function<void()> onHide) {
    _hideCallback = std::move(onHide);
    _isActive = true;
    // Made hidden by the window manager.
    GetSceneObject().SetActive(true);
    Show(false);
}

engine::tween::Sequence EventWindow::AnimateHide() {
    _isActive = false;
    engine::tween::Sequence s = Hide(false);
    s.AppendCallback(*this, [this] {
        if (auto onHide = std::exchange(_hideCallback, nullptr)) onHide();
    });
    return s;
}

void EventWindow::Start() {
    ActionPopup::Start();
    // Both buttons close it.
    ActionCallback.Add(*this, [this] { AnimateHide(); });
    CloseCallback.Add(*this, [this] { AnimateHide(); });
    Localize();
}

void EventWindow::Localize() {
    ActionPopup::Localize();
    if (_eventTitle) SetTitleText(*_eventTitle);
    if (_eventContent) SetContentText(*_eventContent);
}

void EventWindow::SetEventTitle(std::string text) {
    SetTitleText(text);
    _eventTitle = std::move(text);
}

void EventWindow::SetEventContent(std::string text) {
    SetContentText(text);
    _eventContent = std::move(text);
}

// The manager makes windows hidden; a curtain shows and hides by its opacity, so once prepared it stays active.
engine::Task<> EventCurtainWindow::SetWindow(std::shared_ptr<config::LiveGameEvent>) {
    GetSceneObject().SetActive(true);
    co_return;
}

void EventCurtainWindow::OpenWindow(std::function<void()>) {
    if (auto* curtain = GetSceneObject().GetComponent<ScreenTransition>()) (void)curtain->AnimateShow();
}

namespace {
std::string EventTitle(const config::LiveGameEvent& gameEvent, const std::string& fallback) {
    auto data = gameEvent.EventData.Get();
    return data && !data->EventKey.empty() ? fallback + " · " + data->EventKey : fallback;
}
}  // namespace

void CalendarWelcomeWindow::BuildInto(engine::SceneObject& root) {
    MakeEventWindow<CalendarWelcomeWindow>(root, {"CalendarWelcomeWindow", "🎉", "calendar_welcome.title", "A new event", "calendar_welcome.content", "Claim a gift every day and build the event's town.", "calendar_welcome.button", "Let's go"});
}

engine::Task<> CalendarWelcomeWindow::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    if (!gameEvent) co_return;
    SetEventTitle(EventTitle(*gameEvent, "A new event"));
    // The running cycle's end as the live-ops service counts it: a yearly repeat ends a year after the first.
    const int64_t left = gameEvent->EndTime > 0 ? gameEvent->GetSecondsLeftBeforeDeactivation(EventExtensions::ServerNow()) : 0;
    SetEventContent(left > 0 ? fmt::format("Claim a gift every day and build the event's town.\nEnds in {}.", IntExtension::FormatTime(left))
                             : std::string("Claim a gift every day and build the event's town."));
    co_return;
}

}  // namespace kinloom
