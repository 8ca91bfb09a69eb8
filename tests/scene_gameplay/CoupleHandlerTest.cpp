#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RegularLoopFixture.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Line.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/localisation/LocalizerService.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleContent.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "level/model/HintData.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/CoupleHandler.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LevelStatsView.h"
#include "scene_gameplay/LevelViewNew.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/core/SdkSettings.h"
#include "platform/SafeAreaService.h"
#include "support/ScreenBox.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

constexpr const char* kFixtureKey = "FixtureNewCoupleLevel";

// Three couples on fixed places: couples 0 and 1 stand upright 3 units long side by side, couple 2 lies across
// above them, longer than the flight's cap. No line between two partners passes a third person.
CoupleLevelRecord ThreeCouples() {
    CoupleLevelRecord r;
    r.key = kFixtureKey;
    r.couples = {3, 3, 1};
    r.maleCards = r.femaleCards = 3;
    r.fixedPositions = {{-2.4f, 1.0f, 0}, {-2.4f, -2.0f, 0}, {1.6f, 1.0f, 0}, {1.6f, -2.0f, 0}, {-3.2f, 3.4f, 0}, {3.2f, 3.4f, 0}};
    return r;
}

bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f && std::abs(a.a - b.a) < 0.01f;
}

class CoupleHandlerTest : public looptest::RegularLoopTest {
protected:
    // Main level 2, launched from the lobby as a Match node of `key` (the fixture's three couples by default).
    static void AddFixtureAsset() {
        const CoupleLevelRecord record = ThreeCouples();
        engine::Assets::Current().Add<LevelAsset>(kFixtureKey, [record] {
            auto asset = std::make_shared<LevelAsset>();
            asset->prefab = {record.key, [record](engine::SceneObject& root) { CoupleTemplates::BuildLevel(root, record); }};
            asset->isLevel = false;
            return asset;
        });
    }
    void LaunchCouple(const std::string& key = kFixtureKey, const std::function<void()>& each = {}) {
        AddFixtureAsset();
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
        Global().Resolve<AnalyticService>().AddClient(&recorder);
        Progress().SetLevelNumber(kLevel, false);
        ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive(); }, 900));
        ASSERT_TRUE(Global().Resolve<GameService>().LaunchGame());
        State()->LevelData.NodeType = ProgressNodeType::Match;
        State()->LevelData.LevelKey = key;
        State()->Lifes.reset();
        ASSERT_TRUE(StepUntil([&] {
            if (each) each();
            return Ready();
        }, 900));
    }

    CoupleHandler& Couple() { return Scope()->Resolve<CoupleHandler>(); }
    CoupleLevel& Lvl() { return *State()->CoupleLevel(); }
    Person& P(int i) { return *Lvl().ActivePersons()[static_cast<size_t>(i)]; }
    engine::Vec3 At(int i) { return P(i).GetTransform().GetPosition(); }
    static engine::Color NameBox(Person& p) { return p._nameBoxRenderer->GetColor(); }
    static bool ColliderOn(Person& p) {
        auto* c = p.GetSceneObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        return c && c->IsEnabled();
    }
    // The judgements' copies of the drag line.
    int LineCopies() {
        int n = 0;
        for (auto* line : Scope()->Resolve<LevelHolder>().GetSceneObject().GetComponentsInChildren<CoupleLine>(true)) n += line != nullptr;
        return n;
    }
    // A line drawn from one point to another and let go there.
    void Draw(engine::Vec3 from, engine::Vec3 to, int settleFrames = 0) {
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + (to - from) * 0.5f);
        Do(&engine::InputScript::Move, to);
        Do(&engine::InputScript::Release, to);
        Step(settleFrames);
    }
    void Pair(int a, int b, int settleFrames = 90) { Draw(At(a), At(b), settleFrames); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder.events) n += e.name == name;
        return n;
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> ids;
        for (const auto& record : engine::Audio::Current().Played()) ids.push_back(record.id);
        return ids;
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

    static constexpr int kLevel = 2;
    RecordingClient recorder;
};

