/*
 * Follows a couple level from its record to its end: cards, clues, matching, lives, clue text and
 * the tutorial. StartLevel builds the level, draws couples and passes them to Initialize, which
 * puts the fixed couples first and shuffles the generated ones behind them. From then on one index
 * ties everything together: couple i owns _malePersons[i], _femalePersons[i] and Hints()[i]. Clue
 * text also depends on the active localizer and on RuntimeData::SetRedesign, which switches
 * between two formats, so a test that compares exact text sets the switch itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizerService.h"
#include "gameplay/modes/CoupleFixture.h"
#include "gameplay/modes/CoupleTutorialLevel.h"
#include "level/board/Person.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"
#include "level/model/HintData.h"

using namespace kinloom;

namespace {

// Ann is the first person because firstMale is false, so this clue reads "Ann's boyfriend is Tom".
// The hint has an id as well as a text, which lets the language tests get it translated.
FixedCoupleRecord TomAndAnn() {
    FixedCoupleRecord f;
    f.husbandPortrait = "Man_Light";
    f.husbandName = "Tom";
    f.wifePortrait = "Woman_Light";
    f.wifeName = "Ann";
    f.firstMale = false;
    f.hint = L10NData("couple.hint.def_1", "<u>{1st-name}</u>'s {1st-relation} is <u>{2nd-name}</u>");
    return f;
}

class CoupleLevelTest : public coupletest::CoupleFixture {
protected:
    void SetUp() override {
        // The localizer is running before any level exists, since Initialize already formats the
        // clues.
        localizer = std::make_unique<LocalizerService>(nullptr, nullptr);
        localizer->Initialize();
        Step();
        MakeGenerator();
    }
    void TearDown() override {
        // A fixture's members outlive TearDown, so without this reset the service would be
        // destroyed only after the base class has taken the engine down.
        localizer.reset();
        CoupleFixture::TearDown();
    }

    // One fixed couple, two generated ones, four cards of each sex.
    CoupleLevel& StartLevel(uint64_t seed = 5, CoupleLevelRecord record = Record(4, {TomAndAnn()})) {
        CoupleLevel& level = MakeLevel(record);
        engine::Random random(seed);
        // Generate draws from the fresh stream before Initialize gets to use it. A new Random with
        // the same seed therefore repeats the drawn couples exactly, which the shuffle test
        // depends on.
        level.Initialize(generator->Generate(random, 2, 0, 0), random);
        return level;
    }
    // An empty reference gives "none", so a failed comparison prints a readable text.
    static std::string Id(const engine::Ref<Person>& p) { return p ? p->ID() : "none"; }

    std::unique_ptr<LocalizerService> localizer;
};

TEST_F(CoupleLevelTest, FixedCouplesComeFirstAndCardsFollowTheCouples) {
    CoupleLevel& level = StartLevel();
    ASSERT_EQ(level.FinalCouples().size(), 3u);
    EXPECT_EQ(level.FinalCouples()[0].HusbandName(), "Tom");
    EXPECT_EQ(level._malePersons[0]->PersonName(), "Tom");
    EXPECT_EQ(level._femalePersons[0]->PersonName(), "Ann");
    std::vector<std::string> active;
    for (const auto& p : level.ActivePersons()) active.push_back(Id(p));
    // The order is man, woman, couple by couple. IDs count from 1 while the vectors count from 0,
    // so M1 is _malePersons[0].
    EXPECT_EQ(active, (std::vector<std::string>{"M1", "F1", "M2", "F2", "M3", "F3"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(level._malePersons[i]->PersonName(), level.FinalCouples()[i].HusbandName());
        EXPECT_TRUE(level._malePersons[i]->GetSceneObject().IsActiveInHierarchy());
    }
    // One fixed and two generated couples fill three of the four cards of each sex; the spare card
    // is switched off rather than removed.
    EXPECT_FALSE(level._malePersons[3]->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(level._femalePersons[3]->GetSceneObject().IsActiveSelf());
    ASSERT_EQ(level.Hints().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The answer holds the man first, even for couple 0, whose clue starts from the woman.
        EXPECT_EQ(level.Hints()[i]->AnswerPersons(),
                  (std::vector<engine::Ref<Person>>{level._malePersons[i], level._femalePersons[i]}));
        EXPECT_EQ(level.Hints()[i]->FormattedText(), level.FinalCouples()[i].Hint());
    }
}

TEST_F(CoupleLevelTest, GeneratedCouplesAreShuffledBehindTheFixedOnes) {
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        CoupleLevel& level = StartLevel(seed, Record(4));
        // Repeats the draw StartLevel made from this seed, which gives the order before the
        // shuffle to compare with.
        engine::Random again(seed);
        std::vector<CoupleData> generated = generator->Generate(again, 2, 0, 0);
        std::vector<std::string> drawn, placed;
        for (const auto& c : generated) drawn.push_back(c.HusbandName());
        for (const auto& c : level.FinalCouples()) placed.push_back(c.HusbandName());
        // Two couples have only two possible orders. This has to be noted before the lists are
        // sorted below, or every seed would count as "kept".
        orders.insert(placed == drawn ? std::vector<std::string>{"kept"} : std::vector<std::string>{"moved"});
        std::sort(drawn.begin(), drawn.end());
        std::sort(placed.begin(), placed.end());
        // Once sorted, the lists must be equal: the shuffle may move couples but not lose, repeat
        // or replace one.
        EXPECT_EQ(placed, drawn);
        level.DestroyLevel();
    }
    // Both "kept" and "moved" must turn up within the six seeds. A level that never shuffled, or
    // always swapped, would leave just one entry.
    EXPECT_EQ(orders.size(), 2u);
}

TEST_F(CoupleLevelTest, PairsAreJudgedByTheirCluesAndTheLastClueCompletesTheLevel) {
    CoupleLevel& level = StartLevel();
    Person& m0 = *level._malePersons[0];
    Person& f0 = *level._femalePersons[0];
    Person& m1 = *level._malePersons[1];
    Person& f1 = *level._femalePersons[1];
    struct Case {
        Person* a;
        Person* b;
        bool match;
    };
    // A true pair matches in either order of the arguments, a man with another couple's woman in
    // neither, and two men do not match at all.
    for (const Case& c : {Case{&m0, &f0, true}, Case{&f0, &m0, true}, Case{&m0, &f1, false}, Case{&f1, &m0, false},
                          Case{&m1, &m0, false}}) {
        SCOPED_TRACE(c.a->ID() + "-" + c.b->ID());
        EXPECT_EQ(level.IsPersonMatch(*c.a, *c.b), c.match);
    }
    // A wrong pair gets no clue and must not count as progress either; the loop below would
    // otherwise find 2 instead of 1 after its first match.
    EXPECT_EQ(level.CompleteHint(m0, f1), nullptr);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(level.CheckHintsCompletion());
        // The woman is passed first here although the answer stores the man first, so completing a
        // clue may not depend on the order either.
        auto hint = level.CompleteHint(*level._femalePersons[i], *level._malePersons[i]);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint, level.Hints()[i]);
        EXPECT_EQ(level.GetCompletedHintCount(), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(level.CheckHintsCompletion());
}

TEST_F(CoupleLevelTest, LivesStopAtZeroAndScoreAgainstTheStartingLives) {
    CoupleLevel& level = StartLevel();
    std::vector<int> heard;
    level.LifeChangedCallback.Add(level, [&](int lives) { heard.push_back(lives); });
    // The level starts with three lives, so this leaves two. The score is the share of lives left,
    // in percent and rounded: 2 of 3 is 66.7, hence 67.
    EXPECT_EQ(level.AddLife(-1), 2);
    EXPECT_EQ(level.GetLifeScore(), 67);
    EXPECT_EQ(level.SetLife(0), 0);
    EXPECT_EQ(level.AddLife(-1), 0);
    // Taking a life at zero keeps the count at zero but still calls the listeners, which is why 0
    // is heard twice.
    EXPECT_EQ(heard, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(level.GetLifeScore(), 0);

    CoupleLevelRecord lifeless = Record(4);
    // With no starting lives there is nothing to divide by, and the score is the full 100.
    lifeless.lives = 0;
    EXPECT_EQ(StartLevel(5, lifeless).GetLifeScore(), 100);
}

TEST_F(CoupleLevelTest, CluesAreFormattedForEitherGeneration) {
    CoupleLevel& level = StartLevel();
    // This is a copy, so giving it new hints below leaves the level's own couple and clue alone.
    CoupleData couple = level.FinalCouples()[0];  // Tom and Ann, the clue about Ann
    const std::string tom = "<b><color=#0059AB>Tom</color></b>", ann = "<b><color=#A9143A>Ann</color></b>";
    struct Case {
        const char* name;
        bool redesign;
        L10NData hint;
        std::string expected;
    };
    // The newer format replaces a name token together with the underline tags around it by a bold
    // name in the colour of the person's sex, and leaves a bare name token as it is. The old
    // format fills in bare tokens and keeps the tags. Relation tokens are filled in by both
    // without tags. The last two rows show that a known id wins over the text stored beside it.
    const Case cases[] = {
        {"newer: husband and wife", true, coupletest::Template("<u>{husband-name}</u> + <u>{wife-name}</u>"),
         tom + " + " + ann},
        {"newer: first and second by sex", true,
         coupletest::Template("<u>{1st-name}</u>'s {1st-relation}, <u>{2nd-name}</u>'s {2nd-relation}"),
         ann + "'s boyfriend, " + tom + "'s girlfriend"},
        {"newer: bare tokens stay", true, coupletest::Template("{husband-name} {1st-name}"),
         "{husband-name} {1st-name}"},
        {"old: bare tokens, markup kept", false,
         coupletest::Template("<u>{1st-name}</u>'s {1st-relation} is <u>{2nd-name}</u>, {husband-name}+{wife-name}"),
         "<u>Ann</u>'s boyfriend is <u>Tom</u>, Tom+Ann"},
        {"newer: no tokens, translated", true, L10NData("couple.tutorial.title", "untranslated"), "Find the couples!"},
        {"old: no tokens, translated", false, L10NData("couple.tutorial.title", "untranslated"), "Find the couples!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeData::SetRedesign(c.redesign);
        couple.SetHintL10N(c.hint);
        EXPECT_EQ(level.FormatCoupleHint(couple), c.expected);
        // Formatting returns the text and also stores it in the couple, so the two must agree.
        EXPECT_EQ(couple.Hint(), c.expected);
    }
}

TEST_F(CoupleLevelTest, ANameIsEscapedBeforeItEntersRichText) {
    CoupleLevel& level = StartLevel();
    CoupleData couple = level.FinalCouples()[0];
    couple.SetHusbandName("<b>Bo&</b>");
    couple.SetHintL10N(coupletest::Template("<u>{husband-name}</u>"));
    for (bool redesign : {true, false}) {
        RuntimeData::SetRedesign(redesign);
        const std::string text = level.FormatCoupleHint(couple);
        // The ampersand and the opening bracket are escaped, the closing bracket stays. The
        // ampersand has to be handled first, or the one in "&lt;" would be escaped again into
        // "&amp;lt;".
        EXPECT_NE(text.find("&lt;b>Bo&amp;&lt;/b>"), std::string::npos) << text;
        // The newer format puts its own bold tag before the name, so the search is for the tag
        // directly followed by "Bo", which only an unescaped name could produce.
        EXPECT_EQ(text.find("<b>Bo"), std::string::npos) << text;
    }
}

TEST_F(CoupleLevelTest, TheOldFormatTranslatesThroughItsSeam) {
    CoupleLevel& level = StartLevel();
    CoupleData couple = level.FinalCouples()[0];
    RuntimeData::SetRedesign(false);
    LocalizerService other(nullptr, nullptr);
    other.SetActiveLanguageValue(Language::German);
    // The fixture's localizer is left alone, so German text can only come through this function.
    // The lambda refers to a local object, so the level may not format a clue after the test body
    // ends.
    level.SetOldClueLocalizer([&other]() -> LocalizerBase* { return &other; });
    EXPECT_EQ(level.FormatCoupleHint(couple), "<u>Ann</u>s Freund ist <u>Tom</u>");
}

TEST_F(CoupleLevelTest, LocalizeHintsFormatsEveryClueAgainAfterALanguageChange) {
    RuntimeData::SetRedesign(true);
    CoupleLevel& level = StartLevel();
    EXPECT_NE(level.Hints()[0]->FormattedText().find("boyfriend"), std::string::npos);
    localizer->SetActiveLanguage(Language::French);
    Step();
    // A clue keeps the text it was formatted with, so a change of language shows only after the
    // clues are formatted again.
    level.LocalizeHints(level.Hints());
    EXPECT_NE(level.Hints()[0]->FormattedText().find("petit ami"), std::string::npos) << level.Hints()[0]->FormattedText();
    for (size_t i = 0; i < level.Hints().size(); ++i)
        EXPECT_EQ(level.Hints()[i]->FormattedText(), level.FinalCouples()[i].Hint());
}

// The play screen's clue list, reduced to its first row.
class ClueList : public engine::Component, public IClueListView {
public:
    // The tutorial arrow is expected to end up pointing at the text returned here.
    engine::Ref<engine::ui::Text> FirstClueText() const override { return first; }
    engine::Ref<engine::ui::Text> first;
};

TEST_F(CoupleLevelTest, TheTutorialShowsOnceTheBoardIsReadyAndGoesAtTheFirstMatch) {
    engine::SceneObject& mainCam = Create("Main Camera");
    mainCam.SetTag("MainCamera");
    auto& main = mainCam.AddComponent<engine::Camera>();
    engine::SceneObject& uiCam = Create("UI Camera");
    uiCam.SetTag("UICamera");
    auto& ui = uiCam.AddComponent<engine::Camera>();
    auto& list = engine::SceneObject::CreateUI("Clues").AddComponent<ClueList>();
    list.first = &engine::SceneObject::CreateUI("First", &list.GetSceneObject()).AddComponent<engine::ui::Text>();

    CoupleLevelRecord record = Record(4, {TomAndAnn()});
    // This makes BuildLevel create a CoupleTutorialLevel, without which the static_cast below
    // would be invalid.
    record.tutorial = true;
    record.tutorialTexts = {coupletest::Template("Find the couples!")};
    for (bool redesign : {true, false}) {
        SCOPED_TRACE(redesign);
        // Set before the level is built, because the canvas must already have its camera by the
        // time StartLevel returns.
        RuntimeData::SetRedesign(redesign);
        auto& level = static_cast<CoupleTutorialLevel&>(StartLevel(5, record));
        // The size is checked first because all_of and none_of are both true for an empty list,
        // and the checks below would then prove nothing.
        ASSERT_EQ(level._tutorialGOs.size(), 3u);
        auto shown = [&] {
            return std::all_of(level._tutorialGOs.begin(), level._tutorialGOs.end(),
                               [](const auto& o) { return o->IsActiveSelf(); });
        };
        // Not simply the opposite of shown: if only some of the objects are active, both are false
        // and the test fails either way.
        auto hidden = [&] {
            return std::none_of(level._tutorialGOs.begin(), level._tutorialGOs.end(),
                                [](const auto& o) { return o->IsActiveSelf(); });
        };
        EXPECT_TRUE(hidden());
        // The newer screen draws the tutorial through the main camera, the old one through the UI
        // camera.
        EXPECT_EQ(level._canvas->GetWorldCamera(), redesign ? &main : &ui);
        if (redesign) {
            EXPECT_EQ(level._canvas->GetSortingLayerName(), "Foreground2");
        }
        level.HandleLevelReady();
        EXPECT_TRUE(shown());
        EXPECT_EQ(level._tutorialArrow->_refText, list.first);
        level.HandlePersonMatched(*level._malePersons[0], *level._femalePersons[0]);
        EXPECT_TRUE(hidden());
        level.DestroyLevel();
        // Lets a frame pass after the level is destroyed, before the second round builds its own.
        Step();
    }
}

}  // namespace
