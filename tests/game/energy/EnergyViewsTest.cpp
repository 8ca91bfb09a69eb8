/*
 * Drives the energy popup and the small energy counter frame by frame and checks what they show.
 * Each view is built on a shared canvas, Step advances the engine, and the tests then read the
 * views' parts directly: texts, fill amounts, scale and alpha. The popup gets its units and the
 * seconds left from AnimateShow, counts down by itself and reports button presses through
 * callbacks. Most tests need no picture; one renders offscreen and samples pixels, and the last
 * builds both views through the registry.
 */
#include <nlohmann/json.hpp>

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/PopupShots.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/util/IntExtension.h"
#include "game/GameFixture.h"
#include "game/GameManagerSettings.h"
#include "game/GameRegistration.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/EnergyView.h"
#include "gameplay/FloatingText.h"

using namespace kinloom;
using engine::ui::FindInView;

namespace {

// Step counts frames, so Step(kFps) lets one second of animation and countdown pass.
constexpr int kFps = 60;

std::vector<float> Fills(const EnergyRefillPopup& popup) {
    std::vector<float> fills;
    for (const auto& image : popup._fillImages) fills.push_back(image->GetFillAmount());
    return fills;
}

}  // namespace

// The energy views on an overlay canvas, localised by the old generation's localiser over the shipped table.
class EnergyViewsTest : public GameTest {
protected:
    EnergyViewsTest() {
        // Pins the language, so the English texts expected below do not depend on the machine that
        // runs the tests.
        LanguageHelper::SetSystemLanguageForTests(Language::English);
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        config = EnergyConfigRepo::FromJson(engine::json::GetObject(GameManagerSettings::Shipped(), "energy"));
    }

    void OldGeneration() {
        auto& localizer = Create("GameManager").AddComponent<Localizer>();
        localizer._languageRepo = std::make_shared<LanguageRepo>(LanguageRepo::FromConfig());
        Localizer::SetGameCore(&localizer);
        localizer.Initialize();
        Step(2);
    }
    EnergyRefillPopup& Popup() {
        auto& popup = EnergyRefillPopup::Build(*canvas, config);
        // One frame passes before the popup is handed out, so tests work with a popup that has
        // already been through an update.
        Step(1);
        return popup;
    }
    // The size matters to the drawing test, which samples fixed pixels: (360, 640) is the middle
    // of this surface.
    void UseOffscreen() { GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280})); }
    void Backdrop() {
        engine::ui::ViewBuilder(*canvas)
            .Panel("Lobby", engine::Sprite::Shape("shape/gradient?from=#8FD3F4&to=#FBE3C2"))
            .Stretch()
            .End();
    }

    engine::SceneObject* canvas = nullptr;
    EnergyConfigRepo config;
};

TEST_F(EnergyViewsTest, ThePopupShowsTheUnitsTheCountdownAndThePriceOfTheMissingUnits) {
    auto& popup = Popup();
    // One unit is held and 900 seconds remain for the next; the empty callback would be told of
    // the hiding.
    popup.AnimateShow(1, 900, {});
    Step(kFps);
    auto fills = Fills(popup);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[0], 1);
    // A second has taken 900 down to 899, and the unit being regenerated is filled by the share of
    // its 1,800 seconds already waited: 1 - 899 / 1,800, just over one half.
    EXPECT_NEAR(fills[1], 1 - 899.f / 1800.f, 1e-5) << "the regenerating unit";
    EXPECT_EQ(fills[2], 0);
    EXPECT_EQ(fills[3], 0);
    EXPECT_FALSE(popup._fullGroupGO->IsActiveSelf());
    EXPECT_TRUE(popup._refillGroupGO->IsActiveSelf());
    // Three of four units are missing, and each costs 25.
    EXPECT_EQ(popup._priceText->GetText(), "75");
    EXPECT_EQ(popup._timerText->GetText(), IntExtension::FormatTime(899)) << "one tick after a second";
    EXPECT_EQ(popup._canvasGroup->GetAlpha(), 1);
    EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(popup._popupRectTransform->GetLocalScale().x, 1);
}

