/*
 * Stores the unlock-window flags in the preferences as 1 or 0, with a missing key read as not
 * shown. Setting and saving are separate, so a batch needs one save.
 */
#include "game/PowerupUnlocks.h"

#include "engine/Prefs.h"

namespace kinloom::powerup_unlocks {

bool IsUnlockShown(const std::string& prefKey) { return engine::Prefs::Current().GetInt(prefKey, 0) != 0; }

void SetUnlockShown(const std::string& prefKey, bool shown) { engine::Prefs::Current().SetInt(prefKey, shown ? 1 : 0); }

void SavePrefs() { engine::Prefs::Current().Save(); }

}  // namespace kinloom::powerup_unlocks