// The couple view replaces the regular one; the level leaves None only once the skins are on, and its persons pop
// in from nothing only after the loading screen has gone; then the start is reported and lines can be drawn.
TEST_F(CoupleHandlerTest, ACoupleLevelStartsBehindTheLoadingScreenAndItsPersonsPopInOnceItHasGone) {
    std::vector<GameplayState> states;
    bool loadingUpAtInitialized = false, grewUnderLoading = false;
    LaunchCouple(kFixtureKey, [&] {
        GameState* state = State();
        if (!state) return;
        if (states.empty() || states.back() != state->LevelState) {
            states.push_back(state->LevelState);
            if (state->LevelState == GameplayState::Initialized) loadingUpAtInitialized = Loading().AnyActive();
        }
        if (state->LevelState == GameplayState::Initialized && Loading().AnyActive() && state->CoupleLevel())
            for (const auto& p : state->CoupleLevel()->ActivePersons())
                if (p && p->GetTransform().GetLocalScale().x > 0) grewUnderLoading = true;
    });
    EXPECT_EQ(states, (std::vector<GameplayState>{GameplayState::None, GameplayState::Initialized, GameplayState::Ready}));
    EXPECT_TRUE(loadingUpAtInitialized);
    EXPECT_FALSE(grewUnderLoading) << "no person scales up while the loading screen is shown";
    Step(30);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(P(i).GetTransform().GetLocalScale().x, 1.f, 1e-4f) << i;

    EXPECT_TRUE(Root().CoupleView().Get()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Root().RegularView().Get()->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Scope()->Resolve<CoupleConnector>().IsEnabled());
    const AnalyticEvent* start = recorder.Last("LevelStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->params["levelNum"], kLevel);
    EXPECT_EQ(start->params["levelMainType"], "match");
    // The header shows the level with no sublevel nodes and no stat box; there are no lives or timer.
    IngameHeaderArea& header = *Root().IngameHeader().Get();
    EXPECT_TRUE(header.levelView->GetSceneObject().IsActiveSelf());
    for (const auto& node : header.levelView->_contentNodeRects) EXPECT_FALSE(node->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(State()->Lifes || State()->Timer);
    EXPECT_EQ(Lvl().Hints().size(), 3u);
}

// A wrong pair flashes red and shakes on its own copy of the line, then stands where it was with its name boxes back;
// it costs nothing, a new line can be drawn at once and two judgements animate together.
TEST_F(CoupleHandlerTest, AWrongPairShakesOnItsOwnLineCopyAndCostsNothing) {
    LaunchCouple();
    const CoupleHandler& handler = Couple();
    const engine::Vec3 p0 = At(0), p2 = At(2), p1 = At(1), p3 = At(3);
    engine::Audio::Current().ClearPlayed();
    const engine::Color before[] = {NameBox(P(0)), NameBox(P(1)), NameBox(P(2)), NameBox(P(3))};
    Pair(0, 2, 0);
    EXPECT_TRUE(SameColor(NameBox(P(0)), handler.wrongColor));
    EXPECT_TRUE(SameColor(NameBox(P(2)), handler.wrongColor));
    EXPECT_EQ(LineCopies(), 1);
    EXPECT_FALSE(Scope()->Resolve<CoupleLine>().Line()->IsEnabled()) << "the drag line is free for the next one";
    Step(6);
    Pair(1, 3, 0);
    EXPECT_EQ(LineCopies(), 2) << "the second judgement has its own copy";
    Step(20);
    EXPECT_GT(engine::Vec3::Distance(At(0), p0), 1e-4f) << "the first pair still shakes";

    Step(60);  // about 1.0 s after the second release
    EXPECT_EQ(LineCopies(), 0);
    for (auto [i, at] : {std::pair{0, p0}, {2, p2}, {1, p1}, {3, p3}}) {
        EXPECT_LT(engine::Vec3::Distance(At(i), at), 1e-3f) << i;
        // The name box looks as it did before the pair, not in the reddish colour of an open pair.
        EXPECT_TRUE(SameColor(NameBox(P(i)), before[i])) << i;
        EXPECT_FALSE(SameColor(NameBox(P(i)), handler.inCompleteColor)) << i;
        EXPECT_TRUE(ColliderOn(P(i))) << i;
    }
    EXPECT_FALSE(Lvl().IsCompleted);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
    EXPECT_EQ(State()->LevelState, GameplayState::Ready);
    const auto played = Played();
    EXPECT_TRUE(Has(played, "click")) << "PickPerson";
    EXPECT_TRUE(Has(played, "buzz")) << "Wrong";

    // Any number of wrong pairs leaves the level winnable.
    for (int i = 0; i < 5; ++i) Pair(0, 3, 70);
    for (int c = 0; c < 3; ++c) Pair(2 * c, 2 * c + 1);
    EXPECT_TRUE(Lvl().IsCompleted && Lvl().IsWin);
}

// A person of a wrong pair taken again while the pair still fades back keeps the colour of its new line: hooked
// to a second person, or matched right; its old partner still fades back.
TEST_F(CoupleHandlerTest, APersonTakenAgainWhileItsWrongPairFadesKeepsItsNewColour) {
    LaunchCouple();
    const CoupleHandler& handler = Couple();
    Pair(0, 2, 42);  // the fade back runs from 0.65 s to 1.0 s
    Do(&engine::InputScript::Press, At(0));
    Do(&engine::InputScript::Move, At(3));
    Step(6);
    EXPECT_TRUE(SameColor(NameBox(P(0)), handler.completeColor)) << "hooked to a second person";
    EXPECT_TRUE(SameColor(NameBox(P(3)), handler.completeColor));
    Do(&engine::InputScript::Release, At(3));
    Step(90);

    Pair(0, 2, 42);
    Draw(At(0), At(1), 20);  // past the fade's end
    EXPECT_TRUE(SameColor(NameBox(P(0)), NameBox(P(1)))) << "matched right, like its partner";
    EXPECT_FALSE(SameColor(NameBox(P(0)), handler.wrongColor));
    EXPECT_TRUE(SameColor(NameBox(P(2)), P(2)._nameBoxLook)) << "the old partner is back to its own look";
}

// Releasing over empty ground judges nothing: the line hides and the hooked person's name box is reset.
TEST_F(CoupleHandlerTest, AReleaseOverEmptyGroundHidesTheLineAndResetsTheNameBox) {
    LaunchCouple();
    Do(&engine::InputScript::Press, At(0));
    Do(&engine::InputScript::Move, At(0) + engine::Vec3{0.3f, 0.6f, 0});
    CoupleLine& line = Scope()->Resolve<CoupleLine>();
    EXPECT_TRUE(line.Line()->IsEnabled());
    P(0).SetNameBoxColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    Do(&engine::InputScript::Move, At(0) + engine::Vec3{0.5f, 1.3f, 0});
    Do(&engine::InputScript::Release, At(0) + engine::Vec3{0.5f, 1.3f, 0});
    EXPECT_FALSE(line.Line()->IsEnabled());
    EXPECT_TRUE(SameColor(NameBox(P(0)), Couple().inCompleteColor));
    EXPECT_EQ(LineCopies(), 0);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
}

// A right pair loses its colliders at once and flies together over the line's length / 10, at most 0.5 s; the last
// pair completes the level only once it has vanished, and the win's flow follows 1.3 s later.
TEST_F(CoupleHandlerTest, RightPairsFlyTogetherAndTheLastOneWinsTheLevelOnceItHasVanished) {
    LaunchCouple();
    CurrencyService& currency = Global().Resolve<CurrencyService>();
    const int coinsBefore = currency.HardCurrency();
    int rewardCoins = 0;
    for (const SimpleGameItem& item : Lvl().Rewards())
        if (item.Type == GameItemType::Coin) rewardCoins += item.Count;
    engine::Audio::Current().ClearPlayed();

    // Frames from the first move of a pair's persons to their meeting at the line's centre.
    auto flightFrames = [&](int a, int b) {
        const engine::Vec3 start = At(a), centre = (At(a) + At(b)) * 0.5f;
        Draw(At(a), At(b));
        EXPECT_FALSE(ColliderOn(P(a)) || ColliderOn(P(b))) << "colliders off at once";
        int moved = -1, frame = 0;
        for (; frame < 120; ++frame) {
            if (moved < 0 && engine::Vec3::Distance(At(a), start) > 1e-4f) moved = frame;
            if (moved >= 0 && engine::Vec3::Distance(At(a), centre) < 1e-4f) break;
            Step();
        }
        Step(60);
        EXPECT_FALSE(P(a).GetSceneObject().IsActiveSelf() || P(b).GetSceneObject().IsActiveSelf()) << "vanished";
        return frame - moved + 1;
    };
    EXPECT_NEAR(flightFrames(0, 1), 18, 1) << "3 units apart: 0.3 s";
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 1);
    const BottomHintViewNew& list = *Root().CoupleView().Get()->bottomHintView;
    EXPECT_FALSE(list.HintItems()[0]->GetSceneObject().IsActiveSelf() && list.HintItems()[1]->GetSceneObject().IsActiveSelf() &&
                 list.HintItems()[2]->GetSceneObject().IsActiveSelf())
        << "the matched couple's clue row folded away";
    Pair(2, 3);

    // The last pair, 6.4 units apart: its flight is capped at 0.5 s, and the level completes in the frame its persons
    // vanish, not when the line ends.
    const engine::Vec3 start = At(4);
    Draw(At(4), At(5));
    const engine::Ref<Person> p4(&P(4)), p5(&P(5));
    int frame = 0, moved = -1;
    for (; frame < 120 && !Lvl().IsCompleted; ++frame) {
        if (moved < 0 && engine::Vec3::Distance(p4->GetTransform().GetPosition(), start) > 1e-4f) moved = frame;
        Step();
    }
    ASSERT_TRUE(Lvl().IsCompleted && Lvl().IsWin);
    EXPECT_FALSE(p4->GetSceneObject().IsActiveSelf() || p5->GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(frame - moved, 30, 1) << "far apart: at most 0.5 s";
    const auto played = Played();
    EXPECT_TRUE(Has(played, "chime")) << "Correct";
    EXPECT_TRUE(Has(played, "pop")) << "Coupling";

    const AnalyticEvent* complete = recorder.Last("LevelComplete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->params["levelMainType"], "match");
    EXPECT_EQ(complete->params["score"], 100);
    EXPECT_EQ(Count("LevelFail"), 0);

    // 1.3 s later the clue list fades out and the victory window follows; progress and rewards are in already.
    Step(70);
    EXPECT_GT(list._canvasGroup->GetAlpha(), 0.5f);
    auto* victory = Root().Victory();
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen(); }, 300));
    EXPECT_LT(list._canvasGroup->GetAlpha(), 0.01f);
    EXPECT_EQ(Progress().LevelNumber(), kLevel + 1);
    EXPECT_EQ(currency.HardCurrency(), coinsBefore + rewardCoins);
    const WinResultData& data = victory->Get()->CurrentData();
    EXPECT_FALSE(data.IsDefaultMode);
    EXPECT_EQ(data.InitialHardCurrency, coinsBefore) << "read before any reward";
    EXPECT_EQ(data.EventCurrencyReward, 0);
    EXPECT_EQ(data.Mode, GameplayMode::Default);
    EXPECT_EQ(data.Rewards.size(), Lvl().Rewards().size());

    // The window's button leads back to the lobby.
    ASSERT_TRUE(StepUntil([&] { return !victory->Get()->_actionButton || victory->Get()->_actionButton->GetSceneObject().IsActiveInHierarchy(); }, 600));
    General().OnVictoryActionClicked();
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
}

