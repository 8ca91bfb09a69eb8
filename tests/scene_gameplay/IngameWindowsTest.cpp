/*
 * Makes the windows shown during a level (skin and story offers, booster purchase and unlock,
 * settings) and checks their timing, buttons, texts and callbacks. The fixture loads the test
 * boot's global scope, opens a child scope and a canvas, and Make loads a window into them by its
 * key. A test then sets the window up, shows it and runs frames, by count with Step or by engine
 * time with RunTo, before it reads the result. The child scope is ended before the engine is torn
 * down.
 */
#include <gtest/gtest.h>

#include <string>

#include "../app/TestScenes.h"
#include "app/PowerUpConfig.h"
#include "app/SettingsService.h"
#include "engine/Clipboard.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/AddressableUI.h"
#include "scene_gameplay/BoosterPurchaseWindow.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "scene_gameplay/SkinOfferWindow.h"
#include "scene_gameplay/StoryOfferWindow.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;
using engine::Ref;
using engine::SceneObject;

// The show animations scale a button up from nothing, so 0 means it has not begun to appear and 1
// that it is fully in.
float ScaleOf(const Ref<engine::ui::Button>& button) { return button->GetSceneObject().GetTransform().GetLocalScale().x; }
// Looks at the parents too, so a button counts as shown only while its window is active. Ask after
// the window has been shown.
bool Shown(const Ref<engine::ui::Button>& button) { return button->GetSceneObject().IsActiveInHierarchy(); }

