/*
 * Turns part kinds into names and back. Parsing compares against the names the switch returns, so
 * both directions share one spelling.
 */
#include "features/seasonal/Xmas23Types.h"

#include <algorithm>
#include <cctype>

namespace kinloom {

std::string_view SnowmanPartTypeName(SnowmanPartType type) {
    switch (type) {
    case SnowmanPartType::Head: return "Head";
    case SnowmanPartType::Eyes: return "Eyes";
    case SnowmanPartType::NoseMouth: return "NoseMouth";
    case SnowmanPartType::Body: return "Body";
    case SnowmanPartType::Hand: return "Hand";
    // Leaves the switch for the shared return, which also serves numbers outside the enum.
    case SnowmanPartType::None: break;
    }
    return "None";
}

std::optional<SnowmanPartType> ParseSnowmanPartType(std::string_view name) {
    auto same = [name](std::string_view member) {
        // Sizes are compared first because std::equal reads as many characters from member as name
        // has.
        return name.size() == member.size() && std::equal(name.begin(), name.end(), member.begin(), [](char a, char b) {
                   // The cast matters: tolower is undefined for negative char values.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // Tested apart, since the list of kinds leaves None out.
    if (same("None")) return SnowmanPartType::None;
    for (SnowmanPartType kind : kSnowmanPartKinds)
        if (same(SnowmanPartTypeName(kind))) return kind;
    return std::nullopt;
}

bool IsSnowmanPartKind(SnowmanPartType type) {
    return std::find(std::begin(kSnowmanPartKinds), std::end(kSnowmanPartKinds), type) != std::end(kSnowmanPartKinds);
}

}  // namespace kinloom
