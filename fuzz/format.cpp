// The composite formatter with texts from data: never throws, whatever the placeholders and arguments.
// The first bytes choose the arguments, the rest is the format.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 17) return 0;
    fuzz::Quiet();
    int64_t i;
    double d;
    std::memcpy(&i, data, 8);
    std::memcpy(&d, data + 8, 8);
    const uint8_t count = data[16] % 6;
    std::string_view rest = fuzz::Text(data + 17, size - 17);
    // The format's first line doubles as a text argument.
    std::string_view word = rest.substr(0, rest.find('\n'));

    std::vector<engine::FormatArg> args;
    const engine::FormatArg all[] = {i, d, static_cast<float>(d), static_cast<uint64_t>(i), word, i % 2 == 0};
    for (uint8_t k = 0; k < count; ++k) args.push_back(all[k]);
    try {
        std::string out = engine::FormatArgs(rest, args);
        (void)out;
        for (const auto& a : all) (void)engine::ToText(a, word);
    } catch (...) {
        fuzz::Check(false, "the formatter threw");
    }
    return 0;
}