// The windows of a level as their registry makes them: from their keys, through a scope under the run's
// global one, hidden until shown.
class IngameWindowsTest : public testsupport::GameEngineFixture {
protected:
    IngameWindowsTest() {
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        // A child of the global scope, so the windows can reach the services registered there
        // while their scope can end on its own.
        scope = std::make_unique<engine::di::LifetimeScope>("Windows", global);
        canvas = &SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    template <class T>
    T& Make(const char* key) {
        // Handles of different window types share one list through their base class and are kept
        // for the whole test. The cast back below is sound because the entry was pushed with that
        // very type.
        handles.push_back(std::make_unique<AddressableUI<T>>(key, canvas, scope.get()));
        auto* handle = static_cast<AddressableUI<T>*>(handles.back().get());
        engine::Task<Ref<T>> made = handle->GetAsync();
        EXPECT_TRUE(StepUntil([&] { return made.IsDone(); }, 10)) << key;
        Ref<T> window = made.Result();
        EXPECT_TRUE(window) << key;
        return *window;
    }
    // Runs frames until `seconds` of engine time have passed since `start`.
    void RunTo(double start, double seconds) {
        // Measured from a fixed start, so several calls in a row do not add up their overshoot.
        // The 1e-6 stops a rounding error in the summed frame times from costing an extra frame,
        // and the limit ends the wait if time does not advance.
        StepUntil([&] { return GetTime().TimeSeconds() - start >= seconds - 1e-6; }, 1000);
    }
    LocalizerService& Localizer() { return global->Resolve<LocalizerService>(); }

    // The scene's scope ends before the engine, as an unloading scene's does.
    void TearDown() override {
        scope.reset();
        GameEngineFixture::TearDown();
    }

    engine::di::LifetimeScope* global = nullptr;
    std::unique_ptr<engine::di::LifetimeScope> scope;
    SceneObject* canvas = nullptr;
    std::vector<std::unique_ptr<AddressableWindow>> handles;
};

TEST_F(IngameWindowsTest, SkinOfferShowsItsButtonsLateAndTheClaimBlocksThemFor095Seconds) {
    auto& window = Make<SkinOfferWindow>(SkinOfferWindow::Key);
    // Taken before the show is asked for, so the times below count from that call.
    const double start = GetTime().TimeSeconds();
    window.AnimateShow();
    Step();
    EXPECT_TRUE(window.IsOpen());
    RunTo(start, 1.15);
    EXPECT_EQ(ScaleOf(window._actionButton), 0.f) << "the action button starts at 1.2 s";
    // 1.7 s lies between the action button's end at 1.6 s and the close button's start at 1.75 s,
    // so one moment checks both.
    RunTo(start, 1.7);
    EXPECT_GT(ScaleOf(window._actionButton), 0.9f) << "the action button is in by 1.6 s";
    EXPECT_EQ(ScaleOf(window._closeButton), 0.f) << "the close button starts at 1.75 s";
    RunTo(start, 2.2);
    EXPECT_FLOAT_EQ(ScaleOf(window._closeButton), 1.f);

    engine::tween::Sequence claim = window.AnimateClaim();
    EXPECT_FLOAT_EQ(claim.Duration(), 0.95f);
    // Both buttons are blocked as soon as the claim is made, before a frame runs, so a quick
    // second tap cannot start another claim.
    EXPECT_FALSE(window._actionButton->IsInteractable());
    EXPECT_FALSE(window._closeButton->IsInteractable());
    auto& icon = *window._itemImage->GetSceneObject().GetRectTransform();
    const double claimStart = GetTime().TimeSeconds();
    // About halfway the icon stands at 1.25 times its size; at 1.0 s, just past the 0.95 s of the
    // claim, it must be back to 1.
    RunTo(claimStart, 0.5);
    EXPECT_NEAR(icon.GetLocalScale().x, 1.25f, 0.01f);
    EXPECT_EQ(ScaleOf(window._actionButton), 0.f);
    RunTo(claimStart, 1.0);
    EXPECT_NEAR(icon.GetLocalScale().x, 1.f, 1e-4f);

    window.AnimateHide();
    // The hide takes time, so the window is given up to 60 steps, and the check after it fails if
    // it is still open by then.
    StepUntil([&] { return !window.IsOpen(); }, 60);
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(IngameWindowsTest, StoryOfferShowsOneOfItsTwoStartButtonsAndATitle) {
    auto& window = Make<StoryOfferWindow>(StoryOfferWindow::Key);
    StoryLevel story;
    story._storyId = "story_1";
    story._title = "The Lighthouse";
    struct Case {
        bool isUsingAd;
        std::optional<std::string> overrideTitle;
        const char* title;
    };
    // The same window takes both offers, so the second pass has to swap the buttons set by the
    // first. Without an override the story's own title is used; with one, the override wins.
    for (const Case& c : {Case{false, std::nullopt, "The Lighthouse"}, Case{true, "Der Leuchtturm", "Der Leuchtturm"}}) {
        engine::Task<> set = window.SetOfferLevel(&story, c.isUsingAd, c.overrideTitle);
        // Setting the offer is a task, and it is waited for before the window is shown, so the
        // title and buttons are ready.
        StepUntil([&] { return set.IsDone(); }, 30);
        window.AnimateShow();
        Step(3);
        EXPECT_EQ(Shown(window._actionButton), !c.isUsingAd) << c.title;
        EXPECT_EQ(Shown(window._adsButton), c.isUsingAd) << c.title;
        EXPECT_EQ(window._titleText->GetText(), c.title);
        // The window holds the very pointer it was given, so the story has to outlive the offer.
        EXPECT_EQ(window.OfferedLevel, &story);
    }
}

TEST_F(IngameWindowsTest, PurchaseOffersTheAdvertisementOnlyToAPlayerShortOfCoinsAndEveryHideCallsBack) {
    auto& window = Make<BoosterPurchaseWindow>(BoosterPurchaseWindow::Key);
    struct Case {
        bool canAfford;
        int rvCap;
        bool adShown;
    };
    // The four cases pair both conditions: the advertisement shows only when the player cannot pay
    // and at least one is left, so (false, 3) alone has it.
    for (const Case& c : {Case{true, 3, false}, Case{false, 3, true}, Case{false, 0, false}, Case{true, 0, false}}) {
        int closed = 0;
        // Each pass counts in its own `closed`, so SetUp has to replace the callback of the pass
        // before. A single press on close must then call back exactly once.
        window.SetUp(GameItemType::Eraser, 120, c.rvCap, c.canAfford, [&closed] { ++closed; });
        window.SetActive(true);
        Step();
        EXPECT_EQ(window.adButton->GetSceneObject().IsActiveSelf(), c.adShown) << c.canAfford << " " << c.rvCap;
        EXPECT_TRUE(Shown(window.purchaseButton));
        EXPECT_EQ(window.cost->GetText(), "120");
        window.closeBtn->Press();
        EXPECT_FALSE(window.IsShown());
        EXPECT_EQ(closed, 1);
    }
}

// The purchase card ends under its last button: without the advertisement button (a player who can pay, or
// no advertisement left) the card is as far under the coin button as it is under the advertisement one.
TEST_F(IngameWindowsTest, PurchaseCardEndsUnderItsLastButtonShown) {
    auto& window = Make<BoosterPurchaseWindow>(BoosterPurchaseWindow::Key);
    // Returns the gap between the card's lower edge and the lower edge of the last button shown. y
    // grows upward, so a button inside the card gives a positive gap.
    auto marginUnder = [&](bool canAfford, int rvCap) {
        window.SetUp(GameItemType::Eraser, 120, rvCap, canAfford, [] {});
        window.SetActive(true);
        // The frame lets the layout settle; the rectangles read below depend on it.
        Step();
        const Ref<engine::ui::Button>& last = Shown(window.adButton) ? window.adButton : window.purchaseButton;
        const engine::Rect button = last->GetSceneObject().GetRectTransform()->GetWorldRect();
        const engine::Rect card = window.card->GetWorldRect();
        EXPECT_GE(button.y, card.y) << "the last button runs out of the card";
        window.SetActive(false);
        return button.y - card.y;
    };
    // The card with both buttons is the reference the other layouts are measured against.
    const float withAd = marginUnder(false, 3);
    ASSERT_GT(withAd, 0);
    // The advertisement button is missing for two different reasons here, a player who can pay and
    // a player with none left, and the card must shrink for both.
    for (auto [canAfford, rvCap] : {std::pair{true, 3}, {false, 0}}) {
        const float margin = marginUnder(canAfford, rvCap);
        EXPECT_NEAR(margin, withAd, 8) << "an empty band under the coin button (" << canAfford << " " << rvCap << ")";
    }
    // Shown again with the advertisement, the card takes its row back.
    EXPECT_NEAR(marginUnder(false, 3), withAd, 0.5f);
}

TEST_F(IngameWindowsTest, UnlockWindowNamesThePowerUpAndStartsHidingOnce) {
    auto& window = Make<BoosterUnlockWindow>(BoosterUnlockWindow::Key);
    SimplePowerUpData data;
    data.PowerUp = PowerupType::Solve;
    int hides = 0;
    window.AnimateShow(data, [&hides] { ++hides; });
    Step(2);
    EXPECT_TRUE(window.GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(window._unlockedText->GetText(), "Hint Unlocked!");
    // Looked up through the localizer with the same key and fallback, so the check does not depend
    // on the wording of the description.
    EXPECT_EQ(window._descText->GetText(), Localizer().GetById("HintDescription", "Power up unlocked"));
    EXPECT_EQ(window.powerUp, PowerupType::Solve);

    window._claimButton->Press();
    Step();
    EXPECT_EQ(hides, 1) << "the start flow goes on as the hide starts";
    // The claim has already started the hide and called back, so hiding again by force must close
    // the window without a second call.
    window.ImmediateHide();
    StepUntil([&] { return !window.GetSceneObject().IsActiveInHierarchy(); }, 60);
    EXPECT_EQ(hides, 1);
}

TEST_F(IngameWindowsTest, SettingsShowTheBuildAndCopyTheIdBeforeTheSdkStarted) {
    auto& window = Make<IngameSettingsWindow>(IngameSettingsWindow::Key);
    window.SetUp();
    window.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(window.buildVersion->GetText(), "v" + GetEngine().GetApplication().GetVersion() + "(1)");
    // With no id to show, the field holds a placeholder, and the copy button puts that same text
    // on the clipboard.
    EXPECT_EQ(window.userId->GetText(), "Not initialized");
    window.userIdSave->Press();
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "Not initialized");
}

TEST_F(IngameWindowsTest, ALanguageChangeRetranslatesTheSwitchesAsTheSettingsHoldThem) {
    // Vibration stored off by an earlier run: read at start, announced by no signal of this one.
    engine::Prefs::Current().SetInt(SettingsService::prefKeyVibrateFlag, 0);
    // Reads the stored flags, so the value above has to be written first.
    global->Resolve<SettingsService>().Initialize();
    auto& window = Make<IngameSettingsWindow>(IngameSettingsWindow::Key);
    window.SetUp();
    window.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(window.soundText->GetText(), "ON");
    EXPECT_EQ(window.vibrateText->GetText(), "OFF");

    Localizer().SetActiveLanguage(Language::French);
    // The new language takes some frames to arrive. Once the sound text has changed, the other
    // texts are expected to have changed with it.
    ASSERT_TRUE(StepUntil([&] { return window.soundText->GetText() == "ACTIVÉ"; }, 120));
    // Still off after the change: the new text has to come from the setting held, not from a
    // default of on.
    EXPECT_EQ(window.vibrateText->GetText(), "DÉSACTIVÉ");
    EXPECT_EQ(window.activeLanguageText->GetText(), "FR");
}

}  // namespace
