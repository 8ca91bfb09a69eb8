/*
 * Turns a generated family tree into a level record, splitting the families into consecutive runs
 * and making clues from a family's first child and first parent.
 */
#include "level/build/SampleLevel.h"

#include <algorithm>
#include <string>

#include "level/layout/SampleTree.h"

namespace kinloom {

LevelData MakeSampleLevel(int personCount, int sublevelCount, uint64_t seed) {
    const auto families = MakeSampleFamilies(personCount, seed);
    LevelData level;
    // Capped at the family count, yet at least 1.
    const int count = std::max(1, std::min(sublevelCount, static_cast<int>(families.size())));
    for (int s = 0; s < count; ++s) level.sublevels.push_back({"subLevel_" + std::to_string(s), {}, {}});
    for (size_t i = 0; i < families.size(); ++i) {
        // Five families over two sublevels give indices 0, 0, 0, 1, 1.
        SublevelData& sublevel = level.sublevels[i * count / families.size()];
        const auto& f = families[i];
        sublevel.families.push_back({f.id, f.parents, f.children});
        if (!f.children.empty()) {
            const std::string& child = f.children.front();
            const std::string& parent = f.parents.front();
            sublevel.clues.push_back({child, "{" + child + "} is {" + parent + "}'s child", "[ " + child + ", " + parent + " ]", "", {}});
        }
    }
    return level;
}

}  // namespace kinloom
