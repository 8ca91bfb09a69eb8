/*
 * Checks saved games, local notifications and store review, mostly by making a call, stepping some
 * frames and looking at the answer that came. Restart() begins a new run, and Behave() then sets
 * the failures a service shall give in it, so it comes after the restart and before the call it
 * should affect. Files under dir outlive a restart, which lets the tests read back what an earlier
 * run wrote or plant a broken file for the next one. Answers are tied to an owner and are dropped
 * once that owner has ended.
 */
#include <nlohmann/json.hpp>

#include "sdk/notifications/LocalNotifications.h"
#include "sdk/review/StoreReview.h"
#include "sdk/savedgames/SavedGames.h"
#include "SdkFixture.h"

using engine::Json;
using sdk::savedgames::GameServices;
using sdk::savedgames::SavedGame;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
constexpr const char* kName = "Kinloom_SavedGame";

}  // namespace

class SavedGamesTest : public SdkTest {
protected:
    GameServices& Games() { return GameServices::Current(); }
    // The sign-in is answered in a later frame, so the state is read only after stepping. The
    // ASSERT leaves just this helper, and the calling test goes on.
    void SignIn() {
        Games().Initialize();
        Step(2);
        ASSERT_TRUE(Games().IsInitialized());
    }
    SavedGame Open() {
        SavedGame game;
        // Success is reported as an empty text, so starting from "no answer" keeps a callback that
        // never ran from passing as success.
        std::string error = "no answer";
        Games().OpenSavedGame(GetEngine(), kName, sdk::savedgames::ConflictResolution::Automatic,
                              [&](const SavedGame& g, const std::string& e) { game = g, error = e; });
        Step(2);
        EXPECT_EQ(error, "");
        return game;
    }
    // The error of one write (answered once), or "no answer".
    std::string WriteNow(const SavedGame& game, const std::string& text) {
        int answers = 0;
        std::string error = "no answer";
        Games().WriteSavedGame(GetEngine(), game, B(text), [&](const SavedGame&, const std::string& e) { ++answers, error = e; });
        Step(3);
        // No answer at all also passes here; it shows up as the returned "no answer", which fails
        // the caller's comparison.
        EXPECT_LE(answers, 1);
        return error;
    }
    // Returns the content first and the error second. The callback writes to locals of this
    // method, so its answer has to come within the frames stepped here.
    std::pair<std::string, std::string> ReadNow(const SavedGame& game) {
        int answers = 0;
        std::pair<std::string, std::string> got{"", "no answer"};
        Games().ReadSavedGame(GetEngine(), game, [&](const SavedGame&, const Bytes& b, const std::string& e) {
            ++answers;
            got = {std::string(b.begin(), b.end()), e};
        });
        Step(3);
        EXPECT_LE(answers, 1);
        return got;
    }
    std::filesystem::path File() { return Games().PathOf(kName); }
};

TEST_F(SavedGamesTest, SignInAnswersByItsEventsAndEachRunStartsSignedOut) {
    int ok = 0, failed = 0;
    Games().OnUserLoginSucceeded.Add(GetEngine(), [&] { ++ok; });
    Games().OnUserLoginFailed.Add(GetEngine(), [&] { ++failed; });
    EXPECT_FALSE(Games().IsInitialized());
    EXPECT_FALSE(Games().IsStartupFinished());
    // Startup finishes with the first frame, although this test has not asked for a sign-in yet.
    Step();
    EXPECT_TRUE(Games().IsStartupFinished());
    Restart();
    // The script has one entry, so just the first sign-in of this run fails and the next two
    // succeed. That gives failed = 1 and ok = 2.
    Behave("saved_games", {{"signin", {{"script", {"fail"}}}}});
    // Handlers are added again because the restart begins a new run. The final counts also show
    // that the earlier ones do not fire beside them, which would count each event twice.
    Games().OnUserLoginSucceeded.Add(GetEngine(), [&] { ++ok; });
    Games().OnUserLoginFailed.Add(GetEngine(), [&] { ++failed; });
    Games().Initialize();
    Step(2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Games().IsInitialized());
    Games().Initialize();
    Step(2);
    Games().Initialize();  // the silent sign-in of a player already signed in
    Step(2);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(failed, 1);
    Games().SignOut();
    EXPECT_FALSE(Games().IsInitialized());
    // After signing out, opening still answers through the callback, with the not-signed-in error,
    // instead of staying silent.
    std::string error;
    Games().OpenSavedGame(GetEngine(), kName, sdk::savedgames::ConflictResolution::Automatic,
                          [&](const SavedGame&, const std::string& e) { error = e; });
    Step();
    EXPECT_EQ(error, GameServices::kNotSignedIn);
}

