/*
 * A bag of currency counts, unlock flags, skin ids and a challenge pass month that can be copied,
 * merged, multiplied and saved as JSON. Reading is lenient: Deserialize hands nearly every field
 * to ReadIf, which converts the value through ToBool or ToInt and keeps the old count when the new
 * one does not fit. Merge and Multiply pass their counts through Sum, which stops at the int32_t
 * limits instead of wrapping. Fields are listed by hand in each method, so a new saved field has
 * to be added to Copy, Merge, IsEmpty, Serialize and Deserialize alike.
 */
#include "game/GameItem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace {

// The document reader's own conversions, as saved bags were always read: no error for another kind.
bool ToBool(const engine::Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Any number but zero counts as true, so 0.5 does too.
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Case is ignored but spaces are not trimmed: "TRUE" is true, while " true" and "yes" are
        // false.
        return s == "true" || s == "1";
    }
    return false;
}

// Digits as strtol took them (leading space, a sign, anything after the digits ignored), so a count the bag
// could not hold is refused rather than cut to its low bits.
std::optional<int32_t> FromText(const std::string& s) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    // from_chars does not accept a leading plus, so it is skipped by hand. In "+-5" the plus
    // stays, which makes the parse fail and give 0 instead of -5.
    if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-') ++p;
    int32_t n = 0;
    auto [stop, ec] = std::from_chars(p, end, n);
    // Too large a number and no number at all are told apart: "99999999999" gives nothing, "abc"
    // or an empty text gives 0, and " 12abc" gives 12.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    return ec == std::errc() ? n : 0;
}

