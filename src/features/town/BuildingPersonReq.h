#pragma once
#include <string>

#include "level/person/PersonAttributes.h"

namespace kinloom {

// Who may fill one slot of a building: a gender, an occupation, both, or anybody (both None).
struct BuildingPersonReq {
    std::string Label;
    kinloom::Gender Gender = kinloom::Gender::None;
    kinloom::Occupation Occupation = kinloom::Occupation::None;

    static BuildingPersonReq CreateNoReq() { return {}; }
    bool IsNoReq() const { return Gender == kinloom::Gender::None && Occupation == kinloom::Occupation::None; }
    // None on either side matches anything.
    bool IsMetBy(kinloom::Gender gender, kinloom::Occupation occupation) const {
        return (Gender == kinloom::Gender::None || Gender == gender) &&
               (Occupation == kinloom::Occupation::None || Occupation == occupation);
    }
    // Occupation first (higher numbers first), then female before male before anybody.
    int SortKey() const { return static_cast<int>(Gender) + static_cast<int>(Occupation) * 100; }
};

}  // namespace kinloom