// A language change formats the couple clues again and fills the couple view with them.
TEST_F(CoupleHandlerTest, ALanguageChangeReformatsTheCoupleCluesInTheView) {
    LaunchCouple();
    const BottomHintViewNew& list = *Root().CoupleView().Get()->bottomHintView;
    const std::string before = list.HintItems()[0]->DataText();
    ASSERT_EQ(before, Lvl().Hints()[0]->FormattedText());
    LocalizerService::Instance()->SetActiveLanguage(Language::French);
    ASSERT_TRUE(StepUntil([&] { return Lvl().Hints()[0]->FormattedText() != before; }, 120));
    EXPECT_EQ(list.HintItems()[0]->DataText(), Lvl().Hints()[0]->FormattedText());
}

// Giving up from the in-level settings reports the couple level as "match" and returns to the lobby.
TEST_F(CoupleHandlerTest, GivingUpReportsTheCoupleLevelAsMatch) {
    LaunchCouple();
    General().OnGiveUp();
    const AnalyticEvent* abandoned = recorder.Last("LevelAbandoned");
    ASSERT_NE(abandoned, nullptr);
    EXPECT_EQ(abandoned->params["levelNum"], kLevel);
    EXPECT_EQ(abandoned->params["levelMainType"], "match");
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
}

// Only a main level of a Match node plays the couple loop: in the other modes the node type is not read.
TEST_F(CoupleHandlerTest, OnlyAMatchNodeOfAMainLevelIsACoupleLevel) {
    struct Case {
        GameplayMode mode;
        ProgressNodeType node;
        bool couple;
    };
    for (Case c : {Case{GameplayMode::Default, ProgressNodeType::Match, true}, {GameplayMode::Default, ProgressNodeType::Normal, false},
                   {GameplayMode::Default, ProgressNodeType::Hard, false}, {GameplayMode::StoryClassic, ProgressNodeType::Match, false},
                   {GameplayMode::StoryGraph, ProgressNodeType::Match, false}, {GameplayMode::DailyChallenge, ProgressNodeType::Match, false}}) {
        GameState state;
        state.Mode = c.mode;
        state.LevelData.NodeType = c.node;
        EXPECT_EQ(GeneralHandler::IsCoupleLevel(state), c.couple) << static_cast<int>(c.mode) << " " << static_cast<int>(c.node);
    }
}

