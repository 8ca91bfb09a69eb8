/*
 * Drives the lobby's settings through real button presses and checks what they leave behind:
 * stored flags, texts, clipboard, opened links, cached language tables and, after an account
 * deletion, the files and the next start. The fixture boots the lobby with a scripted store, and
 * its helpers open a window or switch language and step until the result can be read. Many checks
 * depend on when they run, with no step between an action and its check where the effect must be
 * immediate, or a single step where it is due one frame later.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/OfflineMonitor.h"
#include "app/SettingsService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Prefs.h"
#include "engine/UrlOpener.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/AreYouSurePopup.h"
#include "lobby/LanguageSelectWindow.h"
#include "lobby/SettingsHandler.h"
#include "lobby/SettingsWindow.h"
#include "platform/SettingsLinks.h"
#include "sdk/ads/AdMediation.h"
#include "app/CurrencyService.h"
#include "app/ProgressService.h"
#include "engine/DataFolder.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "lobby/AddressableUI.h"
#include "platform/CloudSaveService.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/store/PurchaseStore.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

using engine::Ref;

class LobbySettingsTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        // One purchase the store answers and leaves pending in its log (read when the store is made).
        Behave("store", {{"leave_pending", true}, {"purchase", {{"script", {"buy"}}}}});
        BootTo(3);
    }
    SettingsHandler& Handler() { return Lobby()->Resolve<SettingsHandler>(); }
    LocalizerService& Localizer() { return Global().Resolve<LocalizerService>(); }
    // May be called again after a close. The wait is an EXPECT because gtest's ASSERT macros
    // return without a value and so cannot stand in a function that returns a reference.
    SettingsWindow& Open() {
        Handler().OpenSettings().Forget();
        EXPECT_TRUE(StepUntil([&] { return Root().Settings()->IsOpen(); }, 30));
        Step();
        return *Root().Settings()->Get();
    }
    LanguageSelectWindow& OpenLanguages() {
        Handler().OpenLanguageSelectPopup().Forget();
        EXPECT_TRUE(StepUntil([&] { return Root().LanguageSelect()->IsOpen(); }, 30));
        Step(60);
        return *Root().LanguageSelect()->Get();
    }
    // Goes straight to the handler's entry for a chosen language, so the language list need not be
    // open.
    void Choose(Language language) {
        Handler().OnLanguagePopupSelectLanguage(language);
        Step(30);
    }
    // A missing button counts as not shown, and so does one whose parent is inactive.
    static bool Shown(const Ref<engine::ui::Button>& b) { return b && b->GetSceneObject().IsActiveInHierarchy(); }
    // Counts the light pulses recorded so far, not since the last call; callers take a count
    // before and compare the difference.
    int LightPulses() {
        int n = 0;
        for (auto kind : engine::Haptics::Current().Pulses()) n += kind == engine::HapticKind::Light;
        return n;
    }
    // Reads the file on disk, so a value that was set but not saved is not found here.
    std::string SavedPrefs() { return testsupport::ReadFile(engine::Prefs::Current().File()); }
    // The newer start has handed over: the gameplay scene of level 1 or the lobby is up.
    bool loadedAgain() {
        auto& loader = Global().Resolve<SceneLoader>();
        return loader.GameScene() || loader.LobbyScene();
    }
};

// Each switch flips its flag, which is stored and saved, and its view follows through the flag signal; the
// light pulse after a flip is felt only when vibration is on after it.
TEST_F(LobbySettingsTest, TheSwitchesStoreTheirFlagsAndTheViewFollows) {
    SettingsWindow& window = Open();
    // Pointers to members let one loop run the same checks on both switches of the window.
    struct Case {
        const char* key;
        Ref<engine::ui::Button> SettingsWindow::*button;
        Ref<engine::ui::Text> SettingsWindow::*text;
        Ref<engine::ui::Image> SettingsWindow::*image;
        engine::Sprite SettingsWindow::*offSprite;
        int pulses;  // light pulses felt by the flip
    };
    // The order decides the pulses: sound is flipped while vibration is still on and gives 1, then
    // vibration goes off and gives 0. The other way round, the sound flip would give 0 as well.
    const std::vector<Case> cases{
        {"PrefKey_SoundFlag", &SettingsWindow::soundToggle, &SettingsWindow::soundText, &SettingsWindow::soundImage,
         &SettingsWindow::soundOffSprite, 1},
        {"PrefKey_VibrateFlag", &SettingsWindow::vibrateToggle, &SettingsWindow::vibrateText, &SettingsWindow::vibrateImage,
         &SettingsWindow::vibrateOffSprite, 0},
    };
    for (const auto& c : cases) {
        const int before = LightPulses();
        (window.*c.button)->Press();
        Step();
        // The default of 1 stands for on, so a key that was never stored would read 1 and fail.
        EXPECT_EQ(engine::Prefs::Current().GetInt(c.key, 1), 0) << c.key;
        EXPECT_NE(SavedPrefs().find(std::string("\"") + c.key + "\": 0"), std::string::npos) << c.key << " saved";
        EXPECT_EQ((window.*c.text)->GetText(), "OFF") << c.key;
        EXPECT_EQ((window.*c.image)->GetSprite(), window.*c.offSprite) << c.key;
        EXPECT_EQ(LightPulses() - before, c.pulses) << c.key;
    }
    // Sound is still off from the loop and stays off to the end, which is why the French text
    // below is the one for off.
    EXPECT_EQ(engine::Audio::Current().MasterVolume(), 0);
    const int before = LightPulses();
    window.vibrateToggle->Press();
    Step();
    EXPECT_EQ(LightPulses() - before, 1) << "felt once vibration is back on";
    EXPECT_EQ(window.vibrateText->GetText(), "ON");

    // A language change re-translates the switches' texts without any switch pressed since.
    Choose(Language::French);
    EXPECT_EQ(window.soundText->GetText(), "DÉSACTIVÉ");
    EXPECT_EQ(window.vibrateText->GetText(), "ACTIVÉ");
}

// The restored state is walked through idle, failed and restoring; each language change must
// translate the state now shown and not fall back to the idle text.
TEST_F(LobbySettingsTest, RestoreEndsFailedAndALanguageChangeTranslatesTheStateShown) {
    SettingsWindow& window = Open();
    EXPECT_EQ(window.restorePurchaseText->GetText(), "Restore Purchases");
    window.restoreButton->Press();
    Step();
    EXPECT_EQ(window.restorePurchaseText->GetText(), "Restore Failed....");
    EXPECT_TRUE(window.restoreButton->IsInteractable());
    Choose(Language::French);
    EXPECT_EQ(window.restorePurchaseText->GetText(), "Échec de la restauration...");
    // Set by hand, because the pressed restore has already ended after one step and its running
    // state could not be looked at.
    window.SetRestoreButtonRestoring();
    EXPECT_FALSE(window.restoreButton->IsInteractable());
    Choose(Language::German);
    EXPECT_EQ(window.restorePurchaseText->GetText(), "Wird wiederhergestellt...");
}

TEST_F(LobbySettingsTest, ATapInTheLanguageListStoresTheChoiceBeforeTheSwitchAndClosingPurges) {
    Open();
    LanguageSelectWindow& list = OpenLanguages();
    // Filled from inside the signal, so it holds what was stored at that moment. One entry of
    // French proves both that the signal came once and that the choice was stored first; a late
    // store would leave another value, or -1 for no key.
    std::vector<int> storedAtSwitch;
    auto sub = bus().Subscribe<ActiveLanguageChangedSignal>([&](const ActiveLanguageChangedSignal&) {
        storedAtSwitch.push_back(engine::Prefs::Current().GetInt(LocalizerService::_prefKeySelectedLanguage, -1));
    });
    LanguageItem* french = nullptr;
    // The item is looked up by its language, so the test does not depend on the order of the list.
    for (const auto& item : list._languageItems)
        if (item->GetLanguage() == Language::French) french = item.Get();
    ASSERT_NE(french, nullptr);
    french->_button->Press();
    Step(30);
    EXPECT_EQ(storedAtSwitch, std::vector<int>{static_cast<int>(Language::French)});
    // Checks the other items too: a mark left on English would fail as much as one missing on
    // French.
    for (const auto& item : list._languageItems)
        EXPECT_EQ(item->_selectedImage->GetSceneObject().IsActiveSelf(), item->GetLanguage() == Language::French);
    EXPECT_TRUE(Root().LanguageSelect()->IsOpen()) << "the list stays open";
    EXPECT_EQ(Localizer().ActiveLanguage(), Language::French);
    // The previous table is kept while the list is open; only the close below drops it.
    EXPECT_TRUE(Localizer().Table().IsCached(Language::English));

    // The purge must spare the active language: French stays cached, English goes.
    list._closeButton->Press();
    Step(40);
    EXPECT_TRUE(Localizer().Table().IsCached(Language::French));
    EXPECT_FALSE(Localizer().Table().IsCached(Language::English));
}

TEST_F(LobbySettingsTest, TheWindowShowsVersionAndIdAndOpensItsLinksAndPrivacy) {
    SettingsWindow& window = Open();
    EXPECT_FALSE(window.signInGO->IsActiveInHierarchy());
    // The version is framed as "v", the number, then "(1)": 2.5 would read v2.5(1).
    EXPECT_EQ(window.buildVersion->GetText(), "v" + GetEngine().GetApplication().GetVersion() + "(1)");
    const std::string id = window.userId->GetText();
    EXPECT_NE(id, SettingsWindowBase::kNotInitialized) << "the live-ops service is up in the lobby";
    window.userIdSave->Press();
    EXPECT_EQ(engine::Clipboard::Current().GetText(), id);

    EXPECT_FALSE(Shown(window.privacyPolicyButton)) << "outside the consent region";
    // What is hidden leaves no gap: the links stand right under the last button shown.
    auto gapAbove = [&](const Ref<engine::ui::Button>& button) {
        const engine::Rect above = button->GetSceneObject().GetRectTransform()->GetWorldRect();
        const engine::Rect links = window.twitterButton->GetSceneObject().GetRectTransform()->GetWorldRect();
        // Takes the nearer pair of edges, so the result holds whichever way y grows. With the
        // button at 100 to 150 and the links at 160 to 200, the distances are 100 and 10, and the
        // gap is 10.
        return std::min(std::abs(above.yMin() - links.yMax()), std::abs(links.yMin() - above.yMax()));
    };
    EXPECT_LE(gapAbove(window.restoreButton), 20.f);
    // ...and the card closes up below them, with the delete button clear of the links.
    auto gapBelowLinks = [&] {
        const engine::Rect links = window.twitterButton->GetSceneObject().GetRectTransform()->GetWorldRect();
        const engine::Rect del = window.deleteAccount->GetSceneObject().GetRectTransform()->GetWorldRect();
        return std::min(std::abs(del.yMin() - links.yMax()), std::abs(links.yMin() - del.yMax()));
    };
    // The lower bound keeps the delete button away from the links; the upper one fails if the card
    // keeps the room of hidden buttons.
    EXPECT_GE(gapBelowLinks(), 40.f);
    EXPECT_LE(gapBelowLinks(), 100.f);
    // The region changes while the window is up, so it is closed and opened again for the privacy
    // button to appear.
    Behave("ads", {{"consent_region", true}});
    window.closeButton->Press();
    Step();
    EXPECT_FALSE(window.GetSceneObject().IsActiveSelf());
    // The result is not taken: the checks below go on with the first reference, relying on the
    // same window being shown again.
    Open();
    ASSERT_TRUE(Shown(window.privacyPolicyButton));
    Step();
    EXPECT_LE(gapAbove(window.privacyPolicyButton), 20.f);
    EXPECT_GE(gapBelowLinks(), 40.f);
    EXPECT_LE(gapBelowLinks(), 100.f);

    // Held by reference, so the links opened further down show up in it.
    const auto& opened = engine::UrlOpener::Current().Opened();
    auto& mediation = sdk::ads::AdMediation::Current();
    // Counted before the first privacy press, so the 7 below is two privacy presses and five
    // links.
    int pulses = LightPulses();
    window.privacyPolicyButton->Press();
    // With a connection, the privacy entry shows the consent flow and opens no page; once the
    // connection is lost, it opens the policy page instead.
    EXPECT_EQ(mediation.ConsentFlowsShown(), 1);
    EXPECT_TRUE(opened.empty());
    OfflineMonitor::Current().connectionLost = true;
    window.privacyPolicyButton->Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://kinloom.example/privacy-policy"});
    for (auto button : {&SettingsWindow::twitterButton, &SettingsWindow::facebookButton, &SettingsWindow::instagramButton,
                        &SettingsWindow::youtubeButton, &SettingsWindow::orvoButton})
        (window.*button)->Press();
    // One privacy page and five links; the online privacy press added none.
    EXPECT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened.back(), "https://kinloom.example/");
    EXPECT_EQ(LightPulses() - pulses, 7) << "every link and the privacy entry end with the light pulse";
}

// A window made before the live-ops service is up shows "Not initialized", then the id once it reports.
TEST_F(LobbySettingsTest, TheUserIdFollowsWhenTheLiveOpsServiceReportsLater) {
    auto& liveOps = LiveOpsSystem::Get<LiveOpsService>();
    // The lobby's boot has already brought the service up, so it is marked as not ready before the
    // window is made.
    liveOps.IsInitialized = false;
    SettingsWindow& window = Open();
    EXPECT_EQ(window.userId->GetText(), SettingsWindowBase::kNotInitialized);
    // The flag goes up before the event, so a listener that looks at it finds the service ready.
    // No step follows, so the id must be written during Invoke itself.
    liveOps.IsInitialized = true;
    liveOps.OnLiveOpsInitialized.Invoke();
    EXPECT_EQ(window.userId->GetText(), sdk::liveops::ConfigService::Instance().UserId());
    EXPECT_NE(window.userId->GetText(), SettingsWindowBase::kNotInitialized);
}

// The level's window made after a switch was flipped shows the flags at once; a language without a flag
// leaves the language view as it was.
TEST_F(LobbySettingsTest, AWindowMadeLaterShowsTheCurrentStatesAtOnce) {
    // Flipped before the second window exists, so that window cannot have heard the flag signal
    // and must read the state itself.
    Open().soundToggle->Press();
    Step();
    AddressableUI<IngameSettingsWindow> handle(IngameSettingsWindow::Key, &Root().GetSceneObject(), Lobby());
    engine::Task<Ref<IngameSettingsWindow>> made = handle.GetAsync();
    ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
    IngameSettingsWindow& later = *made.Result();
    // The test activates the loaded window itself before reading its texts.
    later.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(later.soundText->GetText(), "OFF");
    EXPECT_EQ(later.vibrateText->GetText(), "ON");

    // A marker no language would write: if it is still there after SetUp runs again, the language
    // view was left alone.
    later.SetActiveLanguageView(engine::Sprite::Emoji("🏳️"), "XX");
    Localizer().SetActiveLanguageValue(Language::Afrikaans);
    later.SetUp();
    Step(2);
    EXPECT_EQ(later.activeLanguageText->GetText(), "XX");
}

// After play, a claim and a sign-in, the deletion leaves no record, no preference and no logged-in flag,
// quits one frame later, and the next start is a first start.
TEST_F(LobbySettingsTest, DeletingTheAccountMakesTheNextStartAFirstStart) {
    // Read before the 400 coins are added, as the balance the next start must come back to.
    const int startCoins = Global().Resolve<CurrencyService>().HardCurrency();
    Global().Resolve<ProgressService>().SetLevelNumber(6, true);
    Global().Resolve<CurrencyService>().AddHardCurrency(400, true);
    PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().RecordWin("story_1", 3);
    PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>();
    Global().Resolve<CloudSaveService>().SetIsCloudSaveLoggedIn(true);
    engine::Prefs::Current().Save();
    const auto folder = engine::DataFolder::Path();
    // Without this file on disk, finding no .dat after the deletion would prove nothing; the
    // ledger is checked for the purchase below for the same reason.
    ASSERT_TRUE(std::filesystem::exists(folder / "Story.dat"));
    // A coin pack left in the store's log would be paid again at every start; the live-ops profile keeps
    // the level it was told.
    sdk::store::PurchaseStore::Current().InitiatePurchase("kinloom.coins_small");
    // Gives the store time to answer the one purchase scripted in SetUp and write it to its log.
    Step(3);
    const auto ledger = folder / sdk::store::PurchaseStore::kFolder / sdk::store::PurchaseStore::kOwnedFile;
    ASSERT_NE(testsupport::ReadFile(ledger).find("kinloom.coins_small"), std::string::npos);
    auto& liveOps = sdk::liveops::ConfigService::Instance();
    ASSERT_TRUE(liveOps.IsInitialized() && liveOps.System());
    // Level 6 makes the reset visible: the profile must read 0 after the deletion and 1 after the
    // new start.
    liveOps.System()->SetLevel(6);

    SettingsWindow& window = Open();
    window.deleteAccount->Press();
    Step();
    ASSERT_TRUE(window.areYouSurePopup->GetSceneObject().IsActiveInHierarchy());
    window.areYouSurePopup->deleteButton->Press();
    // Runs with no step after the press, so the records must be gone by the time Press returns.
    // Only the folder's own entries are looked at, not its subfolders.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".dat") << e.path();
    EXPECT_FALSE(engine::Prefs::Current().HasKey("PrefKey_IsCloudSaveLoggedIn"));
    EXPECT_FALSE(engine::Prefs::Current().HasKey("PrefKey_LevelLinear"));
    EXPECT_EQ(testsupport::ReadFile(ledger).find("kinloom.coins_small"), std::string::npos) << "the log is cleared";
    // A missing system yields -1, so it cannot pass for a profile reset to level 0.
    EXPECT_EQ(liveOps.System() ? liveOps.System()->Level() : -1, 0) << "the live-ops profile starts over";
    // The quit must not come in the same frame as the deletion; the single step below is the one
    // that brings it.
    EXPECT_FALSE(GetEngine().GetApplication().IsQuitRequested());
    Step();
    EXPECT_TRUE(GetEngine().GetApplication().IsQuitRequested());
    // Whatever the last frame set would be written by the quit.
    EXPECT_FALSE(engine::Prefs::Current().HasUnsavedChanges());

    Restart();
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
    // The scope is tested first because loadedAgain resolves from it, and early in the boot there
    // may be none.
    ASSERT_TRUE(StepUntil([&] { return GlobalLifetimeScope::Current() && loadedAgain(); }, 900));
    EXPECT_EQ(Global().Resolve<ProgressService>().LevelNumber(), 1);
    EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), startCoins);
    EXPECT_FALSE(Global().Resolve<CloudSaveService>().IsLoggedIn());
    // Fetched again after the restart, and waited for separately, since a loaded scene does not
    // mean the live-ops service is up.
    auto& liveOpsAgain = sdk::liveops::ConfigService::Instance();
    ASSERT_TRUE(StepUntil([&] { return liveOpsAgain.IsInitialized() && liveOpsAgain.System(); }, 300));
    // A 0 here would mean the new start never reported its level, a 6 that the old profile
    // survived.
    EXPECT_EQ(liveOpsAgain.System()->Level(), 1) << "told level 1 by the new start, not the 6 of before";
    EXPECT_TRUE(liveOpsAgain.System()->IsNewUser());
}

}  // namespace
