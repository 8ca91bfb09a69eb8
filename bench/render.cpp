/*
 * Times whole engine frames over one shared scene under three loads: nothing changing, every
 * label's text changing, and every card's scale changing. Each benchmark builds its own board
 * before the timed loop, and the board's constructor already steps a few frames, so the loop
 * measures only repeated frames. The changing cases reach the scene through the board's list of
 * labels, either directly or by going up from a label to its card.
 */
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

using namespace engine;

// A board like the game's on the software renderer at 540x960: 200 sprites (cards, discs, portraits) and 50
// name labels.
struct Board {
    Engine engine;
    // Not owned: the labels belong to the scene in the engine above, so these pointers are good
    // only while that engine lives. Entry i is the label of card i.
    std::vector<WorldText*> texts;

    Board() {
        engine.Module<RenderSystem>().SetBackend(MakeOffscreenBackend({540, 960}));
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(4.8f);
        // The first two are sequences joined by U+200D, the others single code points. Indexing
        // with i % 6 shares six faces among 50 cards.
        const char* faces[] = {"\U0001F469\u200D\U0001F373", "\U0001F468\u200D\U0001F692", "\U0001F475",
                               "\U0001F474", "\U0001F467", "\U0001F466"};
        for (int i = 0; i < 50; ++i) {
            SceneObject& card = SceneObject::Create("card");
            // Five columns and ten rows: card 7 has column 2 and row 1, so it sits at x = 0, y =
            // -3.15.
            card.GetTransform().SetPosition({-2.2f + (i % 5) * 1.1f, -4 + (i / 5) * 0.85f, 0});
            auto add = [&](const char* name, Sprite sprite, Color color, int order) {
                auto& r = SceneObject::Create(name, &card).AddComponent<SpriteRenderer>();
                r.SetSprite(std::move(sprite));
                r.SetColor(color);
                r.SetSortingOrder(order);
            };
            add("shadow", Sprite::Shape("shape/shadow?r=18&blur=8", {96, 80}), Color::White(), 0);
            add("card", Sprite::Shape("shape/rounded?r=14", {88, 72}), Color::FromBytes(255, 250, 240), 1);
            add("disc", Sprite::Shape("shape/circle", {52, 52}), Color::FromBytes(250, 220, 190), 2);
            Sprite face = Sprite::Emoji(faces[i % 6]);
            face.size = {44, 44};
            add("face", face, Color::White(), 3);
            SceneObject& label = SceneObject::Create("label", &card);
            label.GetTransform().SetLocalPosition({0, -0.28f, 0});
            auto& text = label.AddComponent<WorldText>();
            text.SetText("Name " + std::to_string(i));
            text.Style().size = 16;
            text.Style().color = Color::FromBytes(60, 40, 30);
            text.Style().align = TextAlign::Center;
            text.SetSortingOrder(4);
            texts.push_back(&text);
        }
        // Draws a few frames now, so first-time work on the sprites and texts stays out of the
        // timings.
        engine.GetApplication().Step(3);
    }
};

// Nothing changes: every quad comes 1:1 from the cache.
void BM_RenderStillFrame(benchmark::State& state) {
    Board board;
    for (auto _ : state) board.engine.GetApplication().Step();
    state.counters["draws"] = board.engine.Module<RenderSystem>().LastFrame().draws;
}
BENCHMARK(BM_RenderStillFrame)->Unit(benchmark::kMillisecond);

// Every label gets a new text each frame (a counter): laid out and rasterised again.
void BM_RenderChangingTexts(benchmark::State& state) {
    Board board;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // i stays below 100, so no number comes back in a later frame: frame 1 shows 100 to 149,
        // frame 2 shows 200 to 249. A repeated text could be served without new work.
        for (size_t i = 0; i < board.texts.size(); ++i) board.texts[i]->SetText(std::to_string(n * 100 + int(i)));
        board.engine.GetApplication().Step();
    }
}
BENCHMARK(BM_RenderChangingTexts)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Every card breathes (a scale tween on each): stand-ins drawn scaled while the size changes.
void BM_RenderAnimatingSprites(benchmark::State& state) {
    Board board;
    std::vector<engine::Transform*> cards;
    for (engine::WorldText* t : board.texts) cards.push_back(t->GetTransform().GetParent());
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Scales stay between 0.9 and 1.1. Adding i shifts the phase, so neighbouring cards differ
        // in size within one frame; card 0 in frame 1 gets about 1.02.
        for (size_t i = 0; i < cards.size(); ++i) cards[i]->SetLocalScale(1 + 0.1f * std::sin(0.2f * (n + int(i))));
        board.engine.GetApplication().Step();
    }
}
BENCHMARK(BM_RenderAnimatingSprites)->Unit(benchmark::kMillisecond);

}  // namespace
