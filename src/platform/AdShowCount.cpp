#include "platform/AdShowCount.h"

#include "engine/Prefs.h"

namespace kinloom {

void AdShowCount::Load() { _count = engine::Prefs::Current().GetInt(_key, 0); }

int AdShowCount::Set(int value) {
    _count = value;
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(_key, _count);
    prefs.Save();
    return _count;
}

}  // namespace kinloom
