/*
 * Non-template helpers behind the collection templates. A shuffle key takes four 32-bit draws from
 * its source.
 */
#include "foundation/util/ListExtension.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace kinloom::detail {

void WarnEmptyCollection(std::string_view where) {
    engine::Log::Warning("Collections", std::string(where) + " on an empty collection; the default value is used");
}

std::array<uint64_t, 2> NewUuidKey(engine::Random& source) {
    auto word = [&source] { return (static_cast<uint64_t>(source.NextUInt()) << 32) | source.NextUInt(); };
    uint64_t hi = word(), lo = word();
    // The two masks overwrite six fixed bits, leaving 122 random bits to order by.
    hi = (hi & ~0xF000ull) | 0x4000ull;                    // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    return {hi, lo};
}

}  // namespace kinloom::detail
