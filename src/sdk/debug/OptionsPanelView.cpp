/*
 * Builds the panel's object tree in one pass from the panel's current state: a veil, a tab bar,
 * and below it either one text or the scrolling option list. Values are read while building and
 * copied into the buttons' callbacks, so what is on screen stays fixed until the panel builds
 * again. The callbacks hold a reference to the panel, which must outlive the view, and go through
 * its public methods, which replace or destroy the view.
 */
#include "sdk/debug/OptionsPanelView.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "sdk/debug/OptionsPanel.h"

namespace sdk::debug {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::ViewBuilder;

namespace {

const Color kVeil = Color::FromBytes(24, 28, 40);
const Color kBar = Color::FromBytes(44, 50, 70);
// Texts on the light list.
const Color kHeading = Color::FromBytes(196, 104, 16);
const Color kInk = Color::FromBytes(36, 40, 54);
const Color kQuiet = Color::FromBytes(104, 110, 128);
const Color kActiveTab = Color::FromBytes(236, 150, 40);

// Whole numbers are shown without decimals, and a tiny rounding error still counts as whole:
// 2.9999999999 is within 1e-9 of 3 and gives "3", while 2.5 gives "2.500000".
std::string NumberText(double v) {
    const double rounded = std::round(v);
    if (std::abs(v - rounded) < 1e-9) return std::to_string(static_cast<long long>(rounded));
    return std::to_string(v);
}

// The callbacks copy the option's name instead of keeping the entry, since the entry may have
// moved or gone by the time a button is pressed; the panel then looks the name up again.
void AddRow(ViewBuilder& b, OptionsPanel& panel, const OptionsPanel::Entry& e) {
    const Option& o = e.option;
    const std::string rowName = "Option " + o.name;
    switch (o.kind) {
    case OptionKind::Number: {
        const double value = o.getNumber ? o.getNumber() : 0;
        const std::string name = o.name;
        // Both buttons step from the value read at this build: with 5 shown, "-" sends 4 and "+"
        // sends 6. The rebuild after a successful set gives the new buttons the new starting
        // value. An option without a getter starts from 0.
        b.Row(rowName, 8).Height(64)
            .Text("Label", o.Label(), 28).Width(330).Color(kInk).Align(TextAnchor::MiddleLeft)
            .Button("Less", "-", [&panel, name, value] { panel.SetNumber(name, value - 1); }).Width(64)
            .Text("Value", NumberText(value), 28).Width(130).Color(kInk).Align(TextAnchor::MiddleCenter)
            .Button("More", "+", [&panel, name, value] { panel.SetNumber(name, value + 1); }).Width(64)
        .End();
        break;
    }
    case OptionKind::Switch: {
        // A switch without a getter shows as "Off", and its button then asks for on.
        const bool on = o.getSwitch && o.getSwitch();
        const std::string name = o.name;
        b.Row(rowName, 8).Height(64)
            .Text("Label", o.Label(), 28).Width(330).Color(kInk).Align(TextAnchor::MiddleLeft)
            .Button("Switch", on ? "On" : "Off", [&panel, name, on] { panel.SetSwitch(name, !on); }).Width(160)
        .End();
        break;
    }
    case OptionKind::Button: {
        const std::string name = o.name;
        b.Button(rowName, o.Label(), [&panel, name] { panel.Press(name); }).Height(64);
        break;
    }
    case OptionKind::Text:
        b.Column(rowName, 2)
            .Text("Label", o.Label(), 24).Height(32).Color(kQuiet).Align(TextAnchor::MiddleLeft)
            .Text("Value", o.text, 26).Height(40).Color(kInk).Align(TextAnchor::MiddleLeft)
        .End();
        break;
    }
}

}  // namespace

engine::SceneObject& BuildOptionsPanelView(OptionsPanel& panel) {
    auto& root = engine::SceneObject::CreateUI("DebugOptionsPanel");
    root.AddComponent<engine::Canvas>().SetSortingOrder(kOptionsPanelSortingOrder);
    // Keeping the root lets an open panel survive a scene load.
    engine::Engine::Current().GetWorld().Keep(root);
    ViewBuilder b(root);
    // The "Tabs" row is left open here so that the loop can add its buttons to it; the first End
    // after the loop closes the row, and the next closes the bar.
    b.Panel("Veil", kVeil).Stretch()
        .Panel("TabBar", kBar).Top(110)
            .Row("Tabs", 10).Stretch({20, 130, 20, 20});
    for (PanelTab tab : {PanelTab::Console, PanelTab::Options, PanelTab::Info}) {
        b.Button(std::string("Tab ") + TabName(tab), TabName(tab), [&panel, tab] { panel.ShowDebugPanel(tab); }).Width(170);
        // Colours the button just added, so it must directly follow that button.
        if (tab == panel.ActiveTab()) b.Color(kActiveTab);
    }
    b.End()
            .Button("Close", "X", [&panel] { panel.HideDebugPanel(); }).Anchor({1, 0.5f}).Pos({-60, 0}).Size({90, 80})
        .End();
    if (panel.ActiveTab() != PanelTab::Options) {
        std::string text = panel.ActiveTab() == PanelTab::Console ? "The log goes to the terminal." : "Debug options panel";
        // The game's text replaces the default only when a supplier is set. It is asked once per
        // build, so the text does not change while the tab stays open.
        if (panel.ActiveTab() == PanelTab::Info && panel.infoText) text = panel.infoText();
        b.Text("TabText", text, 30).Stretch({30, 30, 140, 30}).Color(Color::FromBytes(200, 204, 216)).Align(TextAnchor::UpperLeft);
        return root;
    }
    b.ScrollList("Options", 10).Stretch({24, 24, 130, 24});
    std::string category;
    bool first = true;
    for (const OptionsPanel::Entry* e : panel.Listed()) {
        // Options arrive grouped by category, so a change of category marks a new heading. `first`
        // forces a heading for the opening option even if its category is empty, and if still true
        // after the loop it means that nothing was listed.
        if (first || e->option.category != category) {
            category = e->option.category;
            first = false;
            b.Text("Category " + category, category, 32).Height(52).Color(kHeading);
        }
        AddRow(b, panel, *e);
    }
    if (first) b.Text("Empty", "No options", 30).Height(52).Color(kQuiet);
    b.End();
    return root;
}

}  // namespace sdk::debug