// A Match node whose key builds no couple level or has no asset, and a Normal node whose key builds a couple level,
// are logged, the request withdrawn and the player is back in the lobby. (A couple record the content checks refuse
// loads as no asset.)
TEST_F(CoupleHandlerTest, ALevelOfTheWrongKindForItsNodeReturnsToTheLobby) {
    AddFixtureAsset();
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
    Progress().SetLevelNumber(kLevel, false);
    struct Case {
        ProgressNodeType node;
        const char* key;
    };
    for (Case c : {Case{ProgressNodeType::Match, "level_2"}, {ProgressNodeType::Match, "CoupleLevelUnknown"}, {ProgressNodeType::Normal, kFixtureKey}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
        engine::LogCapture log;
        ASSERT_TRUE(Global().Resolve<GameService>().LaunchGame());
        State()->LevelData.NodeType = c.node;
        State()->LevelData.LevelKey = c.key;
        ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
        EXPECT_TRUE(log.Contains(c.key));
        EXPECT_EQ(State(), nullptr);
    }
}

// Leaving while the start waits for the loading screen, or while the win's flow waits for its window, ends those
// waits with the scope: nothing resumes on the unloaded scene.
TEST_F(CoupleHandlerTest, TheStartAndTheWinFlowEndWithTheScene) {
    LaunchCouple();
    for (int c = 0; c < 3; ++c) Pair(2 * c, 2 * c + 1);
    ASSERT_TRUE(Lvl().IsCompleted);
    Step(80);  // the victory flow has begun
    engine::LogCapture log;
    General().OnHomeClicked();
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
    Step(120);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // A second launch left at once, while its entrance waits for the loading screen.
    ASSERT_TRUE(Global().Resolve<GameService>().LaunchGame());
    State()->LevelData.NodeType = ProgressNodeType::Match;
    State()->LevelData.LevelKey = kFixtureKey;
    State()->Lifes.reset();
    ASSERT_TRUE(StepUntil([&] { return State() && State()->LevelState == GameplayState::Initialized && Loader().GameScene(); }, 900));
    ASSERT_TRUE(Loading().AnyActive());
    ASSERT_EQ(P(0).GetTransform().GetLocalScale().x, 0.f) << "the entrance still waits";
    General().OnHomeClicked();
    ASSERT_TRUE(StepUntil([&] { return Loader().LobbyScene() && !Loading().AnyActive() && !Loader().GameScene(); }, 900));
    Step(120);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Off screen at 720x1280: the couple view in play with the header, the clue list, the persons and one line held
// between two of them, then the victory window after the couple level.
TEST_F(CoupleHandlerTest, TheCoupleViewInPlayAndItsVictoryOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    LaunchCouple();
    Step(30);
    Do(&engine::InputScript::Press, At(4));
    Do(&engine::InputScript::Move, At(4) + (At(5) - At(4)) * 0.3f);
    Do(&engine::InputScript::Move, At(4) + (At(5) - At(4)) * 0.6f);
    Step(20);
    testsupport::ExpectShot(GetEngine(), dir, "couple_view_in_play.png");
    Do(&engine::InputScript::Release, At(4) + (At(5) - At(4)) * 0.6f);
    Step(60);
    for (int c = 0; c < 3; ++c) Pair(2 * c, 2 * c + 1);
    auto* victory = Root().Victory();
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen() && victory->Get()->_actionButton->IsActiveAndEnabled(); }, 600));
    Step(90);
    testsupport::ExpectShot(GetEngine(), dir, "couple_victory.png");
}

