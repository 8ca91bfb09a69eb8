/*
 * Drives the lobby's cloud sign-in from the button's handler to its end and checks what the player
 * sees on the way. A sign-in leads to a silent upload, to a popup asking which progress to keep,
 * or to a result popup for a restart or a failure. The tests script the saved-games service before
 * the boot, plant a cloud copy when they need one, sign in and step frames until the expected
 * popup or writer appears. The loading overlay and the idle advertisement's pause are watched
 * alongside, because each flow has to release both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/CurrencyService.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ui/transitions/RegularTransition.h"
#include "foundation/localisation/Language.h"
#include "lobby/SettingsHandler.h"
#include "platform/CloudSaveService.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/IdleAdService.h"
#include "sdk/savedgames/SavedGames.h"

using namespace kinloom;

namespace {

// The saved game's name, under which tests plant another device's copy and ask who wrote last.
constexpr const char* kSave = "Kinloom_SavedGame";
constexpr const char* kLoggedIn = "PrefKey_IsCloudSaveLoggedIn";

// The lobby's sign-in button and the cloud flows after it, over the saved-games stand-in (whose behaviour a
// test sets before the boot); real-time waits are read off the engine's unscaled clock.
class LobbyCloudSaveTest : public lobbytest::LobbyTest {
protected:
    // Level 3 is the device's own progress in these tests, so "Lv. 3" marks the local side and any
    // other level would have come from the cloud.
    void Boot() { BootTo(3); }
    SettingsHandler& Handler() { return Lobby()->Resolve<SettingsHandler>(); }
    CloudSaveService& Cloud() { return Global().Resolve<CloudSaveService>(); }
    sdk::savedgames::GameServices& Services() { return sdk::savedgames::GameServices::Current(); }
    // Looks at the overlay object itself, which stays active through its hiding animation.
    // SettingsHandler::IsOverlayShown turns false earlier, when the hiding starts, so the two
    // differ for some frames.
    bool Overlay() { return Global().Resolve<LoadingTransition>().transparentLoading->IsActive(); }
    // Asks about the settings handler's own pause only, so a pause held by another source does not
    // count.
    bool IdlePaused() { return IdleAdService::Current().IsPausedBy(SettingsHandler::kIdleAdSource); }
    bool ConflictShown() { return Root().SyncConflict()->IsOpen(); }
    bool ResultShown() { return Root().SyncResult()->IsOpen(); }
    CloudSyncConflictPopup& Conflict() { return *Root().SyncConflict()->Get(); }
    CloudSyncResultPopup& Result() { return *Root().SyncResult()->Get(); }
    double Now() { return GetTime().UnscaledTimeSeconds(); }
    // Steps until `seconds` of real time have passed since `from`.
    void RunTo(double from, double seconds) { StepUntil([&] { return Now() - from >= seconds; }, 2000); }
    // The same handler signs in and out, depending on the current state. A test that signs in
    // twice has to sign out in between, or the second call ends the session.
    void SignIn() { Handler().OnSettingPlatformLoginClicked(); }

    // The cloud holds another device's progress.
    void OtherDevice(int level, int coins) {
        // Level 12 and 777 coins give
        // {"cloud_progress":{"PrefKey_LevelLinear":12},"cloud_currency":{"PrefKey_HardCurrency":777}}.
        const std::string doc = R"({"cloud_progress":{"PrefKey_LevelLinear":)" + std::to_string(level) +
                                R"(},"cloud_currency":{"PrefKey_HardCurrency":)" + std::to_string(coins) + "}}";
        OtherDeviceBytes(doc);
    }
    // The text is stored byte for byte without a check, so a test can also plant a copy that is
    // not valid JSON. The device name makes LastWriter differ from "this_device" until this device
    // uploads.
    void OtherDeviceBytes(const std::string& text) { Services().WriteAsDevice(kSave, "other_device", {text.begin(), text.end()}); }
    // Signs in and runs until the conflict popup is up.
    void ToConflict() {
        // The 60 frames after the popup opens let its entrance end before a test reads its texts
        // or presses its buttons.
        SignIn();
        ASSERT_TRUE(StepUntil([&] { return ConflictShown(); }, 400));
        Step(60);
    }
    int Completions() const { return completions; }
    void CountCompletions() {
        // The arguments are ignored, so failed syncs are counted as well as successful ones.
        Cloud().SyncCompletedCallback.Add(GetEngine(), [this](bool, const std::string&, bool) { ++completions; });
    }
    int completions = 0;
};

TEST_F(LobbyCloudSaveTest, ASignInWithAnEmptyCloudUploadsAfterFourSecondsBehindTheOverlay) {
    Boot();
    // Half speed separates the two clocks: a wait of 4 s on scaled time would take 8 s on the
    // unscaled clock read here.
    GetTime().SetTimeScale(0.5);
    const double start = Now();
    SignIn();
    Step(2);
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(IdlePaused());
    RunTo(start, 3.9);
    EXPECT_TRUE(Overlay());
    EXPECT_FALSE(Services().LastWriter(kSave)) << "nothing synced before the 4 s";
    ASSERT_TRUE(StepUntil([&] { return !Overlay(); }, 120));
    EXPECT_GE(Now() - start, 4.0);
    EXPECT_EQ(Services().LastWriter(kSave), "this_device");
    EXPECT_EQ(engine::Prefs::Current().GetInt(kLoggedIn), 1);
    EXPECT_TRUE(Cloud().IsLoggedIn());
    Step(2);
    EXPECT_FALSE(IdlePaused());
    EXPECT_FALSE(ConflictShown());
    EXPECT_FALSE(ResultShown());

    // Signed in, the same button signs out: the overlay for half a second of real time, the flag cleared.
    GetTime().SetTimeScale(1);
    // The checks at 0.45 s and 0.52 s enclose the half second. Between them the handler lets go of
    // the overlay, while the overlay object may still be animating out.
    const double out = Now();
    SignIn();
    Step(2);
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(engine::Prefs::Current().GetInt(kLoggedIn), 0);
    RunTo(out, 0.45);
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(Handler().IsOverlayShown());
    RunTo(out, 0.52);
    EXPECT_FALSE(Handler().IsOverlayShown());
    EXPECT_TRUE(StepUntil([&] { return !Overlay(); }, 60)) << "hidden by its own animation";
    Step(2);
    EXPECT_FALSE(IdlePaused());
}

TEST_F(LobbyCloudSaveTest, AFailedSignInTakesTheOverlayAwayAtOnce) {
    Behave("saved_games", {{"signin", {{"fail", true}}}});
    Boot();
    SignIn();
    Step(2);
    EXPECT_TRUE(Overlay());
    // Three frames are far too few for the 4 s wait of a successful sign-in, so passing shows that
    // the failure skips that wait.
    EXPECT_TRUE(StepUntil([&] { return !Handler().IsOverlayShown(); }, 3)) << "at the failure's answer";
    EXPECT_TRUE(StepUntil([&] { return !Overlay(); }, 60));
    Step(2);
    EXPECT_FALSE(IdlePaused());
    // At 60 frames a second this is 5 s, longer than the sign-in's wait, so a sync started in
    // spite of the failure would have shown a popup by now.
    Step(300);
    EXPECT_FALSE(ConflictShown());
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(engine::Prefs::Current().GetInt(kLoggedIn), 0);
}

// Another device's progress asks which to keep, without the overlay; keeping this device's uploads it.
// A second conflict in the same visit carries one chooser again, so each choice syncs once.
TEST_F(LobbyCloudSaveTest, KeepingTheLocalSideUploadsItAndEachChoiceSyncsOnce) {
    Boot();
    // Added once, before the loop, so the total is 1 after the first round and 2 after the second.
    // A chooser left over from the first round would answer again in the second and make it 3.
    CountCompletions();
    for (int round = 0; round < 2; ++round) {
        // Planted again in each round, which also sets the last writer back to the other device.
        // Otherwise the wait for "this_device" in the second round would pass on the first round's
        // upload.
        OtherDevice(12, 777);
        ToConflict();
        EXPECT_FALSE(Overlay());
        EXPECT_NE(Conflict()._localText->GetText().find("Lv. 3"), std::string::npos);
        EXPECT_NE(Conflict()._cloudText->GetText().find("Lv. 12"), std::string::npos);
        EXPECT_NE(Conflict()._cloudText->GetText().find("777"), std::string::npos);
        Conflict()._button->Press();
        ASSERT_TRUE(StepUntil([&] { return Services().LastWriter(kSave) == "this_device"; }, 120)) << round;
        Step(60);
        EXPECT_EQ(Completions(), round + 1) << "one sync per choice";
        EXPECT_FALSE(Overlay());
        EXPECT_FALSE(ResultShown());
        EXPECT_FALSE(ConflictShown());
        // Without this the next round's SignIn would sign out and no conflict would appear.
        SignIn();  // signs out again
        Step(60);
    }
}

TEST_F(LobbyCloudSaveTest, TakingTheCloudEndsInARestartOnlyAndTheNextStartRunsOnIt) {
    Boot();
    OtherDevice(12, 777);
    ToConflict();
    // Taking the cloud copy brings the overlay back, unlike the conflict question, which is shown
    // without it.
    Conflict()._cloudButton->Press();
    Step(2);
    EXPECT_TRUE(Overlay());
    ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 120));
    Step(60);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(Result().IsSuccessShown());
    // Only the success group hides the close button; after a failure it can be pressed and the
    // player stays in the lobby.
    EXPECT_FALSE(Result()._closeButton->GetSceneObject().IsActiveInHierarchy()) << "no way to play on";
    Result()._button->Press();
    Step(2);
    // Pressing the button only requests the quit, so the test makes the next start itself.
    EXPECT_TRUE(GetEngine().GetApplication().IsQuitRequested());

    // The next start reads the applied records.
    Restart();
    // The boot scene is loaded directly, because BootTo would set the level number and overwrite
    // the 12 taken from the cloud.
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
    EXPECT_TRUE(StepUntil([&] {
        // The global scope may not exist in the first frames of the start, so it is fetched and
        // checked again each frame.
        auto* global = GlobalLifetimeScope::Current();
        return global && global->Resolve<CurrencyService>().HardCurrency() == 777;
    }, 900));
    EXPECT_EQ(Global().Resolve<ProgressService>().LevelNumber(), 12);
}

// A failed sync shows the failure group; resync hides it, covers the screen and signs in 300 ms later.
TEST_F(LobbyCloudSaveTest, ResyncAfterAFailureSignsInAgainBehindTheOverlay) {
    Behave("saved_games", {{"open", {{"script", {"fail"}}}}});
    Boot();
    // Opened before the sign-in, so the error of the failed sync falls inside the capture.
    engine::LogCapture log;
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 400));
    Step(60);
    EXPECT_FALSE(Result().IsSuccessShown());
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(log.Contains("Cloud Save: Sync failed, open error"));
    int logins = 0;
    // Added only after the first sign-in has ended, so the count holds nothing but the resync's
    // own login.
    Cloud().LoginCompletedCallback.Add(GetEngine(), [&](bool) { ++logins; });
    // Measured on the scaled clock, unlike the waits through Now(); the time scale is untouched in
    // this test.
    const double start = GetTime().TimeSeconds();
    Result()._button->Press();
    Step(2);
    EXPECT_TRUE(Overlay());
    // Just short of the 300 ms: no login may have completed here, and the 30 frames that follow
    // take the clock past the delay.
    StepUntil([&] { return GetTime().TimeSeconds() - start >= 0.28; }, 60);
    EXPECT_EQ(logins, 0);
    Step(30);
    ASSERT_TRUE(StepUntil([&] { return !ResultShown(); }, 60));
    EXPECT_EQ(logins, 1);
}

// A failing saved game or a cloud copy that cannot be taken ends with the overlay gone, the idle advertisement
// back, the error logged and the failure group; nothing of the copy is applied.
TEST_F(LobbyCloudSaveTest, FailuresAndUnreadableCopiesEndInTheFailureGroupWithTheDeviceUntouched) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logged;
    };
    // The first read and the first write fail; the cases run in this order.
    Behave("saved_games", {{"read", {{"script", {"fail"}}}}, {"write", {{"script", {"fail"}}}}});
    Boot();
    // The last three copies fail at different depths: the text does not parse, a section is a
    // number instead of an object, and a balance is below zero. The last one carries a valid level
    // 9, yet the level must stay 3, so a copy is taken whole or not at all.
    const std::vector<Case> cases{
        {"read", [] {}, "read error"},
        {"write", [] {}, "write error"},
        {"not json", [&] { OtherDeviceBytes("{\"cloud_progress\": [1,"); }, "Cloud Save: Sync failed, unreadable cloud copy"},
        {"wrong section", [&] { OtherDeviceBytes(R"({"cloud_progress": 5, "cloud_currency": {"PrefKey_HardCurrency": 9}})"); },
         "Cloud Save: Sync failed, unreadable cloud copy"},
        {"negative balance", [&] { OtherDeviceBytes(R"({"cloud_progress": {"PrefKey_LevelLinear": 9}, "cloud_currency": {"PrefKey_HardCurrency": -9}})"); },
         "Cloud Save: Sync failed, unreadable cloud copy"},
    };
    // Read once before all cases, so a change made by an earlier case also shows in the later
    // ones.
    const int coins = Global().Resolve<CurrencyService>().HardCurrency();
    for (const auto& c : cases) {
        c.arrange();
        engine::LogCapture log;
        SignIn();
        ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 400)) << c.name;
        Step(60);
        EXPECT_FALSE(Result().IsSuccessShown()) << c.name;
        EXPECT_FALSE(Overlay()) << c.name;
        EXPECT_FALSE(IdlePaused()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(Global().Resolve<ProgressService>().LevelNumber(), 3) << c.name;
        EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), coins) << c.name;
        // The next case signs in again with no sign-out in between, so a failed sync has to leave
        // the player signed out.
        Result()._closeButton->Press();
        Step(40);
    }
}

// In another language every text of both popups is that language's, the cloud side's button too.
TEST_F(LobbyCloudSaveTest, BothPopupsSpeakThePlayersLanguage) {
    Boot();
    Handler().OnLanguagePopupSelectLanguage(Language::French);
    Step(30);
    // Collects the texts in the order the popup's components are found, without empty ones and the
    // two symbols, which are the same in each language. The comparison therefore covers order as
    // well as wording.
    auto shown = [](engine::Component& popup) {
        std::vector<std::string> texts;
        for (auto* t : popup.GetSceneObject().GetComponentsInChildren<engine::ui::Text>())
            if (!t->GetText().empty() && t->GetText() != "✕" && t->GetText() != "☁️") texts.push_back(t->GetText());
        return texts;
    };
    // The popups are opened directly with made-up sides, without a sync. Level 3 with 120 coins
    // has to read "Niv. 3" and "🪙 120". Forget lets the task run on while the test steps frames.
    Handler().ShowSyncConflict({3, 120, std::nullopt}, {12, 777, std::vector<uint8_t>{'{', '}'}}).Forget();
    ASSERT_TRUE(StepUntil([&] { return ConflictShown(); }, 60));
    Step(60);
    EXPECT_EQ(shown(Conflict()), (std::vector<std::string>{"Quelle progression ?", "Garder celle-ci", "Cet appareil\nNiv. 3\n🪙 120",
                                                           "Sur le cloud\nNiv. 12\n🪙 777", "Utiliser le cloud"}));
    Conflict().AnimateHide();
    // The result popup is not closed between the two passes, so the second call replaces the
    // success texts in a popup that is already open, and the 60 frames give the change time to
    // show.
    for (bool success : {true, false}) {
        Handler().ShowSyncResult(success).Forget();
        ASSERT_TRUE(StepUntil([&] { return ResultShown(); }, 60));
        Step(60);
        const std::vector<std::string> expected =
            success ? std::vector<std::string>{"Sauvegarde cloud", "Votre progression a été chargée. Redémarrez le jeu pour l'utiliser.",
                                               "Redémarrer"}
                    : std::vector<std::string>{"Sauvegarde cloud",
                                               "La progression du cloud n'a pas pu être chargée. Votre progression sur cet appareil est conservée.",
                                               "Réessayer"};
        EXPECT_EQ(shown(Result()), expected) << success;
    }
}

}  // namespace
