#include "platform/AdShowCount.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace kinloom {

void AdShowCount::Load() {
    auto& prefs = engine::Prefs::Current();
    // A value of another type reads as each default: the two differ only then.
    const bool number = !prefs.HasKey(_key) || prefs.GetInt(_key, 0) == prefs.GetInt(_key, -1);
    _count = prefs.GetInt(_key, 0);
    if (!number || _count < 0) {
        engine::Log::Warning("Ads", "\"" + _key + "\" is not a count; read as 0");
        _count = 0;
    }
}

int AdShowCount::Set(int value) {
    _count = value;
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(_key, _count);
    prefs.Save();
    return _count;
}

}  // namespace kinloom
