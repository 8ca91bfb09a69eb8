#include "level/layout/TreeLineFitter.h"

#include <algorithm>

namespace kinloom {
namespace {

constexpr float kEps = 1e-4f;

bool IsHorizontal(const TreeLineSegment& s) { return s.size.x >= s.size.y; }

engine::Rect RectOf(const TreeLineSegment& s) {
    return {s.center.x - s.size.x / 2, s.center.y - s.size.y / 2, s.size.x, s.size.y};
}

// Along and across a line: x and y for a horizontal one, y and x for a vertical one.
struct Span {
    float lo, hi;
};
Span Along(const engine::Rect& r, bool horizontal) {
    return horizontal ? Span{r.xMin(), r.xMax()} : Span{r.yMin(), r.yMax()};
}
Span Across(const engine::Rect& r, bool horizontal) { return Along(r, !horizontal); }

// Removes [cut.lo, cut.hi] from the pieces.
void Subtract(std::vector<Span>& pieces, Span cut) {
    std::vector<Span> left;
    for (const Span& p : pieces) {
        if (cut.hi <= p.lo + kEps || cut.lo >= p.hi - kEps) {
            left.push_back(p);
            continue;
        }
        if (cut.lo > p.lo + kEps) left.push_back({p.lo, cut.lo});
        if (cut.hi < p.hi - kEps) left.push_back({cut.hi, p.hi});
    }
    pieces = std::move(left);
}

}  // namespace

std::vector<TreeLineSegment> TreeLineFitter::Fit(const std::vector<TreeLineSegment>& lines,
                                                 const std::vector<engine::Rect>& slots) {
    std::vector<std::vector<TreeLineSegment>> fitted(lines.size());
    std::vector<engine::Rect> kept;
    // Horizontal lines first, so that every vertical one meets them as they end up.
    for (bool horizontalPass : {true, false})
        for (size_t i = 0; i < lines.size(); ++i) {
            const TreeLineSegment& line = lines[i];
            const bool horizontal = IsHorizontal(line);
            if (horizontal != horizontalPass) continue;
            const engine::Rect own = RectOf(line);
            const Span across = Across(own, horizontal);
            std::vector<Span> pieces{Along(own, horizontal)};
            // Only what covers the line's whole thickness cuts it; a rectangle grazing its side leaves it.
            auto cutBy = [&](const engine::Rect& r) {
                const Span a = Across(r, horizontal);
                if (a.lo <= across.lo + kEps && a.hi >= across.hi - kEps) Subtract(pieces, Along(r, horizontal));
            };
            for (const engine::Rect& slot : slots) cutBy(slot);
            for (const engine::Rect& earlier : kept) cutBy(earlier);
            for (const Span& p : pieces) {
                TreeLineSegment piece = line;
                const float middle = (p.lo + p.hi) / 2, length = p.hi - p.lo;
                if (p.lo != Along(own, horizontal).lo || p.hi != Along(own, horizontal).hi) {
                    (horizontal ? piece.center.x : piece.center.y) = middle;
                    (horizontal ? piece.size.x : piece.size.y) = length;
                }
                kept.push_back(RectOf(piece));
                fitted[i].push_back(piece);
            }
        }
    std::vector<TreeLineSegment> result;
    for (auto& pieces : fitted) result.insert(result.end(), pieces.begin(), pieces.end());
    return result;
}

}  // namespace kinloom
