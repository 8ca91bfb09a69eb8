#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kinloom {

// One side of a cloud-save choice: its main level and coins, and for the cloud side the document's bytes. A
// choice without bytes keeps the device's progress; one with bytes takes the cloud copy. A cloud copy that
// is there but cannot be read is not `readable` and says why.
struct CloudSaveSnapshot {
    int Level = 0;
    int HardCurrency = 0;
    std::optional<std::vector<uint8_t>> Data;
    bool readable = true;
    std::string error;

    static CloudSaveSnapshot NewEmpty() { return {}; }
    bool IsEmpty() const { return Level < 1 && HardCurrency < 1 && !Data; }
};

}  // namespace kinloom
