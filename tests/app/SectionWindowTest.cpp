/*
 * Checks how a section window switches its sections and its own canvas group on and off. The
 * fixture builds one window in a bare engine, hangs sections made of fading groups and plain
 * canvases under it, and reduces a section to one word that the tests compare. One test toggles
 * types in turn on the same window; the other drives the window's own group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Section.h"
#include "app/SectionWindow.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::SceneObject;
using kinloom::Section;
using kinloom::SectionWindow;
using Type = SectionWindow::SectionType;

class SectionWindowTest : public testsupport::EngineFixture {
protected:
    // A section of `type` with the given numbers of fading and plain layers.
    Section& AddSection(const std::string& name, Type type, int groups, int canvases) {
        // The section's object is a child of the window's object, but the window finds it through
        // the `sections` list, so it has to be pushed there as well.
        SceneObject& object = Create(name, &window_->GetSceneObject());
        auto& section = object.AddComponent<Section>();
        section.sectionType = type;
        for (int i = 0; i < groups; ++i)
            section.sectionCanvases.push_back(&Create(name + " group", &object).AddComponent<CanvasGroup>());
        for (int i = 0; i < canvases; ++i)
            section.regularSectionCanvases.push_back(&Create(name + " canvas", &object).AddComponent<Canvas>());
        window_->sections.push_back(&section);
        return section;
    }

    // "shown" when every layer of the section is shown, "hidden" when every one is hidden, else "mixed".
    static std::string State(const Section& s) {
        int shown = 0, hidden = 0;
        for (const auto& g : s.sectionCanvases) {
            if (!g) continue;
            // A group counts as on or off by three properties together. Alpha 0 with raycasts
            // still blocked is neither, since an invisible layer would go on swallowing taps.
            bool on = g->GetAlpha() == 1 && g->GetInteractable() && g->GetBlocksRaycasts();
            bool off = g->GetAlpha() == 0 && !g->GetInteractable() && !g->GetBlocksRaycasts();
            shown += on;
            hidden += off;
        }
        for (const auto& c : s.regularSectionCanvases) (c->IsEnabled() ? shown : hidden)++;
        if (hidden == 0) return "shown";
        return shown == 0 ? "hidden" : "mixed";
    }

    SectionWindow* window_ = &Create("Sections").AddComponent<SectionWindow>();
};

TEST_F(SectionWindowTest, ToggleShowsExactlyTheSectionsOfTheType) {
    std::vector<Section*> sections = {
        &AddSection("Play", Type::Play, 1, 1),
        &AddSection("Play overlay", Type::Play, 2, 0),   // a second section of the same type, no plain layers
        &AddSection("Story", Type::Story, 0, 2),         // no fading layers
        &AddSection("Shop", Type::Shop, 1, 1),
    };
    // Added after the sections are built, so the Shop section holds one real group and one null;
    // `State` passes over the null too.
    sections[3]->sectionCanvases.push_back(nullptr);  // a missing layer is skipped
    struct Case {
        Type toggled;
        std::vector<std::string> states;  // of Play, Play overlay, Story, Shop
    };
    const std::vector<Case> cases = {
        {Type::Play, {"shown", "shown", "hidden", "hidden"}},
        {Type::Story, {"hidden", "hidden", "shown", "hidden"}},
        {Type::Shop, {"hidden", "hidden", "hidden", "shown"}},
        {Type::None, {"hidden", "hidden", "hidden", "hidden"}},
    };
    // The rounds share one window without a reset, so each starts from what the last one left.
    // Toggling Story, for example, has to hide both Play sections shown the round before. None
    // matches no section and so hides them all.
    for (const Case& c : cases) {
        window_->ToggleSection(c.toggled);
        std::vector<std::string> states;
        for (Section* s : sections) states.push_back(State(*s));
        EXPECT_EQ(states, c.states) << "toggled " << static_cast<int>(c.toggled);
    }
}

TEST_F(SectionWindowTest, SetEnabledShowsAndHidesTheWindowsOwnGroup) {
    auto& group = window_->GetSceneObject().AddComponent<CanvasGroup>();
    window_->canvas = &group;
    // Off comes before on, so the values read after the second call are a change from 0 to 1 and
    // not the group's starting state.
    window_->SetEnabled(false);
    EXPECT_EQ(group.GetAlpha(), 0);
    EXPECT_FALSE(group.GetInteractable());
    EXPECT_FALSE(group.GetBlocksRaycasts());
    window_->SetEnabled(true);
    EXPECT_EQ(group.GetAlpha(), 1);
    EXPECT_TRUE(group.GetInteractable());
    EXPECT_TRUE(group.GetBlocksRaycasts());
}

}  // namespace
