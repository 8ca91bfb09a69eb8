#pragma once
#include <string>

#include "features/race/RaceData.h"
#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The race record: the one current race. Not part of the cloud save.
class RacePersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "Race.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    RaceData& GetRaceData() { return _raceData; }
    void SetRaceData(RaceData raceData) { _raceData = std::move(raceData); }

private:
    RaceData _raceData;
};

}  // namespace kinloom
