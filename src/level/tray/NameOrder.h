#pragma once
#include <string>
#include <string_view>

namespace kinloom {

// The order of names shown to players: letters compared without case and without the accents of the
// Latin-1 letters ("Émile" sorts with "Emil"), then the exact bytes, so the order is total and the same on
// every machine. Names that are equal get equal keys.
class NameOrder {
public:
    static std::string Key(std::string_view name);
    static bool Less(std::string_view a, std::string_view b) { return Key(a) < Key(b); }
};

}  // namespace kinloom
