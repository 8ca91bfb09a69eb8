#include "engine/text/RichText.h"

#include <cctype>
#include <charconv>

#include "engine/text/HtmlColor.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Underline, Color, Size };

struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0;
};

struct Look {
    bool bold, italic, underline;
    Color color;
    float size;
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

bool ParseSize(std::string_view v, float base, float& out) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || !(value > 0)) return false;
    out = std::min(percent ? base * value / 100.f : value, 1000.f);
    return true;
}

class Parser {
public:
    Parser(Color color, float size, bool bold, bool italic, bool underline)
        : base_{bold, italic, underline, color, size} {}

    std::vector<TextSpan> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '<') {
                size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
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
            TagKind kind;
            if (!KindOf(body.substr(1), kind)) return false;
            for (size_t k = open_.size(); k-- > 0;) {
                if (open_[k].kind == kind) {
                    Flush();
                    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
                    return true;
                }
            }
            return false;
        }
        size_t eq = body.find('=');
        std::string_view name = body.substr(0, eq);
        OpenTag tag{};
        if (!KindOf(name, tag.kind)) return false;
        bool hasValue = eq != std::string_view::npos;
        bool wantsValue = tag.kind == TagKind::Color || tag.kind == TagKind::Size;
        if (hasValue != wantsValue) return false;
        if (tag.kind == TagKind::Color && !ParseHtmlColor(Unquote(body.substr(eq + 1)), tag.color)) return false;
        if (tag.kind == TagKind::Size && !ParseSize(Unquote(body.substr(eq + 1)), Current().size, tag.size))
            return false;
        Flush();
        open_.push_back(tag);
        return true;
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

    Look Current() const {
        Look look = base_;
        for (const OpenTag& t : open_) {
            switch (t.kind) {
                case TagKind::Bold: look.bold = true; break;
                case TagKind::Italic: look.italic = true; break;
                case TagKind::Underline: look.underline = true; break;
                case TagKind::Color: look.color = t.color; break;
                case TagKind::Size: look.size = t.size; break;
            }
        }
        return look;
    }

    void Emit(std::string text) {
        Look look = Current();
        spans_.push_back({std::move(text), look.bold, look.italic, look.underline, look.color, look.size});
    }

    void Flush() {
        if (!pending_.empty()) Emit(std::exchange(pending_, {}));
    }

    void Break() {
        Flush();
        Emit("\n");
    }

    Look base_;
    std::vector<OpenTag> open_;
    std::vector<TextSpan> spans_;
    std::string pending_;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, Color color, float size, bool bold, bool italic,
                                    bool underline) {
    return Parser(color, size, bold, italic, underline).Run(text);
}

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
