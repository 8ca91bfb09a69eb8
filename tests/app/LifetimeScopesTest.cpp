/*
 * Loads small test scenes and checks the dependency-injection scopes that come with them: which
 * classes each scope registers and in what order, how a scene scope falls back on the global one,
 * and what happens on unload or when a factory fails. The registration check turns both the
 * expected tables and the real registrations into lines of text through Describe and compares the
 * two lists. TestBoot, or its variant without fonts, is loaded first, because the scene scopes
 * become children of the global scope it creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "level/drag/PersonDragger.h"
#include "support/GameEngineFixture.h"
#include "TestScenes.h"

namespace {

using engine::SceneManager;
using engine::di::Call;
using engine::di::LifetimeScope;
using Kind = engine::di::RegistrationInfo::Kind;
using namespace kinloom;

// A row of a scope's registration table: its number there, the class, what the container does with it.
struct Row {
    // A label for the row and not an index: numbers may be skipped, and the comparison goes by
    // position in the vector.
    int number;
    std::string name;
    Kind kind;
    // The lifecycle calls the container makes on the class, in the order the registration lists
    // them. Empty means it is registered without any.
    std::vector<Call> calls = {};
    // True by default, so that only an exception has to spell it out; StartUpService is the one
    // row that does.
    bool injectable = true;
};

// Each scope's rows that exist, in table order. A class that lands takes its row's place here.
const std::vector<Row> kGlobalRows = {
    {1, "StartUpService", Kind::EntryPoint, {Call::Initialize, Call::StartAsync}, false},
    {2, "MessageBus", Kind::Instance},
    {3, "ApplicationFlow", Kind::Component},
    {4, "SceneLoader", Kind::Component},
    {5, "AudioManager", Kind::Component},
    {6, "LoadingTransition", Kind::Component},
    {7, "FontFallbackers", Kind::Component},
    {8, "AnalyticService", Kind::Component},
    {9, "LocalReposService", Kind::Component},
    {10, "SettingsService", Kind::EntryPoint, {Call::Initialize}},
    {11, "LocalizerService", Kind::EntryPoint, {Call::Initialize}},
    {12, "ProgressService", Kind::EntryPoint, {Call::Initialize}},
    {13, "GameService", Kind::EntryPoint},
    {14, "GameCommands", Kind::EntryPoint, {Call::Initialize}},
    {15, "GameDataHolder", Kind::EntryPoint},
    {16, "CurrencyService", Kind::EntryPoint, {Call::Initialize}},
    {17, "LiveOpsHelper", Kind::EntryPoint, {Call::Initialize}},
    {18, "PowerUpService", Kind::EntryPoint},
    {19, "HapticService", Kind::EntryPoint},
    {20, "SkinService", Kind::EntryPoint, {Call::Initialize}},
    {21, "RvAdService", Kind::EntryPoint, {Call::Initialize}},
    {22, "IntAdService", Kind::EntryPoint, {Call::Initialize}},
    {23, "BannerAdService", Kind::EntryPoint, {Call::Initialize}},
    {24, "RemoteConfigService", Kind::EntryPoint},
    {25, "AttributionService", Kind::EntryPoint},
    {26, "AdMediationService", Kind::EntryPoint},
    {27, "StoreReviewService", Kind::EntryPoint, {Call::Initialize}},
    {28, "IapService", Kind::EntryPoint},
    {29, "GameInventoryService", Kind::EntryPoint, {Call::Initialize}},
    {30, "GameRewardService", Kind::EntryPoint},
    {31, "ProductService", Kind::EntryPoint, {Call::Initialize}},
    {32, "StoryService", Kind::EntryPoint},
    {33, "DailyChallengeService", Kind::EntryPoint},
    {34, "RaceService", Kind::EntryPoint, {Call::Start}},
    {35, "LoadingStateService", Kind::EntryPoint, {Call::Initialize}},
    {36, "CloudSaveService", Kind::EntryPoint, {Call::Initialize}},
};
// The numbers jump from 1 to 5 and from 5 to 10. This does not disturb the comparison, since
// Actual gives the second registration the number of the second row, 5, and so on.
const std::vector<Row> kLobbyRows = {
    {1, "UIRoot", Kind::Component},
    {5, "WorldToViewportTransformer", Kind::Component},
    {10, "SectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {11, "PlaySectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {12, "SkinSectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {13, "StorySectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {14, "CalendarSectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {15, "TownService", Kind::EntryPoint},
    {16, "TownSectionHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {17, "HeaderHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {18, "SettingsHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {19, "ShopService", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {20, "PurchaseSuccessHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {21, "MainMenuHandler", Kind::EntryPoint, {Call::Initialize}},
    {22, "MainSceneFlowHandler", Kind::EntryPoint, {Call::Initialize, Call::Start, Call::Dispose}},
    {23, "DailyRewardService", Kind::EntryPoint, {Call::Initialize}},
    {24, "DailyRewardHandler", Kind::EntryPoint},
    {25, "RaceHandler", Kind::EntryPoint},
    {26, "OutOfCurrencyHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
};
// Some classes, such as ShopService, stand in both scene tables, each time with a number of their
// own: 19 in the lobby and 16 here. Each scene scope holds its own registration of them.
const std::vector<Row> kGameplayRows = {
    {1, "UIRoot", Kind::Component},
    {2, "BottomLevelArranger", Kind::Component},
    {3, "PersonDragger", Kind::Component},
    {4, "WorldToViewportTransformer", Kind::Component},
    {5, "CoupleGenerator", Kind::Component},
    {6, "CoupleArranger", Kind::Component},
    {7, "CoupleConnector", Kind::Component},
    {8, "CameraXYPanner", Kind::Component},
    {9, "LevelHolder", Kind::Component},
    {10, "LevelBackground", Kind::Component},
    {11, "CoupleLine", Kind::Component},
    {12, "GameplayHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {13, "SettingsHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {14, "GameplayRunner", Kind::EntryPoint},
    {15, "PowerUpHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {16, "ShopService", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {17, "PurchaseSuccessHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {18, "CoupleHandler", Kind::EntryPoint},
    {19, "GeneralHandler", Kind::EntryPoint, {Call::StartAsync, Call::Dispose}},
    {20, "GameProgressHandler", Kind::EntryPoint},
    {21, "IngameHeaderHandler", Kind::EntryPoint, {Call::Initialize, Call::Dispose}},
    {22, "GameplayRewardHandler", Kind::EntryPoint},
    {23, "LevelSceneFlowHandler", Kind::EntryPoint},
    {24, "LevelGenericWindowHandler", Kind::EntryPoint},
};

// Both sides of the comparison are written by this function, so a difference in the text always
// comes from the data and not from the formatting.
std::string Describe(const std::string& name, Kind kind, const std::vector<Call>& calls, bool injectable) {
    // The two arrays are indexed by the enum values, so their order has to match the declaration
    // of Kind and Call. An enumerator added or moved there needs the same change here, or rows get
    // the wrong words or the index runs past the end.
    static const char* const kKinds[] = {"component", "instance", "entry point"};
    static const char* const kCalls[] = {"Initialize", "Start", "StartAsync", "Dispose"};
    std::string out = name + ": " + kKinds[static_cast<int>(kind)];
    for (Call c : calls) out += std::string(" ") + kCalls[static_cast<int>(c)];
    // The first global row comes out as "StartUpService: entry point Initialize StartAsync, not
    // injectable".
    return out + (injectable ? "" : ", not injectable");
}

// Puts the row's own number in front, as in "10 SettingsService: entry point Initialize".
std::vector<std::string> Expected(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(std::to_string(r.number) + " " + Describe(r.name, r.kind, r.calls, r.injectable));
    return out;
}

// The scope's registrations numbered by the table they should follow (the class name without its namespace).
std::vector<std::string> Actual(const LifetimeScope& scope, const std::vector<Row>& rows) {
    std::vector<std::string> out;
    auto registrations = scope.Registrations();
    // Walks the real registrations and not the table, so a missing or surplus class changes the
    // length of the result and cannot go unnoticed.
    for (size_t i = 0; i < registrations.size(); ++i) {
        const auto& r = registrations[i];
        // Keeps what follows the last "::", so engine::MessageBus becomes MessageBus. This relies
        // on the type name carrying a namespace.
        std::string name = r.typeName.substr(r.typeName.rfind("::") + 2);
        // The number is borrowed from the row at the same position, so a class registered out of
        // order appears under another row's number. Registrations beyond the end of the table get
        // "?".
        std::string number = i < rows.size() ? std::to_string(rows[i].number) : "?";
        out.push_back(number + " " + Describe(name, r.kind, r.calls, r.injectable));
    }
    return out;
}

class LifetimeScopesTest : public testsupport::GameEngineFixture {
protected:
    // Scenes are loaded by name, so they have to be in the engine's registry before a test calls
    // Load.
    void SetUp() override { apptest::RegisterTestScenes(GetEngine().GetRegistry()); }
    LifetimeScope* Load(const char* name) { return apptest::LoadTestScene(name); }
};

TEST_F(LifetimeScopesTest, EachScopeRegistersItsRowsInTableOrder) {
    LifetimeScope* global = Load("TestBoot");
    LifetimeScope* lobby = Load("TestLobby");
    LifetimeScope* gameplay = Load("TestGameplay");
    // All three scopes are dereferenced below, so a scene that did not load ends the test here.
    ASSERT_TRUE(global && lobby && gameplay);
    // Comparing lists of text lets a failure print the differing rows by name.
    EXPECT_EQ(Actual(*global, kGlobalRows), Expected(kGlobalRows));
    EXPECT_EQ(Actual(*lobby, kLobbyRows), Expected(kLobbyRows));
    EXPECT_EQ(Actual(*gameplay, kGameplayRows), Expected(kGameplayRows));
}

TEST_F(LifetimeScopesTest, SceneScopesAreChildrenOfTheGlobalOneAndEndWithTheirScene) {
    LifetimeScope* global = Load("TestBoot");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, GlobalLifetimeScope::Current());
    // Addresses are compared to show that it is the very same object and not an equal one.
    EXPECT_EQ(&global->Resolve<engine::MessageBus>(), &engine::MessageBus::Current());  // one bus for the run
    EXPECT_NE(LocalizerService::Instance(), nullptr);                                   // its Initialize ran

    LifetimeScope* lobby = Load("TestLobby");
    LifetimeScope* gameplay = Load("TestGameplay");
    ASSERT_TRUE(lobby && gameplay);
    EXPECT_EQ(lobby->Parent(), global);
    EXPECT_EQ(gameplay->Parent(), global);
    // What a scene scope lacks comes from the global one; its own rows are its scene's.
    EXPECT_EQ(&lobby->Resolve<LocalizerService>(), &global->Resolve<LocalizerService>());
    EXPECT_EQ(&gameplay->Resolve<LocalizerService>(), &global->Resolve<LocalizerService>());
    EXPECT_NE(&lobby->Resolve<WorldToViewportTransformer>(), &gameplay->Resolve<WorldToViewportTransformer>());
    // Lookup goes from a scene scope up to its parent but not down: the transformer exists in both
    // scenes, yet the global scope does not find it.
    EXPECT_EQ(global->TryResolve<WorldToViewportTransformer>(), nullptr);

    // The token is copied out beforehand because the scope ends with its scene; the lobby pointer
    // must not be used after the unload.
    engine::CancelToken lobbyFlows = lobby->Token();
    SceneManager::Current().UnloadSceneAsync("TestLobby");
    // The checks on the unloaded scene come only after the engine has advanced a step.
    Step();
    EXPECT_TRUE(lobbyFlows.IsCancellationRequested());
    EXPECT_EQ(SceneManager::Current().FindScene("TestLobby"), nullptr);
    // The global scope stays for the run; the other scene keeps resolving through it.
    EXPECT_FALSE(global->IsTornDown());
    EXPECT_FALSE(global->Token().IsCancellationRequested());
    EXPECT_EQ(&gameplay->Resolve<LocalizerService>(), &global->Resolve<LocalizerService>());
}

TEST_F(LifetimeScopesTest, ARowWhoseFactoryFailsIsLoggedByNameAndTheScopeStillStarts) {
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // This variant of the boot scene leaves the font fallbackers unset, which makes the factory of
    // LocalizerService fail.
    LifetimeScope* global = Load("TestBootWithoutFonts");
    engine::Log::SetConsoleEnabled(true);
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(log.Contains("fontFallbackers is not set"));
    // The failed row is reported as a single error that carries the class name, so the log tells
    // which registration is absent.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LocalizerService"), 1);
    EXPECT_EQ(LocalizerService::Instance(), nullptr);
    // The other rows are there and the scene scopes still build on it.
    EXPECT_NE(global->TryResolve<SceneLoader>(), nullptr);
    EXPECT_EQ(&global->Resolve<engine::MessageBus>(), &engine::MessageBus::Current());
    // The parent now lacks the localizer, but a child scope still comes up and resolves its own
    // rows.
    LifetimeScope* gameplay = Load("TestGameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_NE(gameplay->TryResolve<PersonDragger>(), nullptr);
}

}  // namespace