// With the banner showing, the clue list stands above its strip: the persons and their name tags are scattered
// above the raised list, not under it.
TEST_F(CoupleHandlerTest, WithTheBannerThePersonsStandAboveTheRaisedClueList) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    sdk::SdkSettings::Current().SetSection("ads", {{"fill", {{"banner", "always"}}}});
    LaunchCouple("CoupleLevel3");
    Step(30);
    ASSERT_TRUE(SafeAreaService::Banner());
    testsupport::ExpectShot(GetEngine(), dir, "couple_view_banner.png");
    auto* view = GetEngine().GetWorld().FindFirstObjectOfType<CoupleGameplayView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->bottomHintView.Get(), nullptr);
    ASSERT_NE(view->bottomHintView->_backgroundRenderer.Get(), nullptr);
    const engine::Rect list = view->bottomHintView->_backgroundRenderer->GetRectTransform()->GetWorldRect();
    EXPECT_GT(list.y, 1.f) << "the list stands above the banner's strip";
    for (int i = 0; i < static_cast<int>(Lvl().ActivePersons().size()); ++i) {
        const float low = std::min(testsupport::OnScreen(Camera(), P(i).GetBounds()).y,
                                   testsupport::OnScreen(Camera(), engine::Bounds(P(i)._nameBoxRenderer->GetBounds())).y);
        EXPECT_GE(low, list.yMax()) << "person " << i << " lies under the clue list";
    }
}

