/*
 * Runs the small UI components inside a stepped engine and checks what a player would notice:
 * texts, image types, drag callbacks and scrolling. The text and image tests call a component and
 * read the result back at once. The drag tests script pointer input for numbered frames, step the
 * engine through them, and then look at what the callbacks collected. The script therefore has to
 * be written before the steps that play it, counting from the input module's next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ComponentDragListener.h"
#include "foundation/ui/DragEmitter.h"
#include "foundation/ui/ShadowText.h"
#include "foundation/ui/TimerView.h"
#include "foundation/util/ComponentExtensions.h"
#include "foundation/util/ImageExtension.h"
#include "support/GameEngineFixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace kinloom;

class UiComponentsTest : public testsupport::GameEngineFixture {
protected:
    // Within the fixture this name hides the engine type, which is why the component is written
    // engine::Canvas. Each call creates another canvas, so a test calls it once and keeps the
    // reference.
    SceneObject& Canvas() {
        SceneObject& c = SceneObject::CreateUI("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }
    engine::ui::Text& AddText(SceneObject& parent, std::string name) {
        return SceneObject::CreateUI(std::move(name), &parent).AddComponent<engine::ui::Text>();
    }
};

TEST_F(UiComponentsTest, TimerAndShadowTexts) {
    SceneObject& canvas = Canvas();
    auto& view = canvas.AddComponent<TimerView>();
    view._timerText = &AddText(canvas, "Timer");
    // 3661 s is 1 h, 1 min and 1 s; the odd second does not appear in the text.
    view.SetTimerText(3661);
    EXPECT_EQ(view._timerText->GetText(), "1h 1m");
    // Zero clears the label instead of showing a zero time.
    view.SetTimerText(0);
    EXPECT_EQ(view._timerText->GetText(), "");

    auto& shadow = canvas.AddComponent<ShadowText>();
    shadow._shadowText = &AddText(canvas, "Shadow");
    shadow._contentText = &AddText(canvas, "Content");
    // Black is set before the content colour, so the checks below can tell that recolouring the
    // content leaves the shadow alone, while the text goes to both.
    shadow._shadowText->SetColor(engine::Color::Black());
    shadow.SetText("Level 12");
    shadow.SetContentColor(engine::Color(1, 0.8f, 0));
    EXPECT_EQ(shadow._shadowText->GetText(), "Level 12");
    EXPECT_EQ(shadow._contentText->GetText(), "Level 12");
    EXPECT_EQ(shadow._shadowText->GetColor(), engine::Color::Black());
    EXPECT_EQ(shadow._contentText->GetColor(), engine::Color(1, 0.8f, 0));

    // Null-tolerant text setting works for UI and world texts alike.
    engine::Ref<engine::ui::Text> label = &AddText(canvas, "Label");
    ComponentExtensions::TrySetText(label, "hi");
    EXPECT_EQ(label->GetText(), "hi");
    engine::Ref<engine::WorldText> world = &Create("World").AddComponent<engine::WorldText>();
    ComponentExtensions::TrySetText(world, "there");
    EXPECT_EQ(world->GetText(), "there");
    // The label now refers to a destroyed text. The next call has nothing to check afterwards; it
    // passes by returning without touching the dead object.
    engine::DestroyImmediate(*label);
    ComponentExtensions::TrySetText(label, "gone");
}

TEST_F(UiComponentsTest, ImageDrawTypeFromASpriteDrawMode) {
    SceneObject& canvas = Canvas();
    auto& image = SceneObject::CreateUI("Image", &canvas).AddComponent<engine::ui::Image>();
    using Type = engine::ui::Image::Type;
    struct Case { engine::SpriteDrawMode mode; Type type; };
    for (auto c : {Case{engine::SpriteDrawMode::Sliced, Type::Sliced}, Case{engine::SpriteDrawMode::Tiled, Type::Tiled},
                   Case{engine::SpriteDrawMode::Simple, Type::Simple}}) {
        ImageExtension::SetDrawType(image, c.mode);
        EXPECT_EQ(image.GetType(), c.type);
    }
    // Filled is a type that none of the three cases produces, so an unknown mode that wrote
    // anything would show. The type has to stay as it was.
    image.SetType(Type::Filled);
    ImageExtension::SetDrawType(image, static_cast<engine::SpriteDrawMode>(7));
    EXPECT_EQ(image.GetType(), Type::Filled);
}

TEST_F(UiComponentsTest, DragEmitterTracksWhileMutedAndSkipsTheUi) {
    SceneObject& camObject = Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<engine::Camera>();
    auto& input = GetEngine().Module<engine::Input>();
    auto& drag = Create("Drag").AddComponent<DragEmitter>();
    // Muted before the press: the emitter must still follow the pointer but call nobody.
    drag.SetIsEmit(false);
    std::vector<std::pair<Vec3, Vec3>> moves;
    std::vector<Vec3> starts, ends;
    drag.DragStartCallback.Add(drag, [&](Vec3 p) { starts.push_back(p); });
    drag.DraggingCallback.Add(drag, [&](Vec3 a, Vec3 b) { moves.emplace_back(a, b); });
    drag.DragEndCallback.Add(drag, [&](Vec3 p) { ends.push_back(p); });
    Step();

    int64_t f = input.NextFrame();
    // Press in frame f, x = 1 in f + 1, x = 2 in f + 2, release in f + 3. The two steps below play
    // f and f + 1, so the emitter is unmuted between the two moves.
    input.Script().Press(f, cam, {0, 0, 0}).Move(f + 1, cam, {1, 0, 0}).Move(f + 2, cam, {2, 0, 0}).Release(f + 3, cam, {2, 0, 0});
    Step(2);  // pressed and moved once, all silent
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_TRUE(starts.empty() && moves.empty());
    drag.SetIsEmit(true);
    Step();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].first.x, 1, 1e-3);  // from the last tracked position
    EXPECT_NEAR(moves[0].second.x, 2, 1e-3);
    Step();
    EXPECT_FALSE(drag.IsDragging());
    // The end is reported although the start was not, as the emitter was unmuted by the time of
    // the release.
    ASSERT_EQ(ends.size(), 1u);

    // A press over a raycast-catching UI element starts no drag.
    SceneObject& canvas = Canvas();
    auto& cover = SceneObject::CreateUI("Cover", &canvas);
    cover.AddComponent<engine::ui::Image>();
    // Anchors in opposite corners with no size delta stretch the cover over the whole canvas, so
    // the press lands on it wherever the world origin is on screen.
    cover.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    cover.GetRectTransform()->SetSizeDelta({0, 0});
    Step();
    f = input.NextFrame();
    input.Script().Press(f, cam, {0, 0, 0}).Release(f + 1, cam, {0, 0, 0});
    Step(2);
    // The list has collected since the top of the test, so this also proves that unmuting in
    // mid-drag sends no late start.
    EXPECT_EQ(starts.size(), 0u);
    EXPECT_FALSE(drag.IsDragging());
}

TEST_F(UiComponentsTest, DragListenerBesideAScrollViewReportsTheBeginningOfADrag) {
    auto& input = GetEngine().Module<engine::Input>();
    SceneObject& canvas = Canvas();
    SceneObject& list = SceneObject::CreateUI("Clues", &canvas);
    list.AddComponent<engine::ui::Image>();
    list.GetRectTransform()->SetSizeDelta({400, 400});
    SceneObject& content = SceneObject::CreateUI("Content", &list);
    // The content is 1200 high in a 400 high list, which leaves 800 to scroll.
    content.GetRectTransform()->SetSizeDelta({400, 1200});
    list.AddComponent<engine::ui::ScrollView>().SetContent(content.GetRectTransform()).SetHorizontal(false);
    // The listener shares its object with the scroll view, and both have to receive the same drag.
    auto& listener = list.AddComponent<ComponentDragListener>();
    int begun = 0;
    listener.BeginDragCallback.Add(listener, [&] { ++begun; });
    Step();
    // 80 pixels upward over 4 frames; the 8 steps leave room for the release to be handled.
    input.Script().Drag(input.NextFrame(), {270, 480}, {270, 560}, 4);
    Step(8);
    EXPECT_EQ(begun, 1);
    EXPECT_GT(content.GetRectTransform()->GetAnchoredPosition().y, 0);  // the list still scrolls
    input.Script().Tap(input.NextFrame(), {270, 480});
    Step(4);
    EXPECT_EQ(begun, 1);  // a tap is no drag
}
