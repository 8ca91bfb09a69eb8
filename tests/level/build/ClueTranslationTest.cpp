#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "level/build/LevelBuildFixture.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"

using namespace kinloom;

namespace {

// The names a clue text marks, in order.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    for (size_t at = text.find("<u>"); at != std::string::npos; at = text.find("<u>", at + 3))
        names.push_back(text.substr(at + 3, text.find("</u>", at) - at - 3));
    std::sort(names.begin(), names.end());
    return names;
}

// M1 and F1 a couple, M2 their son; the clues name them in the English order of their templates' rows.
const char* kFamily = R"({
  "personData": [{"id": "M1", "name": "Arthur"}, {"id": "F1", "name": "Beth"}, {"id": "M2", "name": "Arlo"}],
  "sublevels": [{"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is the wife of {M1}", "complete": "[ F1, M1 ]", "translationId": "clue.spouse_f_2"},
               {"id": "M2", "clue": "{M2} is {M1}'s son", "complete": "[ M2, M1 ]", "translationId": "clue.child_m_1"},
               {"id": "M1", "clue": "{M1} is the father of {M2}", "complete": "[ M1, M2 ]", "translationId": "clue.parent_m_2"}]}]})";

class ClueTranslationTest : public buildtest::LevelBuildFixture {
protected:
    void SetUp() override {
        buildtest::LevelBuildFixture::SetUp();
        localizer = &Create("GameManager").AddComponent<Localizer>();
        auto repo = std::make_shared<LanguageRepo>();
        repo->_languagesData.emplace_back("English", Language::English, "gb");
        repo->_languagesData.emplace_back("Deutsch", Language::German, "de");
        repo->_languagesData.emplace_back("Русский", Language::Russian, "ru");
        repo->_languagesData.emplace_back("日本語", Language::Japanese, "jp");
        repo->_languagesData.emplace_back("العربية", Language::Arabic, "sa");
        localizer->_languageRepo = repo;
        Localizer::SetGameCore(localizer);
        localizer->Initialize();
    }
    void TearDown() override { Localizer::SetGameCore(nullptr); }

    void Speak(Language language) {
        localizer->SetActiveLanguage(language);
        Step(2);
    }
    // The clue list's texts of every stage, as the play screen shows them.
    std::vector<std::string> Texts(const Level& level) {
        std::vector<std::string> texts;
        for (const auto& stage : level.Sublevels())
            for (auto& text : level.FormatHintTexts(stage->Hints())) texts.push_back(std::move(text));
        return texts;
    }
    Level& BuildShipped(const std::string& key) {
        const auto config = engine::json::Parse(*engine::Resources::LoadText("Config/game_config.json"));
        for (const auto& record : (*config)["models"]["Levels"])
            if (record.value("id", std::string()) == key) {
                const std::string text = record.value("JsonData", std::string());
                return Build(text.c_str());
            }
        ADD_FAILURE() << "no shipped " << key;
        return Build();
    }

    Localizer* localizer = nullptr;
};

}  // namespace

// Each translation names the persons by the template's placeholders, which may stand in another order than
// the clue's own; the names must land where the translation puts them.
TEST_F(ClueTranslationTest, NamesLandWhereEachLanguagePutsThem) {
    Level& level = Build(kFamily);
    struct Case {
        Language language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {Language::English,
         {"<u>Beth</u> is the wife of <u>Arthur</u>", "<u>Arlo</u> is <u>Arthur</u>'s son", "<u>Arthur</u> is the father of <u>Arlo</u>"}},
        {Language::German,
         {"<u>Beth</u> ist die Ehefrau von <u>Arthur</u>", "<u>Arlo</u> ist der Sohn von <u>Arthur</u>",
          "<u>Arthur</u> ist der Vater von <u>Arlo</u>"}},
        // The template's "{M1}" is the clue's M2 and its "{F1}" the clue's M1: renamed at once, not in turn.
        {Language::Japanese, {"<u>Arthur</u>の妻は<u>Beth</u>です", "<u>Arlo</u>は<u>Arthur</u>の息子です", "<u>Arlo</u>の父親は<u>Arthur</u>です"}},
        {Language::Russian, {"<u>Arthur</u>: жена — <u>Beth</u>", "<u>Arthur</u>: сын — <u>Arlo</u>", "<u>Arlo</u>: отец — <u>Arthur</u>"}},
        {Language::Arabic, {"زوجة <u>Arthur</u> هي <u>Beth</u>", "ابن <u>Arthur</u> هو <u>Arlo</u>", "والد <u>Arlo</u> هو <u>Arthur</u>"}},
    };
    for (const Case& c : cases) {
        Speak(c.language);
        EXPECT_EQ(Texts(level), c.texts) << LanguageName(c.language);
    }
}

// A shipped level in a language far from English shows no English sentence, and every clue names its persons.
TEST_F(ClueTranslationTest, ShippedLevelsShowNoEnglishClue) {
    for (const char* key : {"level_12", "level_30"}) {
        Level& level = BuildShipped(key);
        Speak(Language::English);
        const std::vector<std::string> english = Texts(level);
        ASSERT_FALSE(english.empty()) << key;
        for (Language language : {Language::Japanese, Language::Arabic, Language::German}) {
            Speak(language);
            const std::vector<std::string> texts = Texts(level);
            ASSERT_EQ(texts.size(), english.size());
            for (size_t i = 0; i < texts.size(); ++i) {
                EXPECT_NE(texts[i], english[i]) << key << " in " << LanguageName(language);
                EXPECT_EQ(texts[i].find(" is "), std::string::npos) << texts[i];
                EXPECT_EQ(texts[i].find('{'), std::string::npos) << texts[i];
                EXPECT_EQ(Names(texts[i]), Names(english[i])) << texts[i];
            }
        }
    }
}

// After a language change the open clues are worded again; an id without a row shows the English clue and is
// logged once, however often the list is redrawn.
TEST_F(ClueTranslationTest, ALanguageChangeRewordsAndAMissingRowFallsBackOnce) {
    Level& level = Build(kFamily);
    Speak(Language::Japanese);
    const HintList& hints = level.Sublevels()[0]->Hints();
    level.LocalizeHintTexts(hints);
    EXPECT_EQ(hints[0]->FormattedText(), "<u>Arthur</u>の妻は<u>Beth</u>です");
    Speak(Language::Arabic);
    level.LocalizeHintTexts(hints);
    EXPECT_EQ(hints[0]->FormattedText(), "زوجة <u>Arthur</u> هي <u>Beth</u>");

    hints[1]->SetL10NId("clue.no_such_template");
    engine::LogCapture log;
    level.LocalizeHintTexts(hints);
    // The table notes the missing row once per language, the level once per id; redraws add nothing.
    const auto firstFrame = log.Count(engine::LogLevel::Warning, "clue.no_such_template");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No translation for clue 'clue.no_such_template'"), 1);
    for (int frame = 1; frame < 3; ++frame) level.LocalizeHintTexts(hints);
    EXPECT_EQ(hints[1]->FormattedText(), "<u>Arlo</u> is <u>Arthur</u>'s son");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "clue.no_such_template"), firstFrame);
}
