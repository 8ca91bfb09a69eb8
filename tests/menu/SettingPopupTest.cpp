/*
 * Drives the settings popup inside a running game core and checks what a player would see or
 * cause: texts, sprites, alpha, opened pages, stored prefs and pictures. Tests bring the core up,
 * act through buttons, toggles or the core's own handlers, and move time on with Step or StepUntil
 * before they look. Animations, live ops and language changes take frames, so a check placed
 * before its step reads the earlier state. Haptic pulses and test handlers write to one journal,
 * and its order shows which came first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/BundleVersionCode.h"
#include "app/FullLoadingView.h"
#include "app/OfflineMonitor.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/UrlOpener.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "game/manager/RootFixture.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsSystem.h"
#include "lobby/AreYouSurePopup.h"
#include "menu/PlatformLoginButton.h"
#include "menu/SettingPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The game core started with haptics that journal their pulses; the popup's first frame has run.
class SettingPopupTest : public JournalledRootTest {
protected:
    SettingPopup& Ready() { return *StartedWithJournal().SettingPopup(); }
    // A null reference gives an empty string, so a text that was not wired up shows as a failed
    // comparison instead of a crash.
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); }
    static float Alpha(SettingPopup& p) { return p._canvasGroup->GetAlpha(); }
};

// Starts the core by hand and runs a single step, because the placeholder id can be seen only
// until live ops is up.
TEST_F(SettingPopupTest, TheFirstFrameHidesRestoringAndTheConfirmationAndShowsVersionThenTheIdOnceLiveOpsIsUp) {
    auto& gm = Root();
    gm.Initialize();
    Step(1);
    SettingPopup& popup = *gm.SettingPopup();
    // Asserts the count first: with an empty list the loop below would check nothing and still
    // pass.
    ASSERT_EQ(popup._restorePurchaseButtons.size(), 2u);
    // Looks at each button's parent, since that is the object expected to be switched off.
    for (auto& button : popup._restorePurchaseButtons)
        EXPECT_FALSE(button->GetSceneObject().GetTransform().GetParent()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(popup._restoreCompleteGroupGO->IsActiveSelf());
    EXPECT_TRUE(popup._restoreOnlyGroupGO->IsActiveSelf());
    EXPECT_FALSE(popup.areYouSurePopup->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Text(popup.buildVersion), "v" + GetEngine().GetApplication().GetVersion() + "(" + BundleVersionCode::Code() + ")");
    EXPECT_EQ(Text(popup.userId), "Not initialized");
    ASSERT_TRUE(StepUntil([&] { return gm.LiveOpsInitialized(); }));
    // One more frame after live ops reports ready, so that the popup can swap the placeholder for
    // the real id.
    Step(1);
    const std::string id = LiveOpsSystem::Get<DebugService>().GetUserID();
    // Rules out the placeholder, as the comparison below would also hold if the service itself
    // still returned it.
    EXPECT_NE(id, "Not initialized");
    EXPECT_EQ(Text(popup.userId), id);
    // Lays the id out again with the text's own style and box, so the check follows the real
    // widget size: one line, and nothing spilling over.
    const engine::Rect box = popup.userId->GetRectTransform()->GetRect();
    const engine::TextLayout layout =
        engine::LayoutText(engine::FontSet::Current(), id, popup.userId->GetStyle(), {box.width, box.height});
    EXPECT_EQ(layout.lines.size(), 1u) << "the id stays on one line beside its copy button";
    EXPECT_TRUE(layout.fits);
}

TEST_F(SettingPopupTest, OpeningDuringTheHideCompletesItAndShowsWithPrivacyOnlyInTheConsentRegion) {
    auto& popup = Ready();
    auto& content = *popup._contentRectTransform;
    // Both passes use the same popup, so the second also shows that the privacy button comes back
    // after a show that left it hidden.
    for (bool region : {false, true}) {
        SCOPED_TRACE(region ? "in the consent region" : "outside it");
        Behave("ads", {{"consent_region", region}});
        // Puts the restore button in its failed state first; otherwise the idle text expected
        // after the show would prove nothing.
        popup.SetRestoreButtonRestoreFail();
        popup.AnimateShow();
        // Twelve steps are half of the 24 that make up the 0.4 s show, so alpha must still be
        // below 1 while the content has begun to grow.
        Step(12);
        EXPECT_EQ(popup._privacyPolicyButton->GetSceneObject().IsActiveSelf(), region);
        EXPECT_EQ(popup.RestoreText(), "Restore Purchases") << "restore back to idle";
        EXPECT_GT(content.GetLocalScale().x, 0.f);
        EXPECT_LT(Alpha(popup), 1.f);
        Step(12);  // 0.4 s
        EXPECT_FLOAT_EQ(Alpha(popup), 1);
        EXPECT_FLOAT_EQ(content.GetLocalScale().x, 1);
        EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());

        popup.AnimateHide();
        Step(1);
        EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts()) << "input off first";
        // With the single step above this makes 12 steps of hiding, so the next show arrives while
        // the hide is still running.
        Step(11);
        EXPECT_GT(Alpha(popup), 0.f) << "halfway through the hide";
        popup.AnimateShow();
        // No step lies between AnimateShow and these two checks. Alpha and scale must reach zero
        // within the call itself, which gives the show a clean start.
        EXPECT_EQ(Alpha(popup), 0.f) << "the hide is completed at once";
        EXPECT_EQ(content.GetLocalScale().x, 0.f);
        Step(24);
        EXPECT_FLOAT_EQ(Alpha(popup), 1) << "then the show runs in full";
        // Finishes the hide without stepping, so the next pass begins from a hidden popup.
        popup.AnimateHide().Complete();
    }
}

TEST_F(SettingPopupTest, AToggleViewShowsItsSpriteOnTheImageAndTheShadowAndOnOrOff) {
    auto& popup = Ready();
    // One row per toggle: the setter under test and the parts of the view it must change, so sound
    // and vibration go through the same checks.
    struct Case {
        const char* what;
        std::function<void(bool)> set;
        engine::Ref<engine::ui::Image> image, shadow;
        engine::Ref<engine::ui::Text> text;
        engine::Sprite on, off;
    };
    const std::vector<Case> cases{
        {"sound", [&](bool v) { popup.SetSoundToggleActive(v); }, popup._soundImage, popup._soundShadowImage, popup._soundText,
         popup._soundOnSprite, popup._soundOffSprite},
        {"vibration", [&](bool v) { popup.SetVibrateToggleActive(v); }, popup._vibrateImage, popup._vibrateShadowImage,
         popup._vibrateText, popup._vibrateOnSprite, popup._vibrateOffSprite},
    };
    for (const Case& c : cases) {
        // Off comes first because the toggles start on, which makes both passes a real change.
        for (bool on : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (on ? " on" : " off"));
            c.set(on);
            EXPECT_EQ(c.image->GetSprite(), on ? c.on : c.off);
            EXPECT_EQ(c.shadow->GetSprite(), on ? c.on : c.off);
            EXPECT_EQ(Text(c.text), on ? "ON" : "OFF");
        }
    }
}

TEST_F(SettingPopupTest, EachButtonDoesItsPartThenRaisesItsCallback) {
    // The privacy button is shown just in the consent region, so this has to be set before the
    // popup opens.
    Behave("ads", {{"consent_region", true}});
    auto& popup = Ready();
    popup.AnimateShow();
    Step(30);
    auto& urls = engine::UrlOpener::Current();
    auto& ads = sdk::ads::AdMediation::Current();
    auto& offline = OfflineMonitor::Current();
    struct Case {
        const char* what;
        engine::Ref<engine::ui::Button> button;
        // Null for a button that has no callback to check; then only its effect is compared.
        engine::Callback<>* callback;
        std::function<std::string()> did;  // what the press did, read after it
        std::string expected;
    };
    // Guards the empty list, since calling back() on it would be undefined.
    auto lastUrl = [&urls] { return urls.Opened().empty() ? std::string() : urls.Opened().back(); };
    auto consentFlows = [&ads] { return std::to_string(ads.ConsentFlowsShown()); };
    // The rows run in order on one popup and their effects add up. The consent flow row expects a
    // total of 1, so another online privacy press ahead of it would break it. The copy row takes
    // the id shown at the moment this table is built.
    const std::vector<Case> cases{
        {"privacy online: the consent flow", popup._privacyPolicyButton, &popup.PrivacyClickedCallback, consentFlows, "1"},
        {"privacy offline: the privacy page", popup._privacyPolicyButton, &popup.PrivacyClickedCallback, lastUrl,
         "https://kinloom.example/privacy-policy"},
        {"twitter", popup._twitterButton, &popup.TwitterClickedCallback, lastUrl, "https://twitter.com/kinloomgame"},
        {"facebook", popup._facebookButton, &popup.FacebookClickedCallback, lastUrl, "https://www.facebook.com/kinloomgame"},
        {"instagram", popup._instagramButton, &popup.InstagramClickedCallback, lastUrl, "https://www.instagram.com/kinloomgame"},
        {"youtube", popup._youtubeButton, &popup.YoutubeClickedCallback, lastUrl, "https://www.youtube.com/@kinloomgame"},
        {"the publisher's site", popup._orvoButton, &popup.OrvoClickedCallback, lastUrl, "https://kinloom.example/"},
        {"copy: the shown id on the clipboard", popup.userIdSave, nullptr, [] { return engine::Clipboard::Current().GetText(); },
         popup.userId->GetText()},
        {"delete: the confirmation", popup.deleteAccount, nullptr,
         [&] { return std::string(popup.areYouSurePopup->GetSceneObject().IsActiveSelf() ? "shown" : "hidden"); }, "shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's label decides the connection: one containing "offline" runs without it, and
        // the next row sets it back. Rewording a label can therefore change what is tested.
        offline.connectionLost = std::string(c.what).find("offline") != std::string::npos;
        std::string atCallback = "not raised";
        engine::Callback<>::Connection probe;
        // Reads the effect inside the callback. If the callback were raised too early it would
        // record the old value, and if it were not raised at all the text would stay "not raised".
        if (c.callback) probe = c.callback->Add(popup, [&] { atCallback = c.did(); });
        c.button->Press();
        Step(2);
        EXPECT_EQ(c.did(), c.expected);
        if (c.callback) {
            EXPECT_EQ(atCallback, c.expected) << "done before the callback";
        }
        // The handler refers to locals of this pass, so it must be gone before they are.
        probe.Disconnect();
    }
}

TEST_F(SettingPopupTest, TheGameCoresHandlersGiveTheHapticFirstAndVibrationOffGivesOneLast) {
    auto& popup = Ready();
    popup.AnimateShow();
    Step(30);
    auto& gm = Root();
    // Flips the toggle through SetIsOn, so the handlers run as they would for a change made by the
    // player.
    auto press = [&](const engine::Ref<engine::ui::Toggle>& t) { t->SetIsOn(!t->IsOn()); };
    journal.clear();
    // Joins the same journal as the haptics, which makes the order of pulse and flag change
    // visible.
    auto told = gm.SoundFlagChangedCallback.Add(gm, [&](bool) { journal.push_back("sound flag"); });
    press(popup._soundToggle);
    EXPECT_EQ(journal, (std::vector<std::string>{"haptic", "sound flag"}));
    EXPECT_EQ(Text(popup._soundText), "OFF");
    journal.clear();
    press(popup._vibrateToggle);
    EXPECT_EQ(journal, (std::vector<std::string>{"haptic"})) << "the pulse comes while vibration is still on";
    EXPECT_EQ(Text(popup._vibrateText), "OFF");
    journal.clear();
    // Three presses that would each be able to pulse; the journal holds just the sound flag's
    // entry.
    press(popup._soundToggle);
    popup._languageButton->Press();
    popup._closeButton->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"sound flag"})) << "no haptic once vibration is off";
    Step(30);
    EXPECT_EQ(Alpha(popup), 0.f) << "close hides it";
    told.Disconnect();
}

TEST_F(SettingPopupTest, ALanguagePickIsStoredThenActiveAndRefreshesThePopupAndClosingPurgesTheRest) {
    auto& popup = Ready();
    auto& gm = Root();
    auto& languages = *gm.LanguagePopup();
    popup.AnimateShow();
    Step(30);
    popup._languageButton->Press();
    Step(60);
    ASSERT_GT(languages._canvasGroup->GetAlpha(), 0.99f);
    auto selected = [&] {
        // Gives the first item whose selection mark is active, or Unknown when none is marked.
        for (auto& item : languages._languageItems)
            if (item->_selectedImage->GetSceneObject().IsActiveSelf()) return item->GetLanguage();
        return Language::Unknown;
    };
    EXPECT_EQ(selected(), Language::English) << "opens on the active language";
    // The setter changes the view and leaves the stored flag on. The French "on" text expected
    // below thus proves that the refresh reads the flag again, not merely translates the text on
    // show.
    popup.SetSoundToggleActive(false);  // out of step with the stored flag: the refresh puts it right
    for (auto& item : languages._languageItems)
        if (item->GetLanguage() == Language::French) item->ClickedCallback.Invoke(item.Get());
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::French; }));
    Step(2);
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_SelectedLanguage", -1), static_cast<int>(Language::French));
    EXPECT_EQ(popup.LanguageCode(), "FR");
    EXPECT_EQ(Text(popup._soundText), "ACTIVÉ");
    EXPECT_EQ(Text(popup._vibrateText), "ACTIVÉ");
    EXPECT_EQ(popup._activeLanguageImage->GetSprite(), gm.Localizer()->GetLanguageFlag(Language::French));
    // Puts German in the table first, so that its absence after closing is the work of the purge.
    gm.Localizer()->Table().GetOrCreateLangMap(Language::German);
    languages._closeButton->Press();
    EXPECT_FALSE(gm.Localizer()->Table().IsCached(Language::German)) << "closing purges the other languages";
    EXPECT_TRUE(gm.Localizer()->Table().IsCached(Language::French));
}

TEST_F(SettingPopupTest, WithoutAFlagSpriteTheLanguageViewStaysAsItWas) {
    auto& popup = Ready();
    auto& gm = Root();
    const engine::Sprite flag = popup._activeLanguageImage->GetSprite();
    // A language list whose German entry has no flag.
    auto repo = std::make_shared<LanguageRepo>(*gm.Localizer()->_languageRepo);
    std::erase_if(repo->_languagesData, [](const LanguageData& d) { return d.GetLanguage() == Language::German; });
    gm.Localizer()->_languageRepo = repo;
    // Calls the core's handler directly, without going through the language list.
    gm.OnLanguagePopupSelectLanguage(Language::German);
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::German; }));
    Step(2);
    EXPECT_EQ(popup._activeLanguageImage->GetSprite(), flag);
    // German is active by now, yet the code stays "EN": flag and code are both left alone when
    // there is no sprite to show.
    EXPECT_EQ(popup.LanguageCode(), "EN");
}

TEST_F(SettingPopupTest, TheSignInButtonFollowsTheStoredFlagAndItsTapStartsTheSignIn) {
    // Stored before the core starts, because the button takes its first state from this flag.
    engine::Prefs::Current().SetInt("PrefKey_IsCloudSaveLoggedIn", 1);
    auto& popup = Ready();
    auto& gm = Root();
    PlatformLoginButton& button = *popup.PlatformLoginButton();
    EXPECT_TRUE(button._logoutText->IsEnabled()) << "signed in from the stored flag at start";
    EXPECT_FALSE(button._loginText->IsEnabled());
    // The button starts signed in, so each of the three values is a change and both directions are
    // covered.
    for (bool signedIn : {false, true, false}) {
        gm.CloudSaveManager()->SetIsCloudSaveLoggedIn(signedIn);
        EXPECT_EQ(button._logoutText->IsEnabled(), signedIn);
        EXPECT_EQ(button._loginText->IsEnabled(), !signedIn);
    }
    popup.AnimateShow();
    Step(30);
    journal.clear();
    button._button->Press();
    EXPECT_EQ(journal.front(), "haptic");
    EXPECT_TRUE(gm.LoadingView()->IsShown()) << "the sign-in flow runs behind the loading view";
}

TEST_F(SettingPopupTest, ThePopupOffScreenOnAndOffInEnglishAndJapanese) {
    // The backend is swapped before the core starts, and its fixed 720 by 1280 size keeps the
    // pictures comparable.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& popup = Ready();
    auto& gm = Root();
    popup.AnimateShow();
    for (Language language : {Language::English, Language::Japanese}) {
        gm.OnLanguagePopupSelectLanguage(language);
        ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == language; }));
        for (bool on : {true, false}) {
            // Sets the flags on the core, not on the popup, so the text check also covers the way
            // from flag to view.
            gm.SetSoundFlag(on);
            gm.SetVibrateFlag(on);
            // Forty steps are more than the 24 the show needs, so the first picture is taken with
            // the popup fully open.
            Step(40);
            // Gives four names, from old_settings_popup_en_on to old_settings_popup_ja_off, one
            // for each language and state.
            const std::string name = std::string("old_settings_popup_") + (language == Language::English ? "en" : "ja") + (on ? "_on" : "_off");
            SCOPED_TRACE(name);
            EXPECT_EQ(Text(popup._soundText), gm.Localizer()->GetById(on ? "general.on_caps" : "general.off_caps", ""));
            testsupport::ExpectShot(GetEngine(), dir, name + ".png");
        }
    }
}

}  // namespace
