#pragma once
#include <string>
#include <vector>

#include "game/PowerupType.h"

namespace kinloom {

// The power-up rules both generations share, over their own entry types (each offers PowerupType() and
// UnlockShownPrefKey()): the first entry of a type is that power-up's, and each unlock window is shown once,
// remembered as 1 under the entry's preference key.
namespace powerup_unlocks {

bool IsUnlockShown(const std::string& prefKey);
void SetUnlockShown(const std::string& prefKey, bool shown);
void SavePrefs();

template <class Data>
const Data* Find(const std::vector<Data>& list, PowerupType type) {
    for (const Data& data : list)
        if (data.PowerupType() == type) return &data;
    return nullptr;
}

// The first entry, in list order, that `isDue` accepts and whose unlock window was not shown yet.
template <class Data, class IsDue>
const Data* FirstDue(const std::vector<Data>& list, IsDue&& isDue) {
    for (const Data& data : list)
        if (isDue(data) && !IsUnlockShown(data.UnlockShownPrefKey())) return &data;
    return nullptr;
}

template <class Data>
void MarkShown(const std::vector<Data>& list, PowerupType type) {
    const Data* data = Find(list, type);
    if (!data) return;
    SetUnlockShown(data->UnlockShownPrefKey(), true);
    SavePrefs();
}

template <class Data>
void ResetAll(const std::vector<Data>& list) {
    for (const Data& data : list) SetUnlockShown(data.UnlockShownPrefKey(), false);
    SavePrefs();
}

}  // namespace powerup_unlocks
}  // namespace kinloom