// A shipped couple level on a screen shape: every person and its name tag stand inside the screen, on a wide
// screen too, where a lopsided draw once centred the camera past the outermost card.
struct CoupleScreen {
    int width, height;
    const char* key;
    uint64_t seed;  // 0: the engine's own
};

class CoupleOnScreenTest : public CoupleHandlerTest, public testing::WithParamInterface<CoupleScreen> {};

TEST_P(CoupleOnScreenTest, EveryPersonAndItsNameTagStandOnTheScreen) {
    const CoupleScreen& screen = GetParam();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({screen.width, screen.height}));
    if (screen.seed) GetEngine().SeedRandom(screen.seed);
    LaunchCouple(screen.key);
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir,
                            std::string("couple_on_screen_") + screen.key + "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                "_seed" + std::to_string(screen.seed) + ".png");
    const engine::Rect view{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (int i = 0; i < static_cast<int>(Lvl().ActivePersons().size()); ++i) {
        for (const engine::Rect& box : {testsupport::OnScreen(Camera(), P(i).GetBounds()),
                                        testsupport::OnScreen(Camera(), engine::Bounds(P(i)._nameBoxRenderer->GetBounds()))}) {
            EXPECT_GE(box.xMin(), view.xMin() - 1) << "person " << i << " off the left";
            EXPECT_LE(box.xMax(), view.xMax() + 1) << "person " << i << " off the right";
            EXPECT_GE(box.yMin(), view.yMin() - 1) << "person " << i << " off the bottom";
            EXPECT_LE(box.yMax(), view.yMax() + 1) << "person " << i << " off the top";
        }
    }
}

// Seeds 2 and 1 draw lopsided layouts on the wide screen (most persons to one side).
INSTANTIATE_TEST_SUITE_P(ShippedLevels, CoupleOnScreenTest,
                         testing::Values(CoupleScreen{1280, 720, "CoupleLevel1", 2}, CoupleScreen{1280, 720, "CoupleLevel2", 0},
                                         CoupleScreen{1280, 720, "CoupleLevel3", 1}, CoupleScreen{720, 1280, "CoupleLevel1", 0},
                                         CoupleScreen{720, 1280, "CoupleLevel2", 0}, CoupleScreen{720, 1280, "CoupleLevel3", 0}),
                         [](const testing::TestParamInfo<CoupleScreen>& info) {
                             return std::string(info.param.key) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.seed ? "_seed" + std::to_string(info.param.seed) : std::string());
                         });

}  // namespace
