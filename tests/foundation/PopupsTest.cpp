/*
 * Builds the popups on a canvas, steps the engine through their animations, and checks what a
 * player would see and be able to press. Text comes from either of two localisers, the old one set
 * as game core or the new service, so a test that needs translated text starts one before building
 * its popup. State is read straight from the popups' own members after enough steps for the tween
 * to end. The last two tests render offscreen and sample pixels from a screenshot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "PopupShots.h"
#include "app/RuntimeData.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/ui/InfoPopup.h"

using engine::ui::FindInView;
using kinloom::Language;

namespace {

// Waits are written as fractions of this, so Step(kFps / 2) is 30 steps. A show or hide animation
// that grows longer than its wait breaks the exact checks after it.
constexpr int kFps = 60;

// Popups on an overlay canvas, with the shipped table and languages.
class PopupsTest : public LocalizationTest {
protected:
    // The system language is pinned to English, because the expected texts would otherwise depend
    // on the machine that runs the tests.
    void SetUp() override {
        kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The service goes first, so that its destructor runs while the rest of the fixture still
    // stands.
    void TearDown() override {
        service.reset();
        LocalizationTest::TearDown();
    }
    // The old generation's game core with its localiser over the shipped languages.
    kinloom::Localizer& OldGeneration() {
        kinloom::RuntimeData::SetRedesign(false);
        auto& localizer = Create("GameManager").AddComponent<kinloom::Localizer>();
        // The repo and the game core are both set before Initialize, so that the localiser starts
        // with the shipped languages. It gets its own copy of the repo, apart from the one the
        // tests compare with.
        localizer._languageRepo = std::make_shared<kinloom::LanguageRepo>(repo);
        kinloom::Localizer::SetGameCore(&localizer);
        localizer.Initialize();
        Step(2);
        return localizer;
    }
    kinloom::LocalizerService& NewGeneration() {
        kinloom::RuntimeData::SetRedesign(true);
        // The fixture owns the service, so the returned reference holds until TearDown or until
        // another call replaces it.
        service = std::make_unique<kinloom::LocalizerService>(nullptr, nullptr);
        service->Initialize();
        Step(2);
        return *service;
    }
    static float Alpha(kinloom::FadePopup& p) { return p._canvasGroup->GetAlpha(); }
    // Alpha and scale are compared with exactly 1, so a popup counts as shown only when its tween
    // has finished, not when it is close. It must also accept presses and block those meant for
    // what lies behind.
    static bool Shown(kinloom::FadePopup& p) {
        return p.GetSceneObject().IsActiveInHierarchy() && Alpha(p) == 1 && p._canvasGroup->GetInteractable() &&
               p._canvasGroup->GetBlocksRaycasts() && p._contentRectTransform->GetLocalScale().x == 1;
    }
    // The pixel positions in the drawing tests are chosen for this 720 by 1280 size; row 640, for
    // one, is halfway down.
    void UseOffscreen() { GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280})); }
    // Something to dim behind the popups in the pictures.
    void Backdrop() {
        // The gradient is kept light on purpose: its red runs from 143 to 251, so a sampled red
        // under 120 can only mean that something dark lies over it.
        engine::ui::ViewBuilder(*canvas)
            .Panel("Lobby", engine::Sprite::Shape("shape/gradient?from=#8FD3F4&to=#FBE3C2"))
            .Stretch()
            .Text("Level", "Level 12", 72)
            .Top(160, 200)
            .End();
    }

    kinloom::LanguageRepo repo = kinloom::LanguageRepo::FromConfig();
    engine::SceneObject* canvas = nullptr;
    std::unique_ptr<kinloom::LocalizerService> service;
};

TEST_F(PopupsTest, AnInfoPopupPopsInAndItsButtonHidesIt) {
    OldGeneration();
    auto& popup = kinloom::InfoPopup::Build(*canvas, "ad_info.no_video", "general.ok_caps");
    // Before the first show a popup is transparent, scaled to nothing and lets presses through, so
    // building it early does not disturb the screen below.
    EXPECT_EQ(Alpha(popup), 0);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(popup._contentRectTransform->GetLocalScale(), (engine::Vec3{0, 0, 0}));
    popup.AnimateShow();
    Step(kFps / 2);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(popup._contentText->GetText(), "No video is ready right now. Please try again later.");
    EXPECT_EQ(popup._buttonText->GetText(), "OK");
    popup._button->Press();
    // The press starts an animated hide, so right after it the tween is running and the popup is
    // not yet gone.
    EXPECT_TRUE(popup._showHideTween.IsActive());
    Step(kFps / 2);
    EXPECT_EQ(Alpha(popup), 0);
    EXPECT_FALSE(popup._canvasGroup->GetInteractable());
    EXPECT_TRUE(popup.GetSceneObject().IsActiveSelf()) << "the old popup stays active when hidden";
}

TEST_F(PopupsTest, ShowingTheAdInfoWindowRightAfterHidingItLeavesItShown) {
    NewGeneration();
    auto& window = kinloom::AdInfoWindow::Build(*canvas, "ad_info.no_video", "general.ok_caps");
    window.AnimateShow();
    Step(kFps / 2);
    ASSERT_TRUE(Shown(window));
    // No step passes between the two calls. A finished hide switches the window off, so the show
    // has to cancel it, or the window would vanish during the wait that follows.
    window.AnimateHide();
    window.AnimateShow();
    Step(kFps / 2);
    EXPECT_TRUE(Shown(window));
    window.AnimateHide();
    Step(kFps / 2);
    EXPECT_FALSE(window.GetSceneObject().IsActiveSelf()) << "hidden, the window is switched off";
    // Hiding a window that is already off must leave it off.
    window.ImmediateHide();
    EXPECT_FALSE(window.GetSceneObject().IsActiveSelf());
}

TEST_F(PopupsTest, TheAdInfoWindowLocalisesWithItsLocaliserWhenEnabled) {
    auto& s = NewGeneration();
    auto& window = kinloom::AdInfoWindow::Build(*canvas, "ad_info.no_video", "general.ok_caps");
    // Set by hand after Build. The test never calls Localize itself, so the German text has to be
    // fetched when the window is shown.
    window.localizer = &s;
    s.SetActiveLanguage(Language::German);
    Step(2);
    window.AnimateShow();
    Step(kFps / 2);
    EXPECT_EQ(window._contentText->GetText(), "Gerade ist kein Video bereit. Bitte versuche es später erneut.");
    EXPECT_EQ(window._buttonText->GetText(), "ALLES KLAR");
}

TEST_F(PopupsTest, TheLanguagePopupListsTheSupportedLanguagesByTheirOwnNames) {
    auto& popup = kinloom::LanguagePopup::Build(*canvas, repo);
    // An assertion that stops the test, because the loop below uses one index for both lists.
    ASSERT_EQ(popup._languageItems.size(), repo.LanguagesData().size());
    // Without a lower bound, an empty repo would skip the loop and pass.
    ASSERT_GE(repo.LanguagesData().size(), 15u);
    for (size_t i = 0; i < repo.LanguagesData().size(); ++i) {
        const auto& data = repo.LanguagesData()[i];
        auto& row = popup._languageItems[i]->GetSceneObject();
        EXPECT_EQ(popup._languageItems[i]->GetLanguage(), data.GetLanguage());
        auto* name = FindInView<engine::ui::Text>(row, "Name");
        EXPECT_EQ(name->GetText(), data.Name());
        // The names are drawn in their own scripts whatever language is active, so the current
        // fonts must cover all of them at once, such as 日本語 beside Deutsch.
        EXPECT_TRUE(engine::MissingGlyphs(engine::FontSet::Current(), name->GetText(), name->GetStyle()).empty())
            << data.Name() << " is written whatever language is shown";
    }
    // Rows are named by language code, so "fr/Name" finds the text inside the French row.
    auto name = [&](const char* code) { return FindInView<engine::ui::Text>(popup.GetSceneObject(), std::string(code) + "/Name")->GetText(); };
    EXPECT_EQ(name("fr"), "Français");
    EXPECT_EQ(name("de"), "Deutsch");
    EXPECT_EQ(name("ja"), "日本語");
}

TEST_F(PopupsTest, TheLanguagePopupReportsEveryTapAndItsClose) {
    auto& popup = kinloom::LanguagePopup::Build(*canvas, repo);
    std::vector<Language> picked;
    int closed = 0;
    // The popup is passed as the owner of both callbacks, and picks are kept in a list so that
    // repeated reports can be counted.
    popup.LanguageSelectedCallback.Add(popup, [&](Language l) { picked.push_back(l); });
    popup.CloseCallback.Add(popup, [&] { ++closed; });
    popup.AnimateShow(Language::English);
    Step(kFps);
    auto item = [&](Language l) -> kinloom::LanguageItem& {
        for (auto& i : popup._languageItems)
            if (i->GetLanguage() == l) return *i;
        throw std::runtime_error("no item");
    };
    // Collects every marked row instead of stopping at the first, so two marks at once would show
    // up as a longer list.
    auto marked = [&] {
        std::vector<Language> on;
        for (auto& i : popup._languageItems)
            if (i->_selectedImage->GetSceneObject().IsActiveSelf()) on.push_back(i->GetLanguage());
        return on;
    };
    EXPECT_EQ(marked(), std::vector<Language>{Language::English});
    EXPECT_NEAR(popup._popupRectTransform->GetAnchoredPosition().y, popup._popupToPos.y, 0.01f);
    item(Language::French)._button->Press();
    item(Language::French)._button->Press();  // tapping the marked one reports it again
    EXPECT_EQ(picked, (std::vector<Language>{Language::French, Language::French}));
    EXPECT_EQ(marked(), std::vector<Language>{Language::French});
    popup._closeButton->Press();
    EXPECT_EQ(closed, 1);
    Step();
    // One step after the close the popup already refuses input, though its fade is checked only
    // after a further second. This keeps a second tap from landing on a popup that is leaving.
    EXPECT_FALSE(popup._canvasGroup->GetInteractable());
    Step(kFps);
    EXPECT_EQ(popup._canvasGroup->GetAlpha(), 0);
    // French is still marked from before. A language without a row must clear that mark, not leave
    // it standing.
    popup.AnimateShow(Language::Dutch);  // no item has it
    EXPECT_TRUE(marked().empty());
}

TEST_F(PopupsTest, APickChangesTheLanguageOfEveryShownText) {
    auto& localizer = OldGeneration();
    auto& info = kinloom::InfoPopup::Build(*canvas, "ad_info.no_video", "general.ok_caps");
    auto& popup = kinloom::LanguagePopup::Build(*canvas, repo);
    // As the game core wires the chooser: store and activate the pick, and show every view in it.
    popup.LanguageSelectedCallback.Add(localizer, [&](Language l) {
        // The selected and the active language are separate values, so a pick has to set both; the
        // checks below read each of them.
        localizer.SetSelectedLanguage(l);
        localizer.SetActiveLanguage(l);
    });
    // Shown texts do not follow the language by themselves here: this callback has to call
    // Localize on each popup.
    localizer.ActiveLanguageChangedCallback.Add(popup, [&](Language) {
        popup.Localize();
        info.Localize();
    });
    info.AnimateShow();
    popup.AnimateShow(localizer.ActiveLanguage());
    Step(kFps);
    auto* title = FindInView<engine::ui::Text>(popup.GetSceneObject(), "Title");
    EXPECT_EQ(title->GetText(), "Language");
    FindInView<engine::ui::Button>(popup.GetSceneObject(), "de")->Press();
    // The change is given a few steps to arrive before the texts are read.
    Step(3);
    EXPECT_EQ(localizer.ActiveLanguage(), Language::German);
    EXPECT_EQ(localizer.SelectedLanguage(), Language::German);
    EXPECT_EQ(title->GetText(), "Sprache");
    EXPECT_EQ(info._contentText->GetText(), "Gerade ist kein Video bereit. Bitte versuche es später erneut.");
    EXPECT_EQ(info._buttonText->GetText(), "ALLES KLAR");
}

TEST_F(PopupsTest, TheInfoPopupIsDrawnAsACardOverADimmedScreen) {
    UseOffscreen();
    OldGeneration();
    Backdrop();
    auto& popup = kinloom::InfoPopup::Build(*canvas, "ad_info.no_video", "general.ok_caps");
    popup.AnimateShow();
    Step(kFps);
    auto shot = popuptest::Shot(GetEngine(), data, "info_popup.png");
    // Stops here when the screenshot could not be saved or loaded, since the pixel reads below
    // would go through a null surface.
    ASSERT_TRUE(shot);
    auto card = popuptest::Pixel(shot.get(), 140, 450);
    // This corner lies outside the card, where the backdrop's red would be at least 143 without
    // the dimming.
    auto dimmed = popuptest::Pixel(shot.get(), 20, 20);
    EXPECT_GT(card.r, 230) << "the cream card";
    EXPECT_LT(dimmed.r, 120) << "the screen behind is dimmed";
    // The helper counts colour changes along the row plus one, so flat bands of screen, card and
    // screen already give 3. Going past 4 takes something drawn on the card.
    EXPECT_GT(popuptest::ColoursInRow(shot.get(), 640), 4) << "the message's glyphs";
}

TEST_F(PopupsTest, TheLanguagePopupIsDrawnWithEveryLanguage) {
    UseOffscreen();
    OldGeneration();
    Backdrop();
    auto& popup = kinloom::LanguagePopup::Build(*canvas, repo);
    popup.AnimateShow(Language::English);
    Step(kFps);
    auto shot = popuptest::Shot(GetEngine(), data, "language_popup.png");
    ASSERT_TRUE(shot);
    EXPECT_LT(popuptest::Pixel(shot.get(), 10, 10).r, 120) << "the screen behind is dimmed";
    // The bound is higher than for the info popup, because this row crosses two language entries
    // and not one message.
    EXPECT_GT(popuptest::ColoursInRow(shot.get(), 640), 6) << "a row of two languages across the card";
}

}  // namespace