TEST_F(EnergyViewsTest, TheCountdownFillsTheLastUnitAndShowsFull) {
    auto& popup = Popup();
    popup.AnimateShow(3, 1, {});
    // The extra frame carries the countdown safely past its one-second tick.
    Step(kFps + 1);
    EXPECT_EQ(popup.CurrEnergy(), 4);
    EXPECT_EQ(Fills(popup), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_TRUE(popup._fullGroupGO->IsActiveSelf());
    EXPECT_FALSE(popup._refillGroupGO->IsActiveSelf());
    // Three more seconds would bring further ticks if the countdown still ran at full energy.
    Step(3 * kFps);
    EXPECT_EQ(popup.CurrEnergy(), 4) << "never past the maximum";
}

TEST_F(EnergyViewsTest, RefillingFillsEveryUnitAndStopsTheCountdown) {
    auto& popup = Popup();
    popup.AnimateShow(1, 900, {});
    // Half a second is short of the first tick, so the refill interrupts a countdown that is still
    // running.
    Step(kFps / 2);
    popup.AnimateRefill();
    Step(2 * kFps);
    EXPECT_EQ(Fills(popup), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_FALSE(popup._refillButton->IsInteractable());
    EXPECT_TRUE(popup._fullGroupGO->IsActiveSelf());
    EXPECT_EQ(popup._fullGroupGO->GetRectTransform()->GetLocalScale().x, 1);
    EXPECT_EQ(popup._timerRectTransform->GetLocalScale().x, 0);
    // The timer is scaled to nothing, so a countdown still running behind it would go unseen. Its
    // text is therefore remembered and compared two seconds later.
    std::string timer = popup._timerText->GetText();
    Step(2 * kFps);
    EXPECT_EQ(popup._timerText->GetText(), timer);
}

TEST_F(EnergyViewsTest, ClosingHidesFirstAndThenCallsBack) {
    auto& popup = Popup();
    int hidden = 0, closed = 0, refills = 0;
    popup.AnimateShow(2, 100, [&] { ++hidden; });
    engine::Lifetime owner;
    popup.CloseCallback.Add(owner, [&] {
        // Runs inside the close callback, so it proves the order and not just that both were
        // called: the callback given to AnimateShow must already have run.
        EXPECT_EQ(hidden, 1);
        ++closed;
    });
    popup.RefillCallback.Add(owner, [&] { ++refills; });
    Step(kFps);
    popup._refillButton->Press();
    EXPECT_EQ(refills, 1);
    popup._closeButton->Press();
    EXPECT_EQ(closed, 0) << "the hide plays first";
    Step(kFps);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popup._canvasGroup->GetAlpha(), 0);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
}

TEST_F(EnergyViewsTest, TheNoEnergyTextFloatsAwayAsACopyAndTheTemplateStays) {
    auto& popup = Popup();
    popup.AnimateShow(0, 1000, {});
    popup.AnimateNoEnergyFloating();
    // The copy is made beside the template, so the copies are counted among the children of the
    // template's parent.
    auto* parent = &popup._noEnergyEffectTemplate->GetTransform().GetParent()->GetSceneObject();
    auto copies = [&] {
        int n = 0;
        for (int i = 0; i < parent->GetTransform().ChildCount(); ++i) {
            auto& child = parent->GetTransform().GetChild(i)->GetSceneObject();
            // The template also carries a FloatingText but is inactive, so it is not counted. An
            // object marked for destruction is left out too, as it may still be among the children
            // for a while.
            if (child.GetComponent<FloatingText>() && child.IsActiveSelf() && !child.IsDestroying()) ++n;
        }
        return n;
    };
    EXPECT_EQ(copies(), 1);
    EXPECT_FALSE(popup._noEnergyEffectTemplate->GetSceneObject().IsActiveSelf());
    Step(kFps + 5);
    EXPECT_EQ(copies(), 0) << "destroyed after its one-second float";
    EXPECT_TRUE(popup._noEnergyEffectTemplate) << "the template is kept";
}

TEST_F(EnergyViewsTest, AFloatingEffectRisesFadesAndIsRemovedOnlyWhenAsked) {
    for (bool autoDestroy : {false, true}) {
        // A Ref turns false once its object is destroyed, which is how the removal is seen below
        // without touching a dead object.
        engine::Ref<FloatingEffect> effect;
        engine::Ref<engine::CanvasGroup> group;
        {
            // The hold covers the whole block, so the effect has its canvas group and starting
            // position before the hold ends and the object is used.
            engine::BuildHold hold;
            auto& object = engine::SceneObject::CreateUI("Floating", canvas);
            group = &object.AddComponent<engine::CanvasGroup>();
            effect = &object.AddComponent<FloatingEffect>();
            effect->_canvasGroup = group;
            object.GetRectTransform()->SetAnchoredPosition({0, 10});
        }
        effect->AnimateFloat(autoDestroy);
        // 57 frames are 0.95 seconds, when the fade must still be under way; the five after them
        // reach 62 and pass the end at 60.
        Step(kFps - 3);
        ASSERT_TRUE(effect);
        EXPECT_GT(group->GetAlpha(), 0) << "still fading just before 1 s";
        Step(5);
        if (autoDestroy) {
            EXPECT_FALSE(effect);
            continue;
        }
        ASSERT_TRUE(effect);
        EXPECT_EQ(group->GetAlpha(), 0);
        // The effect rises by 100 from its starting height of 10.
        EXPECT_NEAR(effect->GetSceneObject().GetRectTransform()->GetAnchoredPosition().y, 110, 0.01);
        EXPECT_EQ(effect->GetTransform().GetLocalScale().x, 1);
    }
}

TEST_F(EnergyViewsTest, TheCounterReadsCurrentOverMaximumAndItsPlusButtonCallsBack) {
    auto& view = EnergyView::Build(*canvas);
    Step(1);
    view.SetEnergy(3, 4);
    EXPECT_EQ(view._text->GetText(), "3/4");
    engine::Lifetime owner;
    EnergyView* clicked = nullptr;
    // The callback hands over the view that was clicked, so one listener can serve several
    // counters.
    view.PlusButtonClickedCallback.Add(owner, [&](EnergyView* v) { clicked = v; });
    view._plusButton->Press();
    EXPECT_EQ(clicked, &view);
}

TEST_F(EnergyViewsTest, ThePopupAndTheCounterAreDrawnWithTheirTexts) {
    UseOffscreen();
    OldGeneration();
    // Added before the views, so that it lies behind them on the canvas.
    Backdrop();
    auto& view = EnergyView::Build(*canvas);
    view.SetEnergy(1, 4);
    auto& popup = Popup();
    popup.Localize();
    popup.AnimateShow(1, 1'200, {});
    popup.AnimateNoEnergyFloating();
    // Half-way through the floating text's second, so the picture is taken while it is still in
    // flight.
    Step(kFps / 2);
    EXPECT_EQ(FindInView<engine::ui::Text>(popup.GetSceneObject(), "Title")->GetText(), "Energy");
    EXPECT_EQ(FindInView<engine::ui::Text>(popup.GetSceneObject(), "RefillLabel")->GetText(), "Refill");
    auto shot = popuptest::Shot(GetEngine(), dir, "energy_popup.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(popuptest::Pixel(shot.get(), 360, 640).r, 200) << "the cream card";
    // The red of the backdrop runs from 143 to 251, so a value below 120 in the corner shows that
    // something dark lies over it.
    EXPECT_LT(popuptest::Pixel(shot.get(), 20, 20).r, 120) << "the screen behind is dimmed";
    EXPECT_GT(popuptest::ColoursInRow(shot.get(), 430), 4) << "the unit row";

    // Hides the popup without an animation, so that it no longer covers the counter in the second
    // picture.
    popup.ImmediateHide();
    Step(2);
    auto counter = popuptest::Shot(GetEngine(), dir, "energy_view.png");
    ASSERT_TRUE(counter);
    EXPECT_GT(popuptest::ColoursInRow(counter.get(), 62), 4) << "bolt, digits and plus button";
}

TEST_F(EnergyViewsTest, TheRegisteredViewsBuildByKey) {
    auto& registry = GetEngine().GetRegistry();
    // The popup is registered as a window and the counter as a plain prefab, so each key has to be
    // looked up by its own method.
    const engine::Prefab* window = registry.FindWindow(GameRegistration::EnergyRefillPopupKey);
    const engine::Prefab* counter = registry.FindPrefab(GameRegistration::EnergyViewKey);
    ASSERT_TRUE(window && counter);
    auto* popup = engine::Instantiate<EnergyRefillPopup>(*window, canvas);
    auto* view = engine::Instantiate<EnergyView>(*counter, canvas);
    ASSERT_TRUE(popup && view);
    EXPECT_EQ(popup->_fillImages.size(), 4u);
    // A popup stays invisible until AnimateShow is called, so building one in advance shows
    // nothing.
    EXPECT_EQ(popup->_canvasGroup->GetAlpha(), 0) << "built hidden";
    Step(1);
    view->SetEnergy(2, 4);
    EXPECT_EQ(view->_text->GetText(), "2/4");
}
