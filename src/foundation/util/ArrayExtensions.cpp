/*
 * One generator is constructed on the first call and shared by later callers.
 */
#include "foundation/util/ArrayExtensions.h"

namespace kinloom {

engine::Random& ArrayExtensions::Rng() {
    static engine::Random rng;
    return rng;
}

}  // namespace kinloom
