#pragma once
#include <string>
#include <vector>

namespace kinloom {

// The old generation's reward bag. A default one pays nothing.
class GameItem {
public:
    int HardCurrency() const { return _hardCurrency; }
    void SetHardCurrency(int value) { _hardCurrency = value; }
    int TownCurrency() const { return _townCurrency; }
    void SetTownCurrency(int value) { _townCurrency = value; }
    int EventCurrency() const { return _eventCurrency; }
    void SetEventCurrency(int value) { _eventCurrency = value; }
    const std::vector<std::string>& SkinIds() const { return _skinIds; }
    void AddSkinId(std::string id) { _skinIds.push_back(std::move(id)); }

private:
    int _hardCurrency = 0;   // coins
    int _townCurrency = 0;   // hammers
    int _eventCurrency = 0;
    std::vector<std::string> _skinIds;
};

}  // namespace kinloom