TEST_F(SavedGamesTest, AWriteIsReadBackAfterARestartAndASecondDevicesWriteReadsAsNew) {
    SignIn();
    SavedGame game = Open();
    EXPECT_TRUE(Games().IsOpen(game));
    EXPECT_EQ(ReadNow(game), (std::pair<std::string, std::string>{"", ""})) << "a new saved game holds nothing";
    EXPECT_EQ(WriteNow(game, R"({"cloud_progress":{"PrefKey_LevelLinear":12}})"), "");
    Restart();
    SignIn();
    // The saved game is opened again for the new run; the value from before the restart is
    // replaced, not reused.
    game = Open();
    EXPECT_EQ(ReadNow(game).first, R"({"cloud_progress":{"PrefKey_LevelLinear":12}})");
    EXPECT_EQ(Games().LastWriter(kName), "this_device");

    // The game is not reopened after the other device's write. The same opened game must show the
    // new content, so each read has to go to what is stored now.
    Games().WriteAsDevice(kName, "tablet", B("from the tablet"));
    EXPECT_EQ(ReadNow(game), (std::pair<std::string, std::string>{"from the tablet", ""})) << "no copy of the earlier read";
    EXPECT_EQ(Games().LastWriter(kName), "tablet");
}

TEST_F(SavedGamesTest, InjectedErrorsAreReportedAndAFailedWriteKeepsTheOldFileWhole) {
    SignIn();
    SavedGame game = Open();
    ASSERT_EQ(WriteNow(game, "old"), "");
    const std::string before = Read(File());

    Restart();
    // A script entry is used up by one call and its text becomes the error, here "disk full".
    // "fail": true holds for every call and gives the operation's name with "failed", here "read
    // failed".
    Behave("saved_games", {{"write", {{"script", {"disk full"}}}}, {"read", {{"fail", true}}}});
    SignIn();
    game = Open();
    EXPECT_EQ(WriteNow(game, "new"), "disk full");
    // The whole file is compared, envelope included, so a write that fails must leave no partial
    // change behind.
    EXPECT_EQ(Read(File()), before);
    EXPECT_EQ(ReadNow(game).second, "read failed");

    Restart();
    Behave("saved_games", {{"open", {{"fail", true}}}});
    SignIn();
    std::string error;
    Games().OpenSavedGame(GetEngine(), kName, sdk::savedgames::ConflictResolution::Automatic,
                          [&](const SavedGame& g, const std::string& e) { error = e, game = g; });
    Step(2);
    EXPECT_EQ(error, "open failed");
    // A failed open hands over an empty game. Reading or writing with it is still answered, with
    // the not-open error.
    EXPECT_FALSE(game);
    EXPECT_EQ(ReadNow(game).second, GameServices::kNotOpen);
    EXPECT_EQ(WriteNow(game, "x"), GameServices::kNotOpen);
}

TEST_F(SavedGamesTest, ASavedGameThatIsNotAWholeEnvelopeReadsAsCorruptAndIsKept) {
    // Each text breaks one rule of the envelope: it must parse, be an object, name a device, hold
    // valid base64, and give the length of the decoded bytes.
    const char* cases[] = {
        "{ not json",
        R"({"device": "d", "length": 5, "data": "aGk="})",   // "hi": the length does not match
        R"({"device": "d", "length": 2, "data": "a*k="})",   // not base64
        R"({"length": 2, "data": "aGk="})",                  // no device
        R"([1, 2])",
    };
    for (const char* text : cases) {
        Restart();
        // Clears what the case before kept aside. With an old ".bad" still there, the next broken
        // file would get another name, as the end of this test shows.
        std::filesystem::remove_all(dir / "cloud");
        // The broken file is in place before the game is opened. Opening still succeeds, and the
        // damage is reported by the first read.
        Write(File(), text);
        SignIn();
        SavedGame game = Open();
        engine::LogCapture log;
        EXPECT_EQ(ReadNow(game).second, GameServices::kCorrupt) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a whole saved game"), 1) << text;
        auto kept = File();
        kept += ".bad";
        EXPECT_EQ(Read(kept), text);
        EXPECT_EQ(WriteNow(game, "fresh"), "");
        EXPECT_EQ(Read(kept), text) << "never overwritten";
        EXPECT_EQ(ReadNow(game).first, "fresh");
    }
    // A write over a broken file that nobody read keeps it too.
    Write(File(), "{ broken again");
    // The loop's last case left its ".bad" in place, so this broken file goes to ".bad.2" and both
    // are kept. Here the write itself must find the damage, since no read comes first.
    SavedGame game = Open();
    EXPECT_EQ(WriteNow(game, "newer"), "");
    auto second = File();
    second += ".bad.2";
    EXPECT_EQ(Read(second), "{ broken again");
}

