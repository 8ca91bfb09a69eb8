#pragma once
#include <cstdint>
#include <string>

#include "game/ProgressionMode.h"

namespace kinloom {

// A number per progression mode (unlock levels and coin costs of power-ups); the name labels it for editing.
class ProgressionModeIntPair {
public:
    ProgressionModeIntPair() = default;
    ProgressionModeIntPair(std::string pairName, kinloom::ProgressionMode mode, int32_t value)
        : _pairName(std::move(pairName)), _progressionMode(mode), _value(value) {}

    kinloom::ProgressionMode ProgressionMode() const { return _progressionMode; }
    int32_t Value() const { return _value; }
    const std::string& PairName() const { return _pairName; }

private:
    std::string _pairName;
    kinloom::ProgressionMode _progressionMode = kinloom::ProgressionMode::Normal;
    int32_t _value = 0;
};

}  // namespace kinloom
