/*
 * Times text layout and rasterising apart and then together on one short line with a bold word,
 * and layout alone on a Japanese paragraph. The fonts and style are set up before each loop, so
 * their construction is not counted.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

const char* kLine = "Mary is the <b>mother</b> of John's aunt, Anne.";  // 40 characters shown

void BM_LayoutLine(benchmark::State& state) {
    FontSet fonts;
    TextStyle style;
    style.size = 28;
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(fonts, kLine, style, {540, 0}));
}
BENCHMARK(BM_LayoutLine);

void BM_RasteriseLine(benchmark::State& state) {
    FontSet fonts;
    TextStyle style;
    style.size = 28;
    TextLayout layout = LayoutText(fonts, kLine, style, {540, 0});
    // The layout is made once above, so only rasterising is timed, plus freeing the surface,
    // without which each iteration would leak one.
    for (auto _ : state) SDL_FreeSurface(RasteriseText(layout));
}
BENCHMARK(BM_RasteriseLine);

void BM_LayoutAndRasteriseLine(benchmark::State& state) {
    FontSet fonts;
    TextStyle style;
    style.size = 28;
    for (auto _ : state) SDL_FreeSurface(RasteriseText(LayoutText(fonts, kLine, style, {540, 0})));
}
BENCHMARK(BM_LayoutAndRasteriseLine);

void BM_LayoutJapaneseParagraph(benchmark::State& state) {
    FontSet fonts;
    fonts.LoadCjk(CjkLanguage::Japanese);
    TextStyle style;
    style.size = 28;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(
            fonts, "今日は晴れていたので、私たちは公園まで歩いて行き、大きな木の下でお弁当を食べました。", style, {300, 0}));
}
BENCHMARK(BM_LayoutJapaneseParagraph);

}  // namespace
