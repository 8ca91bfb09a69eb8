#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/stories_skins_shop/BaseSkin.h"
#include "features/stories_skins_shop/SimpleBaseSkin.h"
#include "game/PaymentType.h"

namespace kinloom::skin_lookup {

// The fields both generations' skin records carry, under their own names.
inline const std::string& IdOf(const BaseSkin& s) { return s.Id(); }
inline const std::string& IdOf(const SimpleBaseSkin& s) { return s.ID; }
inline PaymentType PaymentOf(const BaseSkin& s) { return s.PaymentType(); }
inline PaymentType PaymentOf(const SimpleBaseSkin& s) { return s.PaymentType; }
inline bool IsSecretSkin(const BaseSkin& s) { return s.IsSecret(); }
inline bool IsSecretSkin(const SimpleBaseSkin& s) { return s.IsSecret(); }

// The first skin of the list with this id (exact), else none.
template <class T>
const T* Find(const std::vector<T>& list, std::string_view id) {
    for (const T& skin : list)
        if (IdOf(skin) == id) return &skin;
    return nullptr;
}

// The list's first free skin: its kind's default.
template <class T>
const T* FirstFree(const std::vector<T>& list) {
    for (const T& skin : list)
        if (PaymentOf(skin) == PaymentType::None) return &skin;
    return nullptr;
}

}  // namespace kinloom::skin_lookup
