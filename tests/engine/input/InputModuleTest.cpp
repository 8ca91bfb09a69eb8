/*
 * Runs input through whole engine frames: events are scripted, put into SDL's queue or handed to
 * the Input module, Step advances the engine, and the outcome is read from a component, from
 * application listeners or from the module. The tests cover the frame on which an event is seen,
 * window events that reach the application, and the conversion of world and window points to
 * screen points.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

using InputModuleTest = testsupport::EngineFixture;

TEST_F(InputModuleTest, ScriptedPointerIsSeenByUpdateOnItsFrames) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void Update() override {
            Input& in = GetEngine().Module<Input>();
            // Adds one string per frame, so the list shows timing as well as state. "DH" means
            // down and held on the same frame.
            seen.push_back(std::string(in.PointerDown() ? "D" : "") + (in.PointerHeld() ? "H" : "") +
                           (in.PointerUp() ? "U" : "") + (in.KeyDown(SDLK_ESCAPE) ? "esc" : ""));
        }
    };
    Input& input = GetEngine().Module<Input>();
    auto& w = Create("watcher").AddComponent<Watcher>();
    int64_t f = input.NextFrame();
    // f is the first frame Step will run, so f + 1 is the second entry: nothing, press, still
    // held, release, escape, nothing.
    input.Script().Press(f + 1, {10, 10}).Release(f + 3, {10, 10}).KeyPress(f + 4, SDLK_ESCAPE);
    Step(6);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"", "DH", "H", "U", "esc", ""}));
    EXPECT_EQ(input.NextFrame(), GetTime().FrameCount() + 1);
}

TEST_F(InputModuleTest, SdlQuitFocusAndMinimiseReachTheApplication) {
    // Starting the video subsystem also starts SDL's event queue, which SDL_PushEvent needs.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Application& app = GetEngine().GetApplication();
    Input& input = GetEngine().Module<Input>();
    std::vector<std::string> log;
    // Declared after log, so it is destroyed before the vector its listeners write to.
    Lifetime owner;
    app.AddFocusListener(owner, [&](bool f) { log.push_back(f ? "focus" : "blur"); });
    app.AddPauseListener(owner, [&](bool p) { log.push_back(p ? "pause" : "resume"); });

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 5;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(input.PointerDown());

    // SDL_PushEvent copies the event, so a local one is enough.
    auto window = [](Uint8 what) {
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = what;
        SDL_PushEvent(&w);
    };
    // Both events fall in one frame and must reach the listeners in the order they were queued.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(input.PointerHeld());  // losing focus let go of the pointer

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Step();
    EXPECT_TRUE(app.IsQuitRequested());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(InputModuleTest, WorldPointsGoThroughTheCameraAndSdlPointsFlipOnTheDrawnScreen) {
    GetEngine().Module<RenderSystem>().SetBackend(MakeNullBackend({540, 960}));
    SceneObject& camObject = Create("Main");
    camObject.GetTransform().SetPosition({0, 0, -10});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.SetOrthographicSize(5);  // 96 pixels a unit, the origin at the screen's centre
    Input& input = GetEngine().Module<Input>();
    int64_t f = input.NextFrame();
    // Both events name the same world point, but each is converted on its own frame. On frame f it
    // lies 1 unit right and 2 up from the centre (270, 480), so at (366, 672).
    input.Script().Press(f, cam, {1, 2, 0}).Move(f + 1, cam, {1, 2, 0});
    Step();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_NEAR(input.PointerPosition().x, 270 + 96, 1e-3);
    EXPECT_NEAR(input.PointerPosition().y, 480 + 192, 1e-3);
    // With the camera at x = 1 the point is level with the centre, so x becomes 270.
    camObject.GetTransform().SetPosition({1, 0, -10});  // the camera moved: the same world point is elsewhere
    Step();
    EXPECT_NEAR(input.PointerPosition().x, 270, 1e-3);

    GetEngine().Module<RenderSystem>().SetBackend(MakeNullBackend({1080, 1920}));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 5;
    e.motion.y = 5;
    Step();  // the screen size is taken at sampling
    input.HandleSdlEvent(e);
    Step();
    // The y axis is flipped with the new height: 1920 - 5 = 1915. With the old height of 960 it
    // would be 955.
    EXPECT_EQ(input.PointerPosition(), Vec2(5, 1915));
}
