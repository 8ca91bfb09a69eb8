#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "features/events/IEventButton.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace kinloom {

class CurrencyView;

// The home screen's button into the calendar event's town, with the event-currency balance and a dot.
class CalendarTownButton : public engine::Component, public IEventButton {
public:
    static constexpr const char* kAssetKey = "calendar_town_btn";

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _notifGO;
    engine::Ref<kinloom::CurrencyView> _currencyView;

    engine::Callback<> ClickedCallback;
    // Set by the home screen once it listens, so a reused button is not wired twice.
    bool Initialized = false;

    // The counter starts at the balance less what the home screen's fly-in is still to bring.
    void SetButton(const config::LiveGameEvent& data) override;
    void SetNotifGOActive(bool active);
    kinloom::CurrencyView* CurrencyView() const { return _currencyView.Get(); }

    static void Register(engine::Registry& registry);

protected:
    void Awake() override;
};

}  // namespace kinloom