// A fraction is cut toward zero; a number the field cannot hold gives nothing, never a wrapped count.
std::optional<int32_t> ToInt(const engine::Json& v) {
    // Must come before the is_number test, which is also true for integers and would send them
    // through a double.
    if (v.is_number_integer()) return engine::json::TryInt(v);
    if (v.is_number()) {
        double d = std::trunc(v.get<double>());
        // The range is checked before the cast, because casting a double that does not fit is
        // undefined. Written as a negation, the test also refuses NaN, for which both comparisons
        // are false. 2.9 passes as 2 and -2.9 as -2.
        if (!(d >= INT32_MIN && d <= INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return FromText(v.get_ref<const std::string&>());
    // Null, arrays and objects read as 0, so a key that is present with null resets its count,
    // whereas a missing key leaves it alone.
    return 0;
}

std::string ToText(const engine::Json& v) {
    // Strings are returned directly because dump() would put quotes around them; the number 7
    // becomes the text 7 through dump().
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

template <class Field>
void ReadIf(const engine::Json& json, std::string_view key, Field& field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Decided at compile time by the field's type. A flag always takes the converted value; only a
    // count can be refused, so a field holding 100 still holds 100 after reading 3000000000.
    if constexpr (std::is_same_v<Field, bool>) {
        field = ToBool(*it);
    } else if (auto n = ToInt(*it)) {
        field = *n;
    } else {
        engine::Log::Warning("GameItem", "Refused " + std::string(key) + ": " + engine::json::Dump(*it) +
                                             " is out of range; it keeps " + std::to_string(field));
    }
}

}  // namespace

// Adds in 64 bits and then clamps: 2147483000 + 1000 gives 2147483647. b is 64 bits wide so that
// Multiply can pass a whole product of two 32-bit values.
int32_t GameItem::Sum(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

GameItem GameItem::CopyOf(const GameItem& other) {
    GameItem bag;
    bag.Copy(other);
    return bag;
}

GameItem::GameItem(const engine::Json& json) { Deserialize(json); }

// Keeps the ids unique and in the order they were added; false means the bag already had this one.
bool GameItem::AddSkinId(const std::string& id) {
    if (std::find(_skinIds.begin(), _skinIds.end(), id) != _skinIds.end()) return false;
    _skinIds.push_back(id);
    return true;
}

// Only the month and year of the date are kept, as one number; IsEmpty takes 0 to mean no pass.
void GameItem::SetDailyChallengePass(const engine::DateTime& date) { _dailyChallengePass = DateTimeExtension::ToMonthYear(date); }

GameItem& GameItem::Copy(const GameItem& other) {
    if (this == &other) return *this;
    _noAds = other._noAds;
    _isUnlockStories = other._isUnlockStories;
    _isUnlockExistingStories = other._isUnlockExistingStories;
    _hardCurrency = other._hardCurrency;
    _townCurrency = other._townCurrency;
    _solveCurrency = other._solveCurrency;
    _eraserCurrency = other._eraserCurrency;
    _freezeCurrency = other._freezeCurrency;
    _candyCane = other._candyCane;
    _eventCurrency = other._eventCurrency;
    _mothersDay_offer = other._mothersDay_offer;
    _skinIds = other._skinIds;
    _isOwnExistingSkins = other._isOwnExistingSkins;
    _dailyChallengePass = other._dailyChallengePass;
    return *this;
}

// Flags are joined with "or", so a merge can switch one on but never off. Counts add up, and skin
// ids the bag already has are skipped.
GameItem& GameItem::Merge(const GameItem& other) {
    _noAds = _noAds || other._noAds;
    _mothersDay_offer = _mothersDay_offer || other._mothersDay_offer;
    _isUnlockStories = _isUnlockStories || other._isUnlockStories;
    _isUnlockExistingStories = _isUnlockExistingStories || other._isUnlockExistingStories;
    _hardCurrency = Sum(_hardCurrency, other._hardCurrency);
    _townCurrency = Sum(_townCurrency, other._townCurrency);
    _solveCurrency = Sum(_solveCurrency, other._solveCurrency);
    _eraserCurrency = Sum(_eraserCurrency, other._eraserCurrency);
    _freezeCurrency = Sum(_freezeCurrency, other._freezeCurrency);
    _candyCane = Sum(_candyCane, other._candyCane);
    _eventCurrency = Sum(_eventCurrency, other._eventCurrency);
    // A copy first: merging a bag into itself must not walk a list that grows.
    auto otherSkins = other._skinIds;
    for (const auto& id : otherSkins) AddSkinId(id);
    _isOwnExistingSkins = _isOwnExistingSkins || other._isOwnExistingSkins;
    _dailyChallengePass = other._dailyChallengePass;
    return *this;
}

// Scales the counts alone; flags, skins and the pass stay as they are. Each count is widened
// before the multiplication, since 1500000000 * 2 would overflow 32 bits; here it ends at
// 2147483647. A factor of 0 clears the counts.
GameItem& GameItem::Multiply(int32_t m) {
    _hardCurrency = Sum(0, static_cast<int64_t>(_hardCurrency) * m);
    _townCurrency = Sum(0, static_cast<int64_t>(_townCurrency) * m);
    _solveCurrency = Sum(0, static_cast<int64_t>(_solveCurrency) * m);
    _eraserCurrency = Sum(0, static_cast<int64_t>(_eraserCurrency) * m);
    _freezeCurrency = Sum(0, static_cast<int64_t>(_freezeCurrency) * m);
    _candyCane = Sum(0, static_cast<int64_t>(_candyCane) * m);
    _eventCurrency = Sum(0, static_cast<int64_t>(_eventCurrency) * m);
    return *this;
}

// A negative count also makes the bag non-empty, as counts are compared with 0 and not tested for
// being positive.
bool GameItem::IsEmpty() const {
    return !_noAds && !_mothersDay_offer && !_isUnlockStories && !_isUnlockExistingStories && !_isOwnExistingSkins &&
           _hardCurrency == 0 && _townCurrency == 0 && _solveCurrency == 0 && _eraserCurrency == 0 && _freezeCurrency == 0 &&
           _candyCane == 0 && _eventCurrency == 0 && _dailyChallengePass == 0 && _tempNoAds == 0 && _skinIds.empty();
}

// Writes these fields even at their default values, so reading the result into a used bag replaces
// its old flags and counts too.
engine::Json GameItem::Serialize() const {
    engine::Json j = engine::Json::object();
    j[KeyNoAds] = _noAds;
    j[KeyMothersDay] = _mothersDay_offer;
    j[KeyIsUnlockStories] = _isUnlockStories;
    j[KeyIsUnlockExistingStories] = _isUnlockExistingStories;
    j[KeyHardCurrency] = _hardCurrency;
    j[KeyTownCurrency] = _townCurrency;
    j[KeySolveCurrency] = _solveCurrency;
    j[KeyEraserCurrency] = _eraserCurrency;
    j[KeyFreezeCurrency] = _freezeCurrency;
    j[KeyCandyCane] = _candyCane;
    j[KeyEventCurrency] = _eventCurrency;
    j[KeySkinIds] = _skinIds;
    j[KeyIsOwnExistingSkins] = _isOwnExistingSkins;
    j[KeyDailyChallengePass] = _dailyChallengePass;
    return j;
}

// Reads over the present contents: keys that are absent keep their fields, and JSON that is not an
// object changes nothing.
void GameItem::Deserialize(const engine::Json& json) {
    if (!json.is_object()) return;
    ReadIf(json, KeyNoAds, _noAds);
    ReadIf(json, KeyMothersDay, _mothersDay_offer);
    ReadIf(json, KeyIsUnlockStories, _isUnlockStories);
    ReadIf(json, KeyIsUnlockExistingStories, _isUnlockExistingStories);
    ReadIf(json, KeyHardCurrency, _hardCurrency);
    ReadIf(json, KeyTownCurrency, _townCurrency);
    ReadIf(json, KeySolveCurrency, _solveCurrency);
    ReadIf(json, KeyEraserCurrency, _eraserCurrency);
    ReadIf(json, KeyFreezeCurrency, _freezeCurrency);
    ReadIf(json, KeyCandyCane, _candyCane);
    ReadIf(json, KeyEventCurrency, _eventCurrency);
    if (auto it = json.find(KeySkinIds); it != json.end()) {
        // A saved list replaces the current one instead of adding to it. If the key holds
        // something other than an array, the list ends up empty.
        _skinIds.clear();
        if (it->is_array())
            for (const auto& id : *it) _skinIds.push_back(ToText(id));
    }
    ReadIf(json, KeyIsOwnExistingSkins, _isOwnExistingSkins);
    ReadIf(json, KeyDailyChallengePass, _dailyChallengePass);
}

}  // namespace kinloom
