/*
 * Boots the lobby on an off-screen backend and takes named pictures of the settings window and the
 * windows reached from it. The tests open windows through SettingsHandler, change them by button
 * presses or handler calls, and hand the settled state to ExpectShot. Order matters within a test,
 * since a picture carries on from the switches and language left by the one before.
 */
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/RectTransform.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/Language.h"
#include "lobby/AreYouSurePopup.h"
#include "lobby/LanguageSelectWindow.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "lobby/SettingsHandler.h"
#include "lobby/SettingsWindow.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The settings windows off-screen, as a player sees them in the lobby.
class LobbySettingsPictureTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        // Set before BootTo, so the boot already runs on the off-screen backend.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        BootTo(3);
    }
    SettingsHandler& Handler() { return Lobby()->Resolve<SettingsHandler>(); }
    void Shot(const std::string& name) {
        // Callers press and shoot without stepping, so these 60 steps are what carries their
        // change and its animation into the picture.
        Step(60);
        testsupport::ExpectShot(GetEngine(), dir, name);
    }
};

TEST_F(LobbySettingsPictureTest, TheSettingsWindowOnAndOffInEnglishAndJapanese) {
    Handler().OpenSettings().Forget();
    ASSERT_TRUE(StepUntil([&] { return Root().Settings()->IsOpen(); }, 30));
    SettingsWindow& window = *Root().Settings()->Get();
    Shot("kinloom_settings_en_on.png");
    // One thing changes between neighbouring pictures: both switches go off, then the language
    // changes, then both go back on.
    window.soundToggle->Press();
    window.vibrateToggle->Press();
    Shot("kinloom_settings_en_off.png");
    Handler().OnLanguagePopupSelectLanguage(Language::Japanese);
    Step(60);
    // The boot's fallbacker loads the Japanese face with the language, or the window would draw no glyphs.
    ASSERT_TRUE(engine::FontSet::Current().IsLoaded(engine::FontSet::CjkFaceName(engine::CjkLanguage::Japanese)));
    Shot("kinloom_settings_ja_off.png");
    window.soundToggle->Press();
    window.vibrateToggle->Press();
    Shot("kinloom_settings_ja_on.png");
}

// The player id is one line beside its copy button, pictured with nothing over the window.
TEST_F(LobbySettingsPictureTest, ThePlayerIdStaysOnOneLineBesideItsCopyButton) {
    PastArrivalOffers();
    Handler().OpenSettings().Forget();
    ASSERT_TRUE(StepPastOffersUntil([&] { return Root().Settings()->IsOpen(); }, 60));
    Step(30);
    SettingsWindow& window = *Root().Settings()->Get();
    engine::ui::Text& id = *window.userId;
    SCOPED_TRACE(id.GetText());
    // A short text would fit on one line trivially; over 30 also rules out the 15 characters of
    // "Not initialized".
    ASSERT_GT(id.GetText().size(), 30u) << "the player's id is shown";
    const engine::Vec2 box = id.GetRectTransform()->GetRect().Size();
    // The id is laid out again with its own style and box, so a wrap is counted as lines and not
    // left to the picture.
    const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), id.GetText(), id.GetStyle(), box);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.fits);
    const engine::Rect text = id.GetRectTransform()->GetWorldRect(), copy = window.userIdSave->GetSceneObject().GetRectTransform()->GetWorldRect();
    EXPECT_LE(text.x + text.width, copy.x + 0.5f) << "the id's box runs under its copy button";
    Shot("kinloom_settings_player_id.png");
}

TEST_F(LobbySettingsPictureTest, TheDeletionConfirmation) {
    Handler().OpenSettings().Forget();
    ASSERT_TRUE(StepUntil([&] { return Root().Settings()->IsOpen(); }, 30));
    Step();
    // The press only brings up the confirmation; nothing confirms it, so no account is deleted
    // here.
    Root().Settings()->Get()->deleteAccount->Press();
    Shot("kinloom_settings_delete_account.png");
}

TEST_F(LobbySettingsPictureTest, TheLanguageListAndTheCloudWindows) {
    Handler().OpenSettings().Forget();
    Step(5);
    // French is set before the list opens, so the list is pictured with French as the active
    // language.
    Handler().OnLanguagePopupSelectLanguage(Language::French);
    Handler().OpenLanguageSelectPopup().Forget();
    Shot("kinloom_language_list.png");
    Root().LanguageSelect()->Get()->AnimateHide();
    Handler().OnLanguagePopupSelectLanguage(Language::English);
    // The first save carries no data, the second the two bytes of an empty JSON object.
    Handler().ShowSyncConflict({3, 120, std::nullopt}, {12, 777, std::vector<uint8_t>{'{', '}'}}).Forget();
    Shot("kinloom_sync_conflict.png");
    Root().SyncConflict()->Get()->AnimateHide();
    Handler().ShowSyncResult(true).Forget();
    Shot("kinloom_sync_result_success.png");
    Handler().ShowSyncResult(false).Forget();
    Shot("kinloom_sync_result_failure.png");
}

}  // namespace
