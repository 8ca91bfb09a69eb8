#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/HeaderHandler.h"
#include "lobby/NotEnoughCoinsWindow.h"

using namespace kinloom;

namespace {

// Shown to the player: active, and no canvas group above it fully transparent.
bool Visible(const engine::ui::Text& text) {
    if (!text.GetSceneObject().IsActiveInHierarchy()) return false;
    for (const engine::SceneObject* o = &text.GetSceneObject(); o; o = o->GetParent())
        if (const auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->GetAlpha() == 0) return false;
    return true;
}

// Numbers, prices, timers and emoji say the same in every language: only texts with a letter are words.
bool HasLetter(const std::string& text) {
    // UTF-8 never puts an ASCII byte inside another character.
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

class TranslatedViewsTest : public lobbytest::LobbyTest {
protected:
    // The words of every visible text, as drawn now.
    std::map<const engine::ui::Text*, std::string> VisibleWords() {
        std::map<const engine::ui::Text*, std::string> out;
        for (auto* text : GetWorld().FindObjectsOfType<engine::ui::Text>())
            if (Visible(*text) && HasLetter(text->GetText())) out[text] = text->GetText();
        return out;
    }
    // As the settings' language list does.
    void SetLanguage(Language language) {
        auto& localizer = Global().Resolve<LocalizerService>();
        localizer.SetSelectedLanguage(language);
        localizer.SetActiveLanguage(language);
        Step(20);
    }
};

// Each view is opened in English and the language then changed under it, in every shipped language: no word
// it shows may stay English, whether it was drawn at the opening or drawn again since.
TEST_F(TranslatedViewsTest, NoVisibleTextStaysEnglishInAnyShippedLanguage) {
    BootTo(12);
    PastArrivalOffers();
    struct View {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // A text the view shows in English, so a view that did not open fails rather than passes.
        const char* shows = nullptr;
    };
    const std::vector<View> views{
        {"the lobby's play section", [] {}, [] {}},
        {"the shop section", [this] { Ask(Type::Shop); }, [this] { Ask(Type::Play); }},
        {"the skins section", [this] { Ask(Type::Skins); }, [this] { Ask(Type::Play); }},
        {"the stories section", [this] { Ask(Type::Story); }, [this] { Ask(Type::Play); }},
        {"the calendar section", [this] { Ask(Type::Calendar); }, [this] { Ask(Type::Play); }},
        {"the not-enough-coins window", [] { bus().Publish(OpenOutOfCoinsSignal(120, "test")); },
         [this] { Root().NotEnoughCoins()->Get()->OnClose(); }, "You need 120 more coins"},
        {"the shop at its coin packs", [this] { Lobby()->Resolve<HeaderHandler>().OpenCoins(); },
         [this] { PastArrivalOffers(); }},
    };
    // Texts that rightly read the same in a language as in English (Unknown: in every language).
    const struct Same {
        Language language;
        std::regex text;
    } same[]{
        {Language::Unknown, std::regex("Kinloom")},                  // the game's name
        {Language::Unknown, std::regex("[0-9.]+[KM]")},              // amounts: "2.5K"
        {Language::Unknown, std::regex("([0-9]+[dhms] ?)+")},         // countdowns: "3d 20h"
        {Language::Spanish, std::regex("Popular")},
        {Language::Portuguese, std::regex("Popular")},
        {Language::German, std::regex("Shop")},
    };
    auto isSame = [&](Language language, const std::string& text) {
        for (const Same& s : same)
            if ((s.language == Language::Unknown || s.language == language) && std::regex_match(text, s.text)) return true;
        return false;
    };
    const auto& languages = LanguageConfig::Shipped().Datas;
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        SetLanguage(Language::English);
        view.open();
        Step(60);
        const auto english = VisibleWords();
        std::set<std::string> englishWords;
        for (const auto& [text, words] : english) englishWords.insert(words);
        EXPECT_FALSE(english.empty());
        if (view.shows) EXPECT_TRUE(englishWords.contains(view.shows)) << view.shows;
        for (const LanguageDataItem& item : languages) {
            if (item.Language == Language::English) continue;
            SetLanguage(item.Language);
            for (const auto& [text, words] : VisibleWords())
                if (englishWords.contains(words) && !isSame(item.Language, words))
                    ADD_FAILURE() << "\"" << words << "\" stays English in " << LanguageName(item.Language) << " ("
                                  << text->GetSceneObject().GetName() << ")";
        }
        SetLanguage(Language::English);
        view.close();
        Step(30);
    }
}

}  // namespace
