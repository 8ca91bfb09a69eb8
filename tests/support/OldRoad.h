#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {
class Clock;
class RectTransform;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {
class BaseReviveView;
class GameplayManager;
class Level;
class Person;
class PersonSlot;
}  // namespace kinloom

namespace menutest {

// Whether every one of `wanted` is part of a line of the analytics file `file` of the data folder, in this
// order, others between them.
::testing::AssertionResult InOrder(const std::filesystem::path& data, const char* file, const std::vector<std::string>& wanted);

// The shipped configuration with the old generation chosen and the energy system on, written to `file`.
void WriteOldGenerationConfig(const std::filesystem::path& file);

// One run of kinloom through its own start sequence, headless (null backend, fixed step, seeded), driven
// by a scripted pointer at screen points. Screen points are pixels from the bottom-left corner.
class OldRoadRun {
public:
    // `clock`, when given, is the run's game clock from before the start.
    OldRoadRun(const std::filesystem::path& dataDir, const std::filesystem::path& config, std::string size, uint64_t seed,
               const engine::Clock* clock = nullptr);
    ~OldRoadRun();

    engine::Engine& GetEngine() { return *engine_; }
    void Step(int frames = 1);
    // Ends the run as closing the game does (the quit listeners save).
    void Quit();
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    std::string ActiveScene() const;
    // The first object of that type (inactive ones too, unless asked not to), or none.
    template <class T>
    T* Find(bool includeInactive = true) const {
        return engine_->GetWorld().FindFirstObjectOfType<T>(includeInactive);
    }
    // The old main menu is open, started and reported ready to the game core.
    bool MenuReady() const;

    // The running level of either generation once its entrance has handed input to the player; null before.
    kinloom::GameplayManager* Gameplay() const;
    kinloom::Level* PlayableLevel() const;
    bool StepUntilPlayable(int maxFrames = 60 * 30);

    // The next card of the tray with a slot of the active stage that takes it (right) or refuses it (wrong);
    // nulls when there is none.
    std::pair<kinloom::Person*, kinloom::PersonSlot*> NextMove(bool right) const;
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    engine::Vec2 ScreenOf(const engine::RectTransform& rect) const;
    engine::Vec2 ScreenOf(const engine::Ref<engine::ui::Button>& button) const;

    // The screen points of a card's drag onto a slot: pressed on the card, lifted first (a sideways start
    // scrolls the tray instead), carried over and let go on the slot.
    std::vector<engine::Vec2> DragPath(const kinloom::Person& card, const kinloom::PersonSlot& slot) const;

    void Tap(engine::Vec2 screen);
    // On, pressable and scaled in by its view: what a player can tap.
    static bool IsShown(const engine::Ref<engine::ui::Button>& button);
    // Waits, as a player would, until the button is shown, then taps it; false when it never is.
    bool TapWhenShown(const engine::Ref<engine::ui::Button>& button, int maxFrames = 60 * 10);
    void Drag(const std::vector<engine::Vec2>& path);
    // A drag of the move, then `settleFrames` for the answer's animations; false without a move.
    bool Play(std::pair<kinloom::Person*, kinloom::PersonSlot*> move, int settleFrames = 90);
    // Wrong drops until the lives are gone, then the revive offer shown and taking input (fatal failures
    // otherwise): the view.
    kinloom::BaseReviveView* LoseToRevive();

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace menutest
