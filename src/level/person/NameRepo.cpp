/*
 * Picks a catalogue name by random index, leaving the empty case to the lookup.
 */
#include "level/person/NameRepo.h"

#include "engine/Random.h"
#include "foundation/util/ListExtension.h"

namespace kinloom {

std::string NameRepo::RandomName(engine::Random& random) const {
    return ListExtension::SafeGetByIndex(_names, random.Range(0, int(_names.size())));
}

}  // namespace kinloom
