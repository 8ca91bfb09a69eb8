#pragma once
#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace sdk::liveops {

// The live-ops service's remote texts, by key ("UI/shop.title") and locale ("fr", "zh-CN"). Offline the
// game sets them itself (tests, a configuration that carries texts). A key without a text answers itself.
class Localization {
public:
    Localization() = default;
    explicit Localization(engine::Engine&) {}
    // The current engine's (made on first use).
    static Localization& Current();

    void SetLanguage(std::string locale) { language_ = std::move(locale); }
    const std::string& GetLanguage() const { return language_; }
    // The text of key in the current locale, or the key itself.
    std::string GetLocalizedValue(const std::string& key) const;
    void SetText(const std::string& locale, const std::string& key, std::string text);

private:
    std::string language_ = "en";
    std::map<std::string, std::map<std::string, std::string>> texts_;  // locale -> key -> text
};

}  // namespace sdk::liveops
