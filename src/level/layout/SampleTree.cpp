/*
 * Grows the tree breadth first: families wait in a queue, and each one taken out gets children,
 * whose marriages add new families at the back. When the queue runs dry, a child left single is
 * married so that growth can go on. One count covers children and spouses alike.
 */
#include "level/layout/SampleTree.h"

#include <deque>
#include <string>

#include "engine/Random.h"

namespace kinloom {

// The root couple is made before the count is checked, so a personCount below 2 still gives two
// persons. With 3, the first child uses up the count and stays single, which leaves one family.
std::vector<TreeFamilyRecord> MakeSampleFamilies(int personCount, uint64_t seed) {
    engine::Random random(seed);
    int men = 0, women = 0, persons = 0;
    auto newPerson = [&](bool male) {
        ++persons;
        return male ? "M" + std::to_string(++men) : "F" + std::to_string(++women);
    };
    std::vector<TreeFamilyRecord> families;
    std::deque<int> open;
    // Children without a family of their own, with their gender: married off when no family is left to fill.
    std::deque<std::pair<std::string, bool>> single;
    auto marry = [&](const std::string& person, bool male) {
        families.push_back({"family_" + std::to_string(families.size() + 1), {person, newPerson(!male)}, {}});
        open.push_back(static_cast<int>(families.size()) - 1);
    };
    marry(newPerson(true), true);
    while (persons < personCount) {
        if (open.empty()) {
            if (single.empty()) break;
            auto [person, male] = single.front();
            single.pop_front();
            marry(person, male);
            continue;
        }
        const int family = open.front();
        open.pop_front();
        const int children = random.Range(1, 4);
        for (int i = 0; i < children && persons < personCount; ++i) {
            const bool male = random.Value() < 0.5f;
            const std::string child = newPerson(male);
            // Indexed anew for each child, since marry appends to families and may move its
            // elements in memory.
            families[family].children.push_back(child);
            if (persons < personCount && random.Value() < 0.6f) {
                marry(child, male);
                if (persons < personCount && random.Value() < 0.08f) marry(child, male);
            } else {
                single.emplace_back(child, male);
            }
        }
    }
    return families;
}

}  // namespace kinloom
