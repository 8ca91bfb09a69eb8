#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

class RaceData;

// The race button of the lobby's play section: the race's state and its time left, tapped to open the race.
class RaceHomeButtonNew : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> statusText;
    engine::Callback<> ClickedCallback;

    // The look for the race's status at the game clock's now, with the race's or the cooldown's time left.
    void UpdateView(const RaceData& race);
    // Shown for good (until the scene goes).
    void AnimateShow();
    bool IsShown() const { return isShown_; }
    int ViewUpdates() const { return viewUpdates_; }
    // "Race!", "12:34", "Finished"... for a status and the seconds left.
    static std::string StatusText(const RaceData& race, const engine::DateTime& now);

protected:
    void Awake() override;

private:
    bool isShown_ = false;
    int viewUpdates_ = 0;
};

}  // namespace kinloom
