/*
 * Drives the shared options panel both by direct calls and through the buttons of the view it
 * draws, then checks the bound fields themselves. Options come in singly through AddOption, or as
 * a group from a container whose getters and setters reach into the object that owns the values.
 * Because the tests look at that object after each call, a panel that changed only a copy of its
 * own would fail.
 */
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewBuilder.h"
#include "SdkFixture.h"
#include "sdk/debug/OptionsPanel.h"

using sdk::debug::Option;
using sdk::debug::OptionContainer;
using sdk::debug::OptionKind;
using sdk::debug::OptionsPanel;
using sdk::debug::PanelTab;

namespace {

class OptionsPanelTest : public SdkTest {
protected:
    static OptionsPanel& Panel() { return OptionsPanel::Current(); }
    static Option Make(std::string name, std::string category, int sort, OptionKind kind = OptionKind::Button,
                       std::string display = {}) {
        Option o;
        o.name = std::move(name);
        o.category = std::move(category);
        o.sortOrder = sort;
        o.kind = kind;
        o.displayName = std::move(display);
        return o;
    }
    // Flattens the list to "category/label" strings, so one comparison covers grouping, order and
    // label. The label is the display name if one was given, otherwise the name.
    static std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (const auto* e : Panel().Listed()) out.push_back(e->option.category + "/" + e->option.Label());
        return out;
    }
};

// The lambdas capture this, so the options work only while the Box lives; the test holds it in a
// shared_ptr to the end.
struct Box : OptionContainer {
    int level = 3;
    bool flag = false;
    int pressed = 0;
    std::vector<Option> Options() override {
        Option number;
        number.name = "Level";
        number.kind = OptionKind::Number;
        number.getNumber = [this] { return level; };
        number.setNumber = [this](double v) { level = static_cast<int>(v); };
        Option toggle;
        toggle.name = "Flag";
        toggle.kind = OptionKind::Switch;
        toggle.getSwitch = [this] { return flag; };
        toggle.setSwitch = [this](bool v) { flag = v; };
        Option button;
        button.name = "Press";
        button.press = [this] { ++pressed; };
        return {number, toggle, button};
    }
};

// A category stays together and takes its place by its lowest sort order. Alpha and Beta both
// start at 9, so the name decides, and "Alpha/late" with 20 still comes before "Beta/x" with 9.
// Zeta leads with 5, and its two equal entries fall back to their labels.
TEST_F(OptionsPanelTest, OptionsAreListedByCategorySortOrderAndDisplayName) {
    Panel().AddOption(Make("b", "Zeta", 5));
    Panel().AddOption(Make("a", "Zeta", 5));
    Panel().AddOption(Make("zz", "Alpha", 9, OptionKind::Button, "A shown first"));
    Panel().AddOption(Make("late", "Alpha", 20));
    Panel().AddOption(Make("x", "Beta", 9));
    EXPECT_EQ(Order(), (std::vector<std::string>{"Zeta/a", "Zeta/b", "Alpha/A shown first", "Alpha/late", "Beta/x"}));
}

TEST_F(OptionsPanelTest, FieldsAndButtonsWorkThroughThePanelAndTheDrawnView) {
    auto box = std::make_shared<Box>();
    Panel().AddOptionContainer(box);
    EXPECT_EQ(Panel().Number("Level"), 3);
    EXPECT_TRUE(Panel().SetNumber("Level", 8));
    EXPECT_TRUE(Panel().SetSwitch("Flag", true));
    EXPECT_TRUE(Panel().Press("Press"));
    EXPECT_EQ(box->level, 8);
    EXPECT_TRUE(box->flag);
    EXPECT_EQ(box->pressed, 1);
    EXPECT_FALSE(Panel().Press("Level")) << "a field is no button";
    EXPECT_FALSE(Panel().SetNumber("Nothing", 1));

    // The same through the view's controls: "+" on the number, the switch, the button.
    Panel().ShowDebugPanel();
    // The view is searched anew for each click, because a click may rebuild it and a button kept
    // from before could be gone. ASSERT_NE leaves only this lambda, so the later clicks still run
    // after a failure.
    auto click = [&](const std::string& path) {
        auto* button = engine::ui::FindInView<engine::ui::Button>(*Panel().View(), path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    };
    // These go on from the direct calls above: the level goes from 8 to 9, the flag from true back
    // to false, the press count from 1 to 2.
    click("Option Level/More");
    click("Option Flag/Switch");
    click("Option Press");
    EXPECT_EQ(box->level, 9);
    EXPECT_FALSE(box->flag);
    EXPECT_EQ(box->pressed, 2);
    EXPECT_TRUE(Panel().IsVisible()) << "rebuilt, still open";
}

TEST_F(OptionsPanelTest, TextOptionsComeAndGoWhileThePanelIsOpenAndItReopensOnItsTab) {
    Panel().ShowDebugPanel(PanelTab::Options);
    auto id = Panel().AddOption(Make("Note", "Info", 1, OptionKind::Text));
    EXPECT_NE(engine::ui::FindInView(*Panel().View(), "Option Note"), nullptr);
    EXPECT_TRUE(Panel().RemoveOption(id));
    // An id is good for one removal; a second try reports false.
    EXPECT_FALSE(Panel().RemoveOption(id));
    EXPECT_EQ(engine::ui::FindInView(*Panel().View(), "Option Note"), nullptr);
    Panel().ShowDebugPanel(PanelTab::Console);
    Panel().HideDebugPanel();
    EXPECT_FALSE(Panel().IsVisible());
    // Toggle names no tab, so the panel has to remember Console from before it was hidden.
    Panel().Toggle();
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Panel().ActiveTab(), PanelTab::Console) << "the tab it was closed on";
}

}  // namespace
