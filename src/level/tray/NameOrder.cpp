#include "level/tray/NameOrder.h"

namespace kinloom {

namespace {

// Base letters of U+00C0..U+00FF; an empty entry keeps the character as it is.
constexpr const char* kLatin1Base[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0..CF
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0..DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0..EF
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0..FF
};

}  // namespace

std::string NameOrder::Key(std::string_view name) {
    std::string key;
    key.reserve(name.size() * 2 + 1);
    for (size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            key += char(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < name.size()) {
            auto next = static_cast<unsigned char>(name[i + 1]);
            const char* base = next >= 0x80 && next <= 0xBF ? kLatin1Base[next - 0x80] : "";
            if (*base) {
                key += base;
                ++i;
            } else {
                key += char(c);
            }
        } else {
            key += char(c);
        }
    }
    key += '\0';  // a name sorts before its own continuations ("Ann" before "Anna")
    key.append(name);
    return key;
}

}  // namespace kinloom