TEST_F(SavedGamesTest, ANameThatWouldLeaveTheFolderIsRefused) {
    SignIn();
    // Covers a step up, a subfolder, an absolute path, the bare parent, an empty name and a
    // backslash. The refusal comes as an answer, with an empty game.
    for (const char* name : {"../outside", "sub/inner", "/tmp/abs", "..", "", "back\\slash"}) {
        std::string error = "no answer";
        SavedGame game;
        Games().OpenSavedGame(GetEngine(), name, sdk::savedgames::ConflictResolution::Automatic,
                              [&](const SavedGame& g, const std::string& e) { game = g, error = e; });
        Step(2);
        EXPECT_EQ(error, "bad saved game name") << name;
        EXPECT_FALSE(game) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "outside.json"));
}

TEST_F(SavedGamesTest, AnAnswerToAnEndedOwnerIsDropped) {
    SignIn();
    SavedGame game = Open();
    int answers = 0;
    {
        // The owner ends with this block, before any frame has run, so both answers come due with
        // nobody to receive them.
        engine::Lifetime owner;
        Games().ReadSavedGame(owner.GetWeak(), game, [&](const SavedGame&, const Bytes&, const std::string&) { ++answers; });
        Games().WriteSavedGame(owner.GetWeak(), game, B("x"), [&](const SavedGame&, const std::string&) { ++answers; });
    }
    Step(3);
    EXPECT_EQ(answers, 0);
}

class NotificationsTest : public SdkTest {
protected:
    sdk::notifications::LocalNotifications& Notes() { return sdk::notifications::LocalNotifications::Current(); }
    // Sending needs a registered channel; with an unknown one the notification is refused and its
    // id is 0.
    void Prepare() {
        Notes().RegisterChannel({"default_channel", "Default Channel", "Default notifications", 3});
    }
    // The time is counted from the test clock at the moment of the call, so moving that clock
    // makes the notification due.
    sdk::notifications::Notification At(const std::string& title, int64_t secondsFromNow) {
        return {title, "Come back", "icon_small", "icon_large", clock.Now().AddSeconds(static_cast<double>(secondsFromNow))};
    }
    // Parses the file anew on each call, so the tests see what was really written and not only
    // what the service holds in memory.
    Json File() { return Json::parse(Read(dir / "notifications" / "scheduled.json")); }
};

TEST_F(NotificationsTest, PermissionIsGrantedNextFrameOrDenied) {
    for (bool deny : {false, true}) {
        Restart();
        if (deny) Behave("notifications", {{"permission", {{"fail", true}}}});
        using sdk::notifications::PermissionStatus;
        EXPECT_EQ(Notes().Permission(), PermissionStatus::NotRequested);
        Notes().RequestPermission();
        EXPECT_EQ(Notes().Permission(), PermissionStatus::Pending);
        Step();
        EXPECT_EQ(Notes().Permission(), deny ? PermissionStatus::Denied : PermissionStatus::Granted);
        // A second request changes nothing once the player has answered: the status does not go
        // back to Pending, neither after a grant nor after a denial.
        Notes().RequestPermission();
        EXPECT_EQ(Notes().Permission(), deny ? PermissionStatus::Denied : PermissionStatus::Granted);
    }
}

