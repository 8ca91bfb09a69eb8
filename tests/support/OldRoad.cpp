/*
 * Plays the whole game headless for a test the way a player would: it starts the game on a given
 * data folder, steps frames, picks a card and a slot, and taps or drags at screen points. Gestures
 * are written to the engine's input script for the coming frame, and a step after each entry lets
 * the game read it. Menu, level and dragger are looked up in the world on each call, so no pointer
 * is kept across a scene change. Waits are bounded in frames, not in wall time.
 */
#include "support/OldRoad.h"
#include "support/AdFill.h"

#include "app/GameDataHolder.h"
#include "app/GameStart.h"
#include "app/GlobalLifetimeScope.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoints.h"
#include "game/GameManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/GameplayManager.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/drag/PersonDragger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/MainMenuManager.h"
#include "sdk/core/EventLog.h"
#include "sdk/liveops/ConfigService.h"
#include "support/FileText.h"

namespace menutest {

::testing::AssertionResult InOrder(const std::filesystem::path& data, const char* file, const std::vector<std::string>& wanted) {
    const std::string text = testsupport::ReadFile(data / sdk::EventLog::kFolder / file);
    size_t at = 0;
    // An unreadable file reads as empty text, so the first wanted entry fails; an empty list
    // succeeds either way.
    for (const std::string& w : wanted) {
        const size_t found = text.find(w, at);
        if (found == std::string::npos) return ::testing::AssertionFailure() << file << " lacks " << w << " after offset " << at << ":\n" << text;
        // Resumes at the end of the matched line, so each entry needs a later line than the one
        // before. In "A B\nC", wanting A then B fails, because B is looked for from offset 3.
        // After a match on a last line without a newline, nothing further can be found.
        at = text.find('\n', found);
    }
    return ::testing::AssertionSuccess();
}

void WriteOldGenerationConfig(const std::filesystem::path& file) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    // Only the first experiment entry is changed; everything else is written back as parsed.
    auto& experiments = doc["models"]["ExperimentConfigs"][0];
    experiments["RedesignGroup"] = false;
    experiments["EnergyIsActive"] = 1;
    testsupport::WriteFile(file, doc.dump());
}

OldRoadRun::OldRoadRun(const std::filesystem::path& dataDir, const std::filesystem::path& config, std::string size, uint64_t seed,
                       const engine::Clock* clock) {
    testsupport::ScriptNoFillUnlessSet(dataDir);
    kinloom::StartOptions options;
    options.dataDir = dataDir.string();
    options.configFile = config.string();
    options.headless = true;
    options.size = std::move(size);
    options.seed = seed;
    engine_ = std::make_unique<engine::Engine>(kinloom::EngineOptionsFor(options));
    // Set before StartGame, so the start itself already runs on the given clock.
    if (clock) engine::Clock::SetGame(clock);
    // A constructor cannot use the ASSERT macros, so a failed start is recorded and the test goes
    // on.
    EXPECT_TRUE(kinloom::StartGame(*engine_, options));
}

OldRoadRun::~OldRoadRun() {
    // Ended by hand because a member would outlive this body: the engine's teardown must still see
    // the data folder and configuration reset below.
    engine_.reset();
    // The start chose them for the process; the next test chooses its own.
    engine::DataFolder::Reset();
    sdk::liveops::ConfigService::SetCommandLineConfig({});
}

void OldRoadRun::Step(int frames) { engine_->GetApplication().Step(frames); }

void OldRoadRun::Quit() {
    engine_->GetApplication().Quit();
    engine_->GetApplication().Run(1);
}

bool OldRoadRun::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before each step and once after the last, so one that already holds
    // costs no frame and a bound of 0 is a plain check.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

std::string OldRoadRun::ActiveScene() const {
    auto* scene = engine_->GetScenes().GetActiveScene();
    return scene ? scene->GetName() : std::string();
}

