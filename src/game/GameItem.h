#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace engine {
class DateTime;
}

namespace kinloom {

// The reward and price bag: any mix of currencies, power-up counts, skins and ownership flags that a purchase
// or reward can grant. Counts are never clamped here; balances clamp when a bag is applied.
class GameItem {
public:
    static constexpr std::string_view KeyNoAds = "no_ads";
    static constexpr std::string_view KeyMothersDay = "mothers_day_offer";
    static constexpr std::string_view KeyIsUnlockStories = "is_unlock_stories";
    static constexpr std::string_view KeyIsUnlockExistingStories = "is_unlock_existing_stories";
    static constexpr std::string_view KeyHardCurrency = "hard_currency";
    static constexpr std::string_view KeyTownCurrency = "town_currency";
    static constexpr std::string_view KeySolveCurrency = "solve_currency";
    static constexpr std::string_view KeyEraserCurrency = "eraser_currency";
    static constexpr std::string_view KeyFreezeCurrency = "freeze_currency";
    static constexpr std::string_view KeyCandyCane = "candy_cane";
    static constexpr std::string_view KeyEventCurrency = "event_currency";
    static constexpr std::string_view KeySkinIds = "skin_ids";
    static constexpr std::string_view KeyIsOwnExistingSkins = "is_own_existing_skins";
    static constexpr std::string_view KeyDailyChallengePass = "daily_challenge_pass";

    GameItem() = default;
    // C++ copies are whole copies (bags are returned and stored by value).
    GameItem(const GameItem&) = default;
    GameItem& operator=(const GameItem&) = default;
    // The game's copy of a bag (doubling a reward copies it this way): a new bag followed by Copy(other), so
    // the Easter premium and the temporary no-ads days stay 0.
    static GameItem CopyOf(const GameItem& other);
    explicit GameItem(const engine::Json& json);

    bool NoAds() const { return _noAds; }
    bool MothersDay() const { return _mothersDay_offer; }
    bool IsUnlockStories() const { return _isUnlockStories; }
    bool IsUnlockExistingStories() const { return _isUnlockExistingStories; }
    int32_t HardCurrency() const { return _hardCurrency; }
    int32_t TownCurrency() const { return _townCurrency; }
    int32_t SolveCurrency() const { return _solveCurrency; }
    int32_t EraserCurrency() const { return _eraserCurrency; }
    int32_t FreezeCurrency() const { return _freezeCurrency; }
    int32_t CandyCane() const { return _candyCane; }
    int32_t EventCurrency() const { return _eventCurrency; }
    const std::vector<std::string>& SkinIds() const { return _skinIds; }
    bool IsOwnExistingSkins() const { return _isOwnExistingSkins; }
    int32_t DailyChallengePass() const { return _dailyChallengePass; }
    int32_t Easter24Event() const { return _easter24_event; }
    int32_t TempNoAds() const { return _tempNoAds; }
    // The analytics name of the event currency.
    static std::string EventCurrencyName() { return "chinese_gold"; }

    bool SetNoAds(bool value) { return _noAds = value; }
    bool SetMothersDay(bool value) { return _mothersDay_offer = value; }
    bool SetIsUnlockStories(bool value) { return _isUnlockStories = value; }
    bool SetIsUnlockExistingStories(bool value) { return _isUnlockExistingStories = value; }
    bool SetIsOwnExistingSkins(bool value) { return _isOwnExistingSkins = value; }

    int32_t AddHardCurrency(int32_t value) { return _hardCurrency = Sum(_hardCurrency, value); }
    int32_t AddTownCurrency(int32_t value) { return _townCurrency = Sum(_townCurrency, value); }
    int32_t AddSolveCurrency(int32_t value) { return _solveCurrency = Sum(_solveCurrency, value); }
    int32_t AddEraserCurrency(int32_t value) { return _eraserCurrency = Sum(_eraserCurrency, value); }
    int32_t AddFreezeCurrency(int32_t value) { return _freezeCurrency = Sum(_freezeCurrency, value); }
    int32_t AddCandyCane(int32_t value) { return _candyCane = Sum(_candyCane, value); }
    int32_t AddEventCurrency(int32_t value) { return _eventCurrency = Sum(_eventCurrency, value); }

    int32_t SetHardCurrency(int32_t value) { return _hardCurrency = value; }
    int32_t SetTownCurrency(int32_t value) { return _townCurrency = value; }
    int32_t SetSolveCurrency(int32_t value) { return _solveCurrency = value; }
    int32_t SetEraserCurrency(int32_t value) { return _eraserCurrency = value; }
    int32_t SetFreezeCurrency(int32_t value) { return _freezeCurrency = value; }
    int32_t SetCandyCane(int32_t value) { return _candyCane = value; }
    int32_t SetEventCurrency(int32_t value) { return _eventCurrency = value; }
    void SetTempNoAds(int32_t days) { _tempNoAds = days; }
    // Item assets are the only source of the Easter premium.
    void SetEaster24Event(int32_t value) { _easter24_event = value; }

    // False when the list already holds the id.
    bool AddSkinId(const std::string& id);
    // The date's month code, year * 100 + month.
    void SetDailyChallengePass(const engine::DateTime& date);
    void SetDailyChallengePass(int32_t monthYear) { _dailyChallengePass = monthYear; }

    // Every written field of the other bag; this bag's Easter premium and temporary no-ads days stay.
    GameItem& Copy(const GameItem& other);
    // Flags by OR, counts summed, the other's new skins appended, the other's pass month code taken (also 0).
    GameItem& Merge(const GameItem& other);
    // The seven counts times m.
    GameItem& Multiply(int32_t multiplier);
    // The Easter premium is not looked at.
    bool IsEmpty() const;

    // All fourteen keys, in a fixed order; the Easter premium and temporary no-ads days are never written.
    engine::Json Serialize() const;
    // Reads the keys that are there and leaves the other fields; a value of another JSON kind is converted.
    void Deserialize(const engine::Json& json);

private:
    // Saturating, so a huge reward cannot wrap around.
    static int32_t Sum(int32_t a, int64_t b);
    bool _noAds = false;
    bool _isUnlockStories = false;
    bool _isUnlockExistingStories = false;
    int32_t _hardCurrency = 0;
    int32_t _townCurrency = 0;
    int32_t _solveCurrency = 0;
    int32_t _eraserCurrency = 0;
    int32_t _freezeCurrency = 0;
    int32_t _candyCane = 0;
    int32_t _eventCurrency = 0;
    std::vector<std::string> _skinIds;
    bool _isOwnExistingSkins = false;
    int32_t _dailyChallengePass = 0;
    int32_t _easter24_event = 0;
    bool _mothersDay_offer = false;
    int32_t _tempNoAds = 0;
};

}  // namespace kinloom