TEST_F(NotificationsTest, ScheduledOneFiredTheRestCancelledAndTheFileFollows) {
    Prepare();
    engine::LogCapture log;
    EXPECT_EQ(Notes().SendNotification(At("Nope", 10), "other_channel"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "other_channel"), 1);
    const int first = Notes().SendNotification(At("Soon", 60), "default_channel");
    Notes().SendNotification(At("Tomorrow", 86400), "default_channel");
    Notes().SendNotification(At("Next week", 7 * 86400), "default_channel");
    EXPECT_GT(first, 0);
    EXPECT_EQ(File()["scheduled"].size(), 3u);

    // 61 seconds pass the first notification, due at 60, but not those due after one and seven
    // days. So one moves to the displayed list and two stay scheduled.
    clock.Set(clock.UtcNow().AddSeconds(61));
    Step();
    ASSERT_EQ(Notes().Displayed().size(), 1u);
    EXPECT_EQ(Notes().Displayed()[0].id, first);
    EXPECT_EQ(Notes().Scheduled().size(), 2u);
    EXPECT_EQ(File()["displayed"][0]["title"], "Soon");

    Restart();
    EXPECT_EQ(Notes().Scheduled().size(), 2u) << "read back after a restart";
    // The two lists are cancelled apart: clearing the scheduled ones leaves the displayed one in
    // the file until its own call.
    Notes().CancelAllScheduled();
    EXPECT_TRUE(File()["scheduled"].empty());
    EXPECT_EQ(File()["displayed"].size(), 1u);
    Notes().CancelAllDisplayed();
    EXPECT_TRUE(File()["displayed"].empty());
}

TEST_F(NotificationsTest, AnUnreadableScheduleIsMovedAsideAndStartsEmpty) {
    // The second text is valid JSON, but "scheduled" is an object where a list is needed. It is
    // treated like text that cannot be parsed.
    for (const char* text : {"{ broken", R"({"scheduled": {}})"}) {
        Write(dir / "notifications" / "scheduled.json", text);
        Restart();
        // The capture starts after the restart and still sees the error, so the schedule is read
        // when the service is first used.
        engine::LogCapture log;
        EXPECT_TRUE(Notes().Scheduled().empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "moved aside"), 1) << text;
        EXPECT_EQ(Read(dir / "notifications" / "scheduled.json.bad"), text);
        // Frees the name, so the next case can be moved aside to the same place.
        std::filesystem::remove(dir / "notifications" / "scheduled.json.bad");
    }
}

TEST_F(SdkTest, StoreReviewAnswersEachRequestOnceAndNamesItsErrors) {
    using sdk::review::ReviewErrorCode;
    struct Case {
        const char* name;
        Json settings;
        ReviewErrorCode request, launch;
    };
    // The launch code depends on the request: where the request fails there is no review info, and
    // launching gives NoFlowRequested. A script entry that is an error's name, such as
    // "StoreNotFound", yields that very code.
    const Case cases[] = {
        {"ok", Json::object(), ReviewErrorCode::NoError, ReviewErrorCode::NoError},
        {"request fails", {{"request", {{"fail", true}}}}, ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoFlowRequested},
        {"named error", {{"request", {{"script", {"StoreNotFound"}}}}}, ReviewErrorCode::StoreNotFound,
         ReviewErrorCode::NoFlowRequested},
        {"launch fails", {{"launch", {{"fail", true}}}}, ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow},
    };
    for (const auto& c : cases) {
        Restart();
        Behave("review", c.settings);
        auto& client = sdk::review::StoreReview::Current().CreateClient();
        engine::LogCapture log;
        int requests = 0, launches = 0;
        std::optional<sdk::review::ReviewInfo> info;
        ReviewErrorCode requested{}, launched{};
        client.RequestReviewFlow(GetEngine(), [&](std::optional<sdk::review::ReviewInfo> i, ReviewErrorCode e) {
            ++requests, info = i, requested = e;
        });
        Step(2);
        // When the request gave nothing, an empty ReviewInfo is passed, so the launch is tried in
        // every case and must answer once too.
        client.LaunchReviewFlow(GetEngine(), info.value_or(sdk::review::ReviewInfo{}), [&](ReviewErrorCode e) { ++launches, launched = e; });
        Step(2);
        EXPECT_EQ(requests, 1) << c.name;
        EXPECT_EQ(launches, 1) << c.name;
        EXPECT_EQ(requested, c.request) << c.name;
        EXPECT_EQ(launched, c.launch) << c.name;
        // Only a launch that succeeded counts as launched; a refused or failed one leaves the
        // count at 0.
        EXPECT_EQ(client.Launched(), c.launch == ReviewErrorCode::NoError ? 1 : 0) << c.name;
        if (c.request != ReviewErrorCode::NoError) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, sdk::review::ErrorName(c.request)), 1) << c.name;
        }
    }
    engine::Lifetime owner;
    int answers = 0;
    sdk::review::StoreReview::Current().CreateClient().RequestReviewFlow(owner.GetWeak(), [&](auto, auto) { ++answers; });
    // The request is already under way when the owner ends, so it is the delivery that must check
    // the owner, not the call.
    owner.End();
    Step(2);
    EXPECT_EQ(answers, 0) << "an ended owner hears nothing";
}