bool OldRoadRun::MenuReady() const {
    auto* menu = Find<kinloom::MainMenuManager>();
    kinloom::GameManager* gm = kinloom::GameManager::Current();
    return ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

kinloom::GameplayManager* OldRoadRun::Gameplay() const {
    return engine_->GetWorld().FindFirstObjectOfType<kinloom::GameplayManager>(true);
}

kinloom::Level* OldRoadRun::PlayableLevel() const {
    auto* dragger = engine_->GetWorld().FindFirstObjectOfType<kinloom::PersonDragger>(true);
    if (!dragger || !dragger->IsEnabled()) return nullptr;
    // Where a GameplayManager exists its answer is final, even null; the state below is not asked.
    if (auto* gameplay = Gameplay()) return gameplay->CurrentLevel();
    // The newer generation's running request, once play may begin.
    auto* global = kinloom::GlobalLifetimeScope::Current();
    auto* holder = global ? global->TryResolve<kinloom::GameDataHolder>() : nullptr;
    kinloom::GameState* state = holder ? holder->State.get() : nullptr;
    if (!state || (state->LevelState != kinloom::GameplayState::Ready && state->LevelState != kinloom::GameplayState::Playing))
        return nullptr;
    return state->CurrentLevel();
}

bool OldRoadRun::StepUntilPlayable(int maxFrames) {
    if (!StepUntil([this] { return PlayableLevel() != nullptr; }, maxFrames)) return false;
    // The tray and the camera finish coming in.
    Step(120);
    // These frames come on top of maxFrames, and playability is not checked again after them.
    return true;
}

// Takes the first match in tray order, then slot order, among slots of the active sublevel. With
// right false it finds a drop the slot refuses. A pair of nulls means no such move, which Play
// reports as false.
std::pair<kinloom::Person*, kinloom::PersonSlot*> OldRoadRun::NextMove(bool right) const {
    kinloom::Level* level = PlayableLevel();
    kinloom::Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    if (!active || !active->GetPersonDrawer()) return {nullptr, nullptr};
    for (const auto& card : active->GetPersonDrawer()->DrawerPersons()) {
        if (!card) continue;
        for (auto& slot : level->GetPuttableSlots())
            if (slot && slot->ActiveSublevel().Get() == active && slot->IsPersonPossible(*card) == right) return {card.Get(), slot.Get()};
    }
    return {nullptr, nullptr};
}

engine::Vec2 OldRoadRun::ScreenOf(engine::Vec3 world) const {
    // The camera the drags are read through (the gameplay scene's; a kept root may have another one).
    auto* dragger = engine_->GetWorld().FindFirstObjectOfType<kinloom::PersonDragger>(true);
    engine::Camera* camera = dragger && dragger->_camera ? dragger->_camera.Get() : engine::Camera::Main();
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

engine::Vec2 OldRoadRun::ScreenOf(const engine::RectTransform& rect) const {
    // The rect's middle, wherever its pivot lies: x -100 with width 300 gives local x 50.
    const engine::Rect r = rect.GetRect();
    engine::Vec2 screen;
    EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width / 2, r.y + r.height / 2}, screen)) << rect.GetName();
    return screen;
}

engine::Vec2 OldRoadRun::ScreenOf(const engine::Ref<engine::ui::Button>& button) const {
    if (!button) {
        ADD_FAILURE() << "no button";
        return {};
    }
    return ScreenOf(*button->GetSceneObject().GetRectTransform());
}

void OldRoadRun::Tap(engine::Vec2 screen) {
    auto& input = engine_->Module<engine::Input>();
    input.Script().Press(input.NextFrame(), screen);
    Step();
    // The frame is asked for again because the step used up the press's one; press and release
    // thus fall in different frames.
    input.Script().Release(input.NextFrame(), screen);
    Step();
}

bool OldRoadRun::IsShown(const engine::Ref<engine::ui::Button>& button) {
    auto* b = button.Get();
    // The scale floor keeps out a button still growing in, at 0.95 say. Only the button's own
    // scale counts, not a parent's.
    return b && b->IsActiveAndEnabled() && b->IsInteractable() && b->GetTransform().GetLocalScale().x >= 0.999f;
}

bool OldRoadRun::TapWhenShown(const engine::Ref<engine::ui::Button>& button, int maxFrames) {
    if (!StepUntil([&] { return IsShown(button); }, maxFrames)) {
        ADD_FAILURE() << "the button never showed: " << (button ? button->GetSceneObject().GetName() : "none");
        return false;
    }
    // Worked out after the wait, so the tap lands where the button is now.
    Tap(ScreenOf(button));
    return true;
}

std::vector<engine::Vec2> OldRoadRun::DragPath(const kinloom::Person& card, const kinloom::PersonSlot& slot) const {
    const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
    std::vector<engine::Vec2> path{ScreenOf(from), ScreenOf(from + engine::Vec3{0, 0.4f, 0})};
    // The leg to the slot is measured from the card's start, not from the lifted point. From (0,
    // -3) to (2, 1) the path is (0, -3), (0, -2.6), (0.6, -1.8), (1.4, -0.2), (2, 1).
    for (float t : {0.3f, 0.7f, 1.0f}) path.push_back(ScreenOf(from + (to - from) * t));
    return path;
}

// The path must hold at least one point. Each point gets a frame and the release one more, so the
// five points of DragPath take six frames.
void OldRoadRun::Drag(const std::vector<engine::Vec2>& path) {
    auto& input = engine_->Module<engine::Input>();
    input.Script().Press(input.NextFrame(), path.front());
    Step();
    for (size_t i = 1; i < path.size(); ++i) {
        input.Script().Move(input.NextFrame(), path[i]);
        Step();
    }
    input.Script().Release(input.NextFrame(), path.back());
    Step();
}

bool OldRoadRun::Play(std::pair<kinloom::Person*, kinloom::PersonSlot*> move, int settleFrames) {
    if (!move.first || !move.second) return false;
    Drag(DragPath(*move.first, *move.second));
    Step(settleFrames);
    // True means the drag was made, not that the slot took the card.
    return true;
}

kinloom::BaseReviveView* OldRoadRun::LoseToRevive() {
    // The assertions need a frame that returns nothing.
    auto lost = [this] {
        // The level is looked up before each drop, since it can stop being playable in between;
        // ten drops is the cap.
        for (int moves = 0; moves < 10 && PlayableLevel() && PlayableLevel()->LifeCount() > 0; ++moves)
            ASSERT_TRUE(Play(NextMove(false)));
        auto* revive = Find<kinloom::BaseReviveView>();
        ASSERT_TRUE(StepUntil([&] { return revive->TakesInput() && revive->GroupAlpha() > 0.99f; }, 60 * 10)) << "the revive is offered";
    };
    lost();
    // Reached even after a failed assertion, which only leaves the lambda, so a returned view
    // alone does not prove the revive was offered.
    return Find<kinloom::BaseReviveView>();
}

}  // namespace menutest
