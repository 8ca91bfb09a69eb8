#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of the composite formatter: a number, a boolean or a text. Texts are only viewed, so an
// argument lives as long as the call.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, Text };

    FormatArg(bool b) : kind_(Kind::Bool), i_(b) {}
    FormatArg(char c) : kind_(Kind::Text), text_(&c_, 1), c_(c) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T v) : kind_(Kind::Int), i_(v) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E e) : FormatArg(static_cast<std::underlying_type_t<E>>(e)) {}
    FormatArg(const FormatArg& o) : kind_(o.kind_), i_(o.i_), u_(o.u_), d_(o.d_), text_(o.text_), c_(o.c_) {
        if (kind_ == Kind::Text && o.text_.data() == &o.c_) text_ = std::string_view(&c_, 1);
    }
    FormatArg& operator=(const FormatArg&) = delete;

    Kind GetKind() const { return kind_; }
    int64_t Int() const { return i_; }
    uint64_t UInt() const { return u_; }
    double Number() const { return d_; }
    std::string_view Text() const { return text_; }

private:
    Kind kind_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string_view text_;
    char c_ = 0;
};

// The composite formatter of the game's texts: "{0}", "{1,5}", "{0:D2}", "{0:N0}", "{0:F1}", "{0:P0}",
// "{0:X}", custom patterns such as "{0:00}", "{0:0.##}", "{0:#,##0}", and "{{"/"}}" for braces. Numbers use
// the invariant forms (grouping ",", decimal "."), rounded half away from zero; booleans are "True"/"False".
// A malformed placeholder or a missing argument gives the text back as it stands (logged); it never throws.
// Texts from data go here, never into fmt.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// One value with a format ("N0", "00", ""...); nothing when the format does not apply to it.
std::optional<std::string> FormatValue(const FormatArg& value, std::string_view specifier);
// The same, falling back to the value's plain text.
std::string ToText(const FormatArg& value, std::string_view specifier = {});

// Booleans in logs and texts.
inline const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace engine
