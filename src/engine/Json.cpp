#include "engine/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine::json {
namespace {

void WrongType(std::string_view key, const char* expected, const Json& v) {
    Log::Warning("Json", std::string(key) + ": expected " + expected + ", found " + v.type_name() + "; using the default");
}

const Json* Find(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

template <class T>
std::optional<T> Integral(const Json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(i);
    }
    // 3.0 is still an integer; 3.5 is not. The range is checked before the cast: 2^63 and above (or NaN)
    // cannot be cast at all. The upper bound is exclusive, since T's maximum may round up to 2^63 as a double.
    if (v.is_number_float()) {
        double d = v.get<double>();
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double hi = -lo;  // 2^31 or 2^63: the first value past T's maximum
        if (d >= lo && d < hi && d == std::trunc(d)) return static_cast<T>(d);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> TryInt(const Json& v) { return Integral<int>(v); }
std::optional<int64_t> TryInt64(const Json& v) { return Integral<int64_t>(v); }
std::optional<double> TryNumber(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    // A literal past the double range parses as infinity; no field can hold it.
    return std::isfinite(d) ? std::optional(d) : std::nullopt;
}
std::optional<float> TryFloat(const Json& v) {
    auto d = TryNumber(v);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}
std::optional<bool> TryBool(const Json& v) { return v.is_boolean() ? std::optional(v.get<bool>()) : std::nullopt; }
std::optional<std::string> TryString(const Json& v) {
    return v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt;
}

namespace {

void OutOfRange(std::string_view key, const char* expected, const Json& v) {
    Log::Warning("Json", std::string(key) + ": " + Dump(v) + " is out of range for " + expected + "; using the default");
}

double NumberOr(const Json& v, double def, std::string_view what) {
    if (auto n = TryNumber(v)) return *n;
    if (v.is_number()) OutOfRange(what, "a number", v);
    else WrongType(what, "a number", v);
    return def;
}

float FloatOr(const Json& v, float def, std::string_view what) {
    if (auto f = TryFloat(v)) return *f;
    if (v.is_number()) OutOfRange(what, "a float", v);
    else WrongType(what, "a number", v);
    return def;
}

template <class T>
T IntegralOr(const Json& v, T def, std::string_view what) {
    if (auto r = Integral<T>(v)) return *r;
    // A whole number too large for the field is a refusal of its own, so the log says which.
    auto d = TryNumber(v);
    if (v.is_number_integer() || (d && *d == std::trunc(*d)))
        OutOfRange(what, sizeof(T) == sizeof(int) ? "an int" : "an int64", v);
    else
        WrongType(what, "an integer", v);
    return def;
}

std::string StringOr(const Json& v, std::string_view def, std::string_view what) {
    if (auto s = TryString(v)) return *s;
    WrongType(what, "a string", v);
    return std::string(def);
}

}  // namespace

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

bool Has(const Json& j, std::string_view key) { return Find(j, key) != nullptr; }

int GetInt(const Json& j, std::string_view key, int def) {
    const Json* v = Find(j, key);
    return v ? IntegralOr<int>(*v, def, key) : def;
}

int64_t GetInt64(const Json& j, std::string_view key, int64_t def) {
    const Json* v = Find(j, key);
    return v ? IntegralOr<int64_t>(*v, def, key) : def;
}

float GetFloat(const Json& j, std::string_view key, float def) {
    const Json* v = Find(j, key);
    return v ? FloatOr(*v, def, key) : def;
}

double GetDouble(const Json& j, std::string_view key, double def) {
    const Json* v = Find(j, key);
    return v ? NumberOr(*v, def, key) : def;
}

bool GetBool(const Json& j, std::string_view key, bool def) {
    const Json* v = Find(j, key);
    if (!v) return def;
    if (auto b = TryBool(*v)) return *b;
    WrongType(key, "a boolean", *v);
    return def;
}

std::string GetString(const Json& j, std::string_view key, std::string_view def) {
    const Json* v = Find(j, key);
    return v ? StringOr(*v, def, key) : std::string(def);
}

namespace {
const Json& Container(const Json& j, std::string_view key, bool array) {
    const Json& empty = array ? EmptyArray() : EmptyObject();
    const Json* v = Find(j, key);
    if (!v) return empty;
    if (array ? v->is_array() : v->is_object()) return *v;
    WrongType(key, array ? "an array" : "an object", *v);
    return empty;
}
}  // namespace

const Json& GetArray(const Json& j, std::string_view key) { return Container(j, key, true); }
const Json& GetObject(const Json& j, std::string_view key) { return Container(j, key, false); }

int AsInt(const Json& v, int def, std::string_view what) { return IntegralOr<int>(v, def, what); }
float AsFloat(const Json& v, float def, std::string_view what) { return FloatOr(v, def, what); }
std::string AsString(const Json& v, std::string_view def, std::string_view what) { return StringOr(v, def, what); }

namespace {

// Whether arrays and objects nest deeper than `limit`, counting only brackets outside strings. On valid JSON
// this is the depth of the tree; on a text the parser refuses part way, what it built before it stopped is a
// valid prefix, so no deeper than this count.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
    // Refused before parsing: copying, comparing or writing a tree recurses once per level, so a tree this
    // deep must never be built.
    if (NestedDeeperThan(text, kMaxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const Json& j, int indent) {
    // Replace invalid UTF-8 rather than throw: a save must never fail on a bad name.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
