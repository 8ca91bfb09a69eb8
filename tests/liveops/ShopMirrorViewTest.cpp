#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/ShopMirror.h"
#include "support/EngineFixture.h"

using namespace kinloom;

namespace {

namespace ui = engine::ui;

// A small view of the parts a shop row has: an icon at the left, a label beside it, a row of items padded on
// the left, an arrow button, and a part that mirrors on its own.
class ShopMirrorViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::SceneObject& root = engine::SceneObject::CreateUI("Root");
        root.AddComponent<engine::Canvas>();
        ui::ViewBuilder b(root);
        b.Panel("View").Anchor({0.5f, 0.5f}).Size({400, 100});
        view = &b.Last();
        b.Image("Icon", engine::Color::White()).Anchor({0, 0.5f}).Pos({30, 0}).Size({40, 40});
        b.Text("Label", "Hello", 20).Stretch({80, 20, 0, 0}).Align(ui::TextAnchor::MiddleLeft);
        b.Panel("Items").Anchor({0, 0}, {1, 0}).Pivot({0, 0}).Pos({80, 0}).Size({-100, 30}).Horizontal(0, {10, 0, 0, 0});
        for (const char* name : {"A", "B", "C"}) b.Image(name, engine::Color::White()).Width(20);
        b.End();
        b.Text("Open", "\u25B6", 20).Anchor({1, 1}).Pos({-20, -20}).Size({30, 30});
        b.Panel("Own").Anchor({0, 1}).Pos({10, -10}).Size({10, 10});
        b.Last().AddComponent<ShopMirror>();
        b.End();
        b.End();
        mirror = &view->AddComponent<ShopMirror>();
        Step();
    }
    // Each part's left and right edge from the view's left edge, in view units.
    std::map<std::string, std::pair<float, float>> Edges() {
        std::map<std::string, std::pair<float, float>> edges;
        const engine::Rect box = view->GetRectTransform()->GetWorldRect();
        const float left = box.x, unit = box.width / 400;
        for (const char* path : {"Icon", "Label", "Items", "Items/A", "Items/B", "Items/C", "Open", "Own"}) {
            const engine::Rect r = view->GetTransform().Find(path)->GetSceneObject().GetRectTransform()->GetWorldRect();
            edges[path] = {(r.x - left) / unit, (r.x + r.width - left) / unit};
        }
        return edges;
    }
    ui::Text& TextOf(const char* path) { return *view->GetTransform().Find(path)->GetSceneObject().GetComponent<ui::Text>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (engine::Transform* child : view->GetTransform().Find("Items")->Children()) names.push_back(child->GetSceneObject().GetName());
        return names;
    }

    engine::SceneObject* view = nullptr;
    ShopMirror* mirror = nullptr;
};

TEST_F(ShopMirrorViewTest, RightToLeftIsTheMirrorImageAndLeftToRightGivesTheViewBackAsBuilt) {
    const auto built = Edges();
    mirror->SetRightToLeft(true);
    Step();
    const auto mirrored = Edges();
    // Every placed part across the middle: left edge x goes to 400 - x.
    for (const char* part : {"Icon", "Label", "Items", "Open"}) {
        SCOPED_TRACE(part);
        EXPECT_NEAR(mirrored.at(part).first, 400 - built.at(part).second, 0.01f);
        EXPECT_NEAR(mirrored.at(part).second, 400 - built.at(part).first, 0.01f);
    }
    // The items from the right, the first rightmost, their padding now on the right.
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_NEAR(mirrored.at("Items/A").second, mirrored.at("Items").second - 10, 0.01f);
    EXPECT_LT(mirrored.at("Items/B").first, mirrored.at("Items/A").first);
    EXPECT_EQ(TextOf("Label").GetAlignment(), ui::TextAnchor::MiddleRight);
    EXPECT_EQ(TextOf("Open").GetText(), "\u25C0");
    EXPECT_EQ(mirrored.at("Own"), built.at("Own")) << "a part with its own mirror is left to it";

    mirror->SetRightToLeft(true);
    Step();
    EXPECT_EQ(Edges(), mirrored) << "asking again changes nothing";

    mirror->SetRightToLeft(false);
    Step();
    const auto back = Edges();
    for (const auto& [part, edges] : built) {
        SCOPED_TRACE(part);
        EXPECT_NEAR(back.at(part).first, edges.first, 0.01f);
        EXPECT_NEAR(back.at(part).second, edges.second, 0.01f);
    }
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(TextOf("Label").GetAlignment(), ui::TextAnchor::MiddleLeft);
    EXPECT_EQ(TextOf("Open").GetText(), "\u25B6");
}

}  // namespace
