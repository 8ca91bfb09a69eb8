/*
 * Cuts tagged text into spans of one look and answers questions of reading direction from those
 * spans. A single forward pass collects characters in a pending buffer while tags change counters
 * and stacks of what is open. The buffer becomes a span when the look really changes, at a line
 * break or at the end. The direction checks parse the text again, so they see tags and entities
 * just as a rich-text layout does.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/text/HtmlColor.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Underline, Color, Size };

// The longest tag name ("color"): an '=' further in cannot follow a name.
constexpr size_t kLongestName = 5;

// The properties that decide where a span ends; the defaulted comparison tells whether a tag
// changed anything.
struct Look {
    bool bold, italic, underline;
    Color color;
    float size;
    bool operator==(const Look&) const = default;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Takes a plain number or a percentage of `base`. The number has to use up the whole text, so
// "12px" fails. With base 20, "150%" gives 30; results are capped at 1000.
bool ParseSize(std::string_view v, float base, float& out) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // Written as !(value > 0) so that NaN is refused along with zero and negative numbers.
    if (ec != std::errc() || end != v.data() + v.size() || !(value > 0)) return false;
    out = std::min(percent ? base * value / 100.f : value, 1000.f);
    return true;
}

class Parser {
public:
    Parser(Color color, float size, bool bold, bool italic, bool underline)
        : base_{bold, italic, underline, color, size} {}

    // Good for one text per Parser: tags left open are not reset and the spans are moved out at
    // the end.
    std::vector<TextSpan> Run(std::string_view text) {
        size_t i = 0;
        // The first '>' after the latest '<': found by one forward scan shared by every '<', so a text full
        // of '<' stays linear (npos once there is none left).
        size_t close = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '<') {
                // A position at or before i belongs to an earlier '<', so only then is the search
                // repeated.
                if (close != std::string_view::npos && close <= i) close = text.find('>', i + 1);
                // When Tag refuses the body, control falls through and the '<' is appended like
                // any other character; what follows it is then read as ordinary text.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
                // The character an entity stands for is not scanned again: "&amp;lt;" shows as
                // "&lt;", not as "<".
                if (Entity(text, i, "&lt;", '<') || Entity(text, i, "&gt;", '>') || Entity(text, i, "&amp;", '&'))
                    continue;
            } else if (c == '\n') {
                Break();
                ++i;
                continue;
            } else if (c == '\r') {
                ++i;
                continue;
            }
            pending_ += c;
            ++i;
        }
        Flush();
        return std::move(spans_);
    }

private:
    bool Entity(std::string_view text, size_t& i, std::string_view entity, char shown) {
        if (text.substr(i, entity.size()) != entity) return false;
        pending_ += shown;
        i += entity.size();
        return true;
    }

    // Applies a tag's body (between < and >); false leaves it to be shown as text.
    bool Tag(std::string_view body) {
        if (EqualsNoCase(body, "br") || EqualsNoCase(body, "br/") || EqualsNoCase(body, "br /")) {
            Break();
            return true;
        }
        if (!body.empty() && body[0] == '/') {
            // A closing tag ends the latest open tag of its kind; tags of other kinds do not matter to it.
            TagKind kind;
            // KindOf leaves `kind` unset when it fails, and the short-circuit keeps IsOpen from
            // reading it then.
            if (!KindOf(body.substr(1), kind) || !IsOpen(kind)) return false;
            // Taken before the counters change, because the pending text was written in this look.
            const Look before = Current();
            switch (kind) {
                case TagKind::Bold: --bold_; break;
                case TagKind::Italic: --italic_; break;
                case TagKind::Underline: --underline_; break;
                case TagKind::Color: colors_.pop_back(); break;
                case TagKind::Size: sizes_.pop_back(); break;
            }
            FlushIfChanged(before);
            return true;
        }
        // Bounded, so that each tag costs constant time before its name is known.
        size_t eq = body.substr(0, kLongestName + 1).find('=');
        std::string_view name = body.substr(0, eq);
        TagKind kind;
        if (!KindOf(name, kind)) return false;
        bool hasValue = eq != std::string_view::npos;
        bool wantsValue = kind == TagKind::Color || kind == TagKind::Size;
        // Refuses "<b=1>" as well as a bare "<color>".
        if (hasValue != wantsValue) return false;
        Color color;
        float size = 0;
        if (kind == TagKind::Color && !ParseHtmlColor(Unquote(body.substr(eq + 1)), color)) return false;
        // A percentage is of the size in force here, so nested tags multiply: from 20, 150% gives
        // 30, and 50% inside that gives 15.
        if (kind == TagKind::Size && !ParseSize(Unquote(body.substr(eq + 1)), Current().size, size)) return false;
        const Look before = Current();
        switch (kind) {
            case TagKind::Bold: ++bold_; break;
            case TagKind::Italic: ++italic_; break;
            case TagKind::Underline: ++underline_; break;
            case TagKind::Color: colors_.push_back(color); break;
            case TagKind::Size: sizes_.push_back(size); break;
        }
        FlushIfChanged(before);
        return true;
    }

    bool IsOpen(TagKind kind) const {
        switch (kind) {
            case TagKind::Bold: return bold_ > 0;
            case TagKind::Italic: return italic_ > 0;
            case TagKind::Underline: return underline_ > 0;
            case TagKind::Color: return !colors_.empty();
            case TagKind::Size: return !sizes_.empty();
        }
        return false;
    }

    static bool KindOf(std::string_view name, TagKind& kind) {
        if (EqualsNoCase(name, "b")) kind = TagKind::Bold;
        else if (EqualsNoCase(name, "i")) kind = TagKind::Italic;
        else if (EqualsNoCase(name, "u")) kind = TagKind::Underline;
        else if (EqualsNoCase(name, "color")) kind = TagKind::Color;
        else if (EqualsNoCase(name, "size")) kind = TagKind::Size;
        else return false;
        return true;
    }

    // The look depends only on each kind's own open tags, so it is kept per kind: constant time per span.
    Look Current() const {
        // A style that is bold by itself stays bold whatever tags close, since the base is or-ed
        // with the counter.
        return {base_.bold || bold_ > 0, base_.italic || italic_ > 0, base_.underline || underline_ > 0,
                colors_.empty() ? base_.color : colors_.back(), sizes_.empty() ? base_.size : sizes_.back()};
    }

    void Emit(std::string text, const Look& look) {
        spans_.push_back({std::move(text), look.bold, look.italic, look.underline, look.color, look.size});
    }

    void Flush() {
        // The exchange leaves the buffer empty, ready for the next span.
        if (!pending_.empty()) Emit(std::exchange(pending_, {}), Current());
    }

    // The text so far keeps the look it was written in; a tag that leaves the look as it was (a second <b>)
    // starts no new span.
    void FlushIfChanged(const Look& before) {
        if (!pending_.empty() && !(Current() == before)) Emit(std::exchange(pending_, {}), before);
    }

    // Flushes first so that the break is a span of its own. It carries the look in force, whose
    // size the layout uses for the height of an empty line.
    void Break() {
        Flush();
        Emit("\n", Current());
    }

    Look base_;
    int bold_ = 0, italic_ = 0, underline_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<TextSpan> spans_;
    std::string pending_;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, Color color, float size, bool bold, bool italic,
                                    bool underline) {
    return Parser(color, size, bold, italic, underline).Run(text);
}

// Colour and size are placeholders, as only the text is read. The first code point that is not
// neutral, a digit or an extending one decides; a text without any gives false.
bool StartsRightToLeft(std::string_view text) {
    for (const TextSpan& span : ParseRichText(text, Color::White(), 1))
        for (size_t i = 0; i < span.text.size();) {
            const char32_t c = unicode::Next(span.text, i);
            if (unicode::IsNeutral(c) || (c >= '0' && c <= '9') || unicode::Extends(c)) continue;
            return unicode::IsRightToLeft(c);
        }
    return false;
}

bool ReadsRightToLeft(std::string_view text, bool rightToLeftLanguage) {
    if (rightToLeftLanguage)
        for (const TextSpan& span : ParseRichText(text, Color::White(), 1)) {
            // A right-to-left letter in a later paragraph must not turn the first one.
            if (span.text == "\n") break;
            for (size_t i = 0; i < span.text.size();)
                if (unicode::IsRightToLeft(unicode::Next(span.text, i))) return true;
        }
    return StartsRightToLeft(text);
}

// '>' can stay as it is, because it means something only after a '<' and none is left. '&' must be
// escaped, or a name holding "&lt;" would show "<".
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

}  // namespace engine
