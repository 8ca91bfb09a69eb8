#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one JSON type of the project: keeps the order of members as written.
using Json = nlohmann::ordered_json;

// Lenient reads: a missing key gives the default quietly; a present key of the wrong type, or a number out of
// the field's range (never wrapped, rounded to infinity or cast blindly), gives the default and one log line.
// Nothing here throws into the game.
namespace json {

int GetInt(const Json& j, std::string_view key, int def = 0);
int64_t GetInt64(const Json& j, std::string_view key, int64_t def = 0);
float GetFloat(const Json& j, std::string_view key, float def = 0.0f);
double GetDouble(const Json& j, std::string_view key, double def = 0.0);
bool GetBool(const Json& j, std::string_view key, bool def = false);
std::string GetString(const Json& j, std::string_view key, std::string_view def = {});
// The array or object under `key`, or an empty one.
const Json& GetArray(const Json& j, std::string_view key);
const Json& GetObject(const Json& j, std::string_view key);
bool Has(const Json& j, std::string_view key);

// The same rules for a value itself (an element of an array); `what` names it in the log line.
int AsInt(const Json& v, int def = 0, std::string_view what = "value");
float AsFloat(const Json& v, float def = 0.0f, std::string_view what = "value");
std::string AsString(const Json& v, std::string_view def = {}, std::string_view what = "value");

// The value itself if it has the type (an integer may be written 3.0); nothing otherwise. No log.
std::optional<int> TryInt(const Json& v);
std::optional<int64_t> TryInt64(const Json& v);
std::optional<double> TryNumber(const Json& v);  // finite numbers only
std::optional<float> TryFloat(const Json& v);    // within the float range
std::optional<bool> TryBool(const Json& v);
std::optional<std::string> TryString(const Json& v);

// Far above anything the game writes, far below what would overflow the stack in a recursive walk.
inline constexpr int kMaxDepth = 512;

// Parses without throwing; on failure returns nothing and, when `error` is given, the parser's message.
// Every text read from disk or the configuration comes through here: nesting deeper than kMaxDepth is refused.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
// indent < 0: one line.
std::string Dump(const Json& j, int indent = -1);
const Json& EmptyObject();
const Json& EmptyArray();

}  // namespace json
}  // namespace engine
