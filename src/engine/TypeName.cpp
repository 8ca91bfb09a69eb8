/*
 * Turns a type's ABI name into readable text, keeping the raw name when demangling fails, and
 * words the missing-reference exception with it.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Ref.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void detail::ThrowMissingReference(const std::type_info& type) {
    throw MissingReference("missing reference: the " + TypeName(type) + " was destroyed");
}

}  // namespace engine
