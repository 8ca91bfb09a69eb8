/*
 * Checks how texts on screen get their translations: labels, descriptors, components that follow
 * the language, and the checker that compares placeholders. The fixture writes a small table and
 * starts either generation of the localiser; a test then builds components, lets them start,
 * switches the language and reads the text back. Some components rewrite their text when the
 * language changes and others wait until they are asked, and the tests pin down which does what.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/AutoLocalizer.h"
#include "foundation/localisation/L10NChecker.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizedEntry.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "LocalizationFixture.h"

using kinloom::Language;

namespace {

class LocalizableTest : public LocalizationTest {
protected:
    // Also called in the middle of a test after Restart, so it has to prepare whatever a
    // generation needs. The last row has an empty id and can be found by its English text alone.
    void SetUp() override {
        WriteStrings(
            "id\tEnglish\tFrench\r\n"
            "play\tPlay\tJouer\r\n"
            "level\tLevel {0}\tNiveau {0}\r\n"
            "\tBy value\tPar valeur\r\n");
        WriteLanguageConfig(R"({"Datas":[{"Key":"gb","Language":10},{"Key":"fr","Language":14}]})");
        kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    }
    void TearDown() override {
        // Released first, so that the service does not outlive what the base fixture takes down.
        service.reset();
        LocalizationTest::TearDown();
    }
    // The service works on texts without fallbackers or a message bus, hence the two null
    // arguments. The steps let its start-up finish. The returned reference is valid until service
    // is reset or made again.
    kinloom::LocalizerService& NewGeneration() {
        kinloom::RuntimeData::SetRedesign(true);
        service = std::make_unique<kinloom::LocalizerService>(nullptr, nullptr);
        service->Initialize();
        Step(2);
        return *service;
    }
    // The components under test are not handed a localiser, so this one is registered through
    // SetGameCore, with its repository filled, ahead of Initialize.
    kinloom::Localizer& OldGeneration() {
        auto& localizer = Create("GameManager").AddComponent<kinloom::Localizer>();
        auto repo = std::make_shared<kinloom::LanguageRepo>();
        repo->_languagesData.emplace_back("English", Language::English, "gb");
        repo->_languagesData.emplace_back("Français", Language::French, "fr");
        localizer._languageRepo = repo;
        kinloom::Localizer::SetGameCore(&localizer);
        localizer.Initialize();
        Step(2);
        return localizer;
    }
    // A UI label: an object with a rect and a text.
    engine::ui::Text& Label(const std::string& name) {
        return engine::SceneObject::CreateUI(name).AddComponent<engine::ui::Text>();
    }
    void Switch(kinloom::LocalizerBase& l, Language language) {
        l.SetActiveLanguage(language);
        Step(2);
    }

    std::unique_ptr<kinloom::LocalizerService> service;
};

TEST_F(LocalizableTest, ALabelShowsPrefixTranslationAndSuffixWhenItStartsAndWhenAskedAgain) {
    auto& s = NewGeneration();
    auto& object = engine::SceneObject::CreateUI("Play");
    auto& ui = object.AddComponent<engine::ui::Text>();
    auto& world = Create("PlayWorld").AddComponent<engine::WorldText>();
    auto& label = object.AddComponent<kinloom::TextLocalizable>();
    label._uiText = &ui;
    label._text = &world;
    label._overrideL10NId = "play";
    label._origTextValue = "Play";
    label.prefix = "> ";
    label.suffix = "!";
    // The label writes its text when it starts, so its fields have to be set before this step.
    Step();
    EXPECT_EQ(ui.GetText(), "> Play!");
    EXPECT_EQ(world.GetText(), "> Play!");

    Switch(s, Language::French);
    EXPECT_EQ(ui.GetText(), "> Play!");  // only when asked
    std::vector<engine::Ref<kinloom::Localizable>> all{&label};
    kinloom::LocalizableExtension::LocalizeAll(all);
    EXPECT_EQ(ui.GetText(), "> Jouer!");
    EXPECT_EQ(world.GetText(), "> Jouer!");

    // With no id the label is looked up by its English text: Level {0} finds Niveau {0}, 7 fills
    // the placeholder, and prefix and suffix go around the result.
    label._overrideL10NId.clear();
    label._origTextValue = "Level {0}";
    label.LocalizeFormat(s, 7);
    EXPECT_EQ(ui.GetText(), "> Niveau 7!");
}

TEST_F(LocalizableTest, ALabelWithoutAutoInitWaitsToBeAsked) {
    NewGeneration();
    auto& ui = Label("Play");
    auto& label = ui.GetSceneObject().AddComponent<kinloom::TextLocalizable>();
    label.autoInit = false;
    label._uiText = &ui;
    label._origTextValue = "Play";
    Step();
    // The step would have let the label write its text; with autoInit off it is still empty.
    EXPECT_EQ(ui.GetText(), "");
    label.Localize(*service);
    EXPECT_EQ(ui.GetText(), "Play");
}

TEST_F(LocalizableTest, DescriptorsTranslateByIdOrByTheirEnglishText) {
    auto& s = NewGeneration();
    Switch(s, Language::French);
    EXPECT_EQ(kinloom::L10NData("play", "Play").GetTranslateValue(s), "Jouer");
    EXPECT_EQ(kinloom::L10NData("", "By value").GetTranslateValue(s), "Par valeur");
    // The table has no such text, so it comes back itself, except that the written backslash and t
    // become a real tab.
    EXPECT_EQ(kinloom::L10NData("", "Not in\\tthe table").GetTranslateValue(s), "Not in\tthe table");
    EXPECT_EQ(kinloom::L10NData("", "").GetTranslateValue(s), "");
}

TEST_F(LocalizableTest, FormattedTranslationGoesIntoEveryAffectedLabel) {
    auto& s = NewGeneration();
    Switch(s, Language::French);
    auto& a = Label("A");
    auto& b = Label("B");
    // Has a rect but no text, and is listed between the two labels: it must be passed over without
    // keeping B from its translation.
    auto& bare = engine::SceneObject::CreateUI("NoText");
    kinloom::L10NData data("level", "Level {0}");
    data._affectedRectTransforms = {a.GetSceneObject().GetComponent<engine::RectTransform>(),
                                    bare.GetComponent<engine::RectTransform>(),
                                    b.GetSceneObject().GetComponent<engine::RectTransform>()};
    data.TranslateAffectedFormatted(s, 12);
    EXPECT_EQ(a.GetText(), "Niveau 12");
    EXPECT_EQ(b.GetText(), "Niveau 12");
    // Without an argument the placeholder stays as it stands in the translation.
    data.TranslateAffected(s);
    EXPECT_EQ(a.GetText(), "Niveau {0}");
}

TEST_F(LocalizableTest, AutoLocalizerFollowsTheLocalizerOfItsGeneration) {
    for (bool redesign : {true, false}) {
        SCOPED_TRACE(redesign ? "newer" : "old");
        kinloom::LocalizerBase& l = redesign ? static_cast<kinloom::LocalizerBase&>(NewGeneration()) : OldGeneration();
        auto& ui = Label("Auto");
        {
            engine::BuildHold hold;  // fields first, as a builder sets them
            auto& auto_ = ui.GetSceneObject().AddComponent<kinloom::AutoLocalizer>();
            auto_._uiText = &ui;
            auto_._id = "play";
            auto_._defValue = "Play";
        }
        EXPECT_EQ(ui.GetText(), "Play");
        Switch(l, Language::French);
        EXPECT_EQ(ui.GetText(), "Jouer");

        engine::DestroyImmediate(ui.GetSceneObject());
        Switch(l, Language::English);  // nothing left to call
        // The service goes before the restart, and SetUp then writes the table and the system
        // language again for the other generation.
        service.reset();
        Restart();
        SetUp();
    }
}

// With no localiser the component clears the label, stale text included, and does not fall back to
// its default value.
TEST_F(LocalizableTest, AutoLocalizerWithoutALocalizerShowsNothing) {
    auto& ui = Label("Auto");
    ui.SetText("stale");
    {
        engine::BuildHold hold;
        auto& auto_ = ui.GetSceneObject().AddComponent<kinloom::AutoLocalizer>();
        auto_._uiText = &ui;
        auto_._defValue = "Play";
    }
    EXPECT_EQ(ui.GetText(), "");
}

TEST_F(LocalizableTest, LocalizedEntryBindsOnceAndFollowsUntilDestroyed) {
    auto& s = NewGeneration();
    auto& ui = Label("Entry");
    auto& entry = ui.GetSceneObject().AddComponent<kinloom::LocalizedEntry>();
    entry._uiText = &ui;
    entry._defValue = "By value";
    entry.SetLocalization();
    EXPECT_EQ(ui.GetText(), "");  // unbound
    // Other listeners may be there already, so the checks compare with this count: binding twice
    // adds one, and destroying the object takes it away again.
    const size_t before = s.OnLanguageChanged.Count();
    entry.Initialize(s);
    entry.Initialize(s);
    EXPECT_EQ(s.OnLanguageChanged.Count(), before + 1);
    EXPECT_EQ(ui.GetText(), "By value");
    Switch(s, Language::French);
    EXPECT_EQ(ui.GetText(), "Par valeur");
    engine::DestroyImmediate(ui.GetSceneObject());
    EXPECT_EQ(s.OnLanguageChanged.Count(), before);
}

// What counts is which placeholders occur, not their order or number, so {1} sur {0} passes, and
// so does a single {0} where English has two. The empty French cell is not counted as a mismatch.
// That leaves lost, whose French drops {0}, and extra, whose French adds it: two problems.
TEST_F(LocalizableTest, CheckerCountsPlaceholderMismatches) {
    WriteStrings(
        "id\tEnglish\tFrench\tGerman\r\n"
        "same\t{0} of {1}\t{1} sur {0}\t{0} von {1}\r\n"
        "repeat\t{0} and {0}\t{0}\t{0} und {0}\r\n"
        "lost\t{0} left\tplus rien\t{0} übrig\r\n"
        "extra\tHello\tSalut {0}\tHallo\r\n"
        "untranslated\t{0} days\t\t{0} Tage\r\n");
    auto& object = Create("Checker");
    auto& localizer = object.AddComponent<kinloom::Localizer>();
    auto& checker = object.AddComponent<kinloom::L10NChecker>();
    // The check works on a localiser that has not been initialised, so no active language is
    // needed.
    checker._localizer = &localizer;
    checker._checkLanguages = {Language::French, Language::German};
    engine::LogCapture log;
    EXPECT_EQ(checker.Check(), 2);
    EXPECT_TRUE(log.Contains("Mismatch var keys for id lost and language French"));
    EXPECT_TRUE(log.Contains("Mismatch var keys for id extra and language French"));
    EXPECT_TRUE(log.Contains("Total problem(s) found: 2"));
}

}  // namespace
