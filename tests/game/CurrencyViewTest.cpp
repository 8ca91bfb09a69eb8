/*
 * Drives a coin counter through its number, its icon twitch and its fade. Each test builds a small
 * panel, binds its parts to the view, starts an animation and steps frames at 60 to a second,
 * reading the text, scale or alpha between them. The last test draws with a real offscreen backend
 * and saves a picture.
 */
#include <filesystem>

#include "engine/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "support/GameEngineFixture.h"

using namespace engine;
using kinloom::CurrencyView;

namespace {

// Builds the counter and keeps references to its text, icon and canvas group, so the tests can
// look at what is shown and not only at what the view reports.
class CurrencyViewTest : public testsupport::GameEngineFixture {
protected:
    // A coin counter: a panel with an icon, the number and a plus button.
    CurrencyView& Build(bool offscreen) {
        auto& render = GetEngine().Module<RenderSystem>();
        // The backend is chosen before the canvas is made. Tests that only read values need no
        // drawing and take the null backend with the same screen size.
        render.SetBackend(offscreen ? MakeOffscreenBackend({720, 1280}) : MakeNullBackend({720, 1280}));
        SceneObject& canvas = SceneObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        ui::ViewBuilder(canvas)
            .Panel("Coins", Color{0.15f, 0.2f, 0.35f, 1}).Size({360, 110}).Pos({0, 300})
            .Image("Icon", Sprite::Shape("shape/circle"), Color{1, 0.8f, 0.1f, 1}).Size({80, 80}).Pos({-120, 0})
            .Text("Amount", "0", 56).Size({180, 80}).Pos({10, 0})
            .Button("Plus", "+").Size({70, 70}).Pos({135, 0})
            .End();
        SceneObject* root = ui::FindInView(canvas, "Coins");
        auto& view = root->AddComponent<CurrencyView>();
        // The view is bound by hand, part by part, and has to be complete before the first call to
        // it.
        view._canvasGroup = root->AddComponent<CanvasGroup>();
        view._iconRectTransform = ui::FindInView(canvas, "Icon")->GetRectTransform();
        view._currencyText = ui::FindInView<ui::Text>(canvas, "Amount");
        view.addCurrencyButton = ui::FindInView<ui::Button>(canvas, "Plus");
        text = view._currencyText;
        icon = view._iconRectTransform;
        group = view._canvasGroup;
        return view;
    }
    std::string Shown() const { return text ? text->GetText() : "?"; }

    Ref<ui::Text> text;
    Ref<RectTransform> icon;
    Ref<CanvasGroup> group;
};

}  // namespace

// A count runs from the number on display to its target, and only one count runs at a time.
TEST_F(CurrencyViewTest, CountsUpOverItsDurationFromTheNumberShown) {
    CurrencyView& view = Build(false);
    view.ImmediateValue(100);
    EXPECT_EQ(Shown(), "100");
    auto count = view.AnimateValue(300);
    // No duration was passed, so this is the default.
    EXPECT_FLOAT_EQ(count.Duration(), 0.45f);
    Step(14);  // 0.233 s of 0.45
    int midway = view.CurrentValue();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 300);
    EXPECT_EQ(Shown(), std::to_string(midway));

    // A new count starts where the old one stands, not at its end.
    auto next = view.AnimateValue(500, 0.5f);
    EXPECT_FALSE(count.IsActive());
    Step(1);
    EXPECT_GE(view.CurrentValue(), midway);
    // The new count has 30 frames, so its first frame may move the number a little but not by 40.
    EXPECT_LT(view.CurrentValue(), midway + 40);
    Step(30);
    EXPECT_EQ(Shown(), "500");
    EXPECT_FALSE(next.IsActive());

    // Showing a number at once stops a count.
    auto stopped = view.AnimateValue(900);
    Step(5);
    view.ImmediateValue(42);
    // These 40 frames are 0.67 s, longer than the 0.45 s of the count, so one that still ran would
    // have replaced 42 by 900.
    Step(40);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_EQ(Shown(), "42");
}

TEST_F(CurrencyViewTest, TwitchesItsIconAndFades) {
    CurrencyView& view = Build(false);
    auto twitch = view.AnimateTwitch();
    Step(6);  // 0.1 s: at the top
    EXPECT_NEAR(icon->GetLocalScale().x, 1.18f, 0.01f);
    // With the 6 frames above this makes 0.217 s, by which time the icon must be back at its own
    // size.
    Step(7);
    EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 1.0f);
    EXPECT_FALSE(twitch.IsActive());

    view.ImmediateHide();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0);
    auto show = view.AnimateShow();
    Step(11);  // 0.183 s of 0.35, linear
    // The fade is linear, so 0.183 s of 0.35 s should give an alpha of about 0.52.
    EXPECT_NEAR(group->GetAlpha(), 0.183f / 0.35f, 0.03f);
    auto hide = view.AnimateHide();
    EXPECT_FALSE(show.IsActive()) << "one fade at a time";
    Step(30);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0);

    int clicks = 0;
    view.AddClickListener([&] { ++clicks; });
    // The button's event is raised directly, which tests the listener without any pointer input.
    view.addCurrencyButton->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CurrencyViewTest, DrawsTheCounterMidTwitch) {
    CurrencyView& view = Build(true);
    view.ImmediateValue(1250);
    view.AnimateTwitch();
    // Six frames reach the top of the twitch, so the picture shows the icon at its largest.
    Step(6);
    const std::string file = "currency_view.png";
    ASSERT_TRUE(GetEngine().Module<RenderSystem>().SaveScreenshot(file));
    // The size only shows that a picture was written; what it looks like is not compared.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_EQ(Shown(), "1250");
}
