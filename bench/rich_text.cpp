#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/RichText.h"

using namespace engine;

namespace {

std::string Repeat(std::string_view piece, int64_t n) {
    std::string s;
    s.reserve(piece.size() * static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) s += piece;
    return s;
}

// Texts from data at their worst: tags never closed, tags that close nothing, '<' that opens no tag. Each
// should cost time in proportion to its length; a frame's budget is 16.7 ms.
void BM_OpenTags(benchmark::State& state) {
    const std::string text = Repeat("<b>x", state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenTags)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Every tag changes the look, so every tag ends a span: the most spans a text of this length can give.
void BM_AlternatingTags(benchmark::State& state) {
    const std::string text = Repeat("<b>x</b>y", state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlternatingTags)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ClosingTagsOfAnotherKind(benchmark::State& state) {
    const std::string text = Repeat("<b>", state.range(0) / 2) + Repeat("</i>x", state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClosingTagsOfAnotherKind)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LessThanWithoutTag(benchmark::State& state) {
    const std::string text = Repeat("<", state.range(0)) + ">";
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LessThanWithoutTag)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Colour tags never closed: every '<' names a colour whose value runs to the one '>' at the end.
void BM_ColorTagsWithoutEnd(benchmark::State& state) {
    const std::string text = Repeat("<color=x", state.range(0)) + ">";
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ColorTagsWithoutEnd)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// An ordinary clue, for scale.
void BM_Clue(benchmark::State& state) {
    const std::string text = "<color=#2E7D32><b>Arlo</b></color> is the <b>son</b> of <color=#C62828>Mia</color>";
    for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, Color::White(), 20));
}
BENCHMARK(BM_Clue);

}  // namespace
