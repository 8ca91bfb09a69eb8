/*
 * Drives both generations of the localiser through start-up, language switches and restarts, and
 * checks what follows from them: texts, the stored choice, remote locales, fonts, reading
 * direction, and the words for durations and prices. A test builds a localiser, initialises it,
 * asks for a language and steps the engine, because a switch may have to load fonts before it is
 * announced. Prefs, the font set, the remote texts and the configuration service are shared
 * singletons, so tests with several start-ups restart the engine and repeat SetUp in between. The
 * last group drives the font fallbacker without a localiser.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

#include "app/RuntimeData.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
#include "liveops/RemoteShop.h"
#include "liveops/TimeUtils.h"
#include "LocalizationFixture.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/Localization.h"

using kinloom::Language;
using kinloom::LocalizerService;

namespace {

// Holds the newer service itself, while the older localiser is a component and belongs to its game
// object. Neither maker calls Initialize, so a test can still set prefs or add listeners first.
class LocalizerServiceTest : public LocalizationTest {
protected:
    // The row only.en has empty cells outside English, for the fallback to the default text. The
    // configuration accepts a language as a number or as a name, and it leaves German out, which
    // the flag test relies on.
    void SetUp() override {
        WriteStrings(
            "id\tEnglish\tFrench\tJapanese\tPortuguese\tChinese\r\n"
            "hi\tHello\tSalut\tこんにちは\tOlá\t你好\r\n"
            "only.en\tOnly English\t\t\t\t\r\n");
        WriteLanguageConfig(
            R"({"Datas":[{"Key":"gb","Language":10},{"Key":"fr","Language":"French"},{"Key":"jp","Language":22},)"
            R"({"Key":"pt","Language":"Portuguese"},{"Key":"cn","Language":6}]})");
    }

    // The service as the global scope makes it, with one fallbacker for the run's fonts.
    LocalizerService& MakeService() {
        auto& object = Create("Fonts");
        fallbacker = &object.AddComponent<kinloom::CJKFallbacker>();
        auto& fallbackers = object.AddComponent<kinloom::FontFallbackers>();
        // The list is filled before the service is made from it. The component belongs to the
        // object Fonts, and the service gets a pointer to it, so the object has to live as long as
        // the service.
        fallbackers._fallbackers = {fallbacker};
        service = std::make_unique<LocalizerService>(&fallbackers, &bus());
        return *service;
    }
    // The old generation's localiser on its game object, with a repository of these languages.
    kinloom::Localizer& MakeOldLocalizer(const std::vector<kinloom::LanguageData>& languages) {
        // The localiser and its fallbacker sit on one object. The repository passed in decides
        // which languages this generation supports, in place of the language configuration that
        // the newer service reads.
        auto& object = Create("GameManager");
        auto& fb = object.AddComponent<kinloom::CJKFallbacker>();
        auto& localizer = object.AddComponent<kinloom::Localizer>();
        auto repo = std::make_shared<kinloom::LanguageRepo>();
        repo->_languagesData = languages;
        localizer._languageRepo = repo;
        localizer._fallbackers = {&fb};
        return localizer;
    }
    engine::MessageBus& bus() { return GetEngine().Module<engine::MessageBus>(); }
    void TearDown() override {
        // The service goes first, because it was given pointers to a component and to the message
        // bus of the engine that the base fixture takes down.
        service.reset();
        LocalizationTest::TearDown();
    }

    // Not owned: the component lives on the object Fonts and the pointer dangles once that object
    // or its engine is gone.
    kinloom::CJKFallbacker* fallbacker = nullptr;
    std::unique_ptr<LocalizerService> service;
};

TEST_F(LocalizerServiceTest, StoredChoiceWinsOverTheSystemLanguage) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::Portuguese);
    // The choice is stored as the number of the enum value, so renumbering the enum would change
    // what players have saved.
    engine::Prefs::Current().SetInt("PrefKey_SelectedLanguage", static_cast<int>(Language::French));
    auto& s = MakeService();
    s.Initialize();
    EXPECT_EQ(LocalizerService::Instance(), &s);
    EXPECT_EQ(s.SelectedLanguage(), Language::French);
    EXPECT_EQ(s.ActiveLanguage(), Language::French);
    EXPECT_EQ(s.GetById("hi", "Hello"), "Salut");
    EXPECT_EQ(s.GetByValue("Hello"), "Salut");
    // The French cell is empty, and the caller's default text is given instead of an empty string.
    EXPECT_EQ(s.GetById("only.en", "Only English"), "Only English");
    // A lookup can name its language, which reads another column without switching the active
    // language.
    EXPECT_EQ(s.GetById(Language::Japanese, "hi", ""), "こんにちは");
    EXPECT_EQ(s.GetByValue(Language::Portuguese, "Hello"), "Olá");
}

// With no stored choice the system language is used if the configuration lists it, and English
// otherwise. Traditional Chinese becomes Chinese, which the configuration lists, and so goes out
// to the remote side as zh-CN.
TEST_F(LocalizerServiceTest, FollowingTheSystemLanguage) {
    struct Case {
        const char* name;
        Language system;
        bool configListsIt;
        Language active;
        const char* remote;
    };
    const Case cases[] = {
        {"Portuguese listed", Language::Portuguese, true, Language::Portuguese, "pt"},
        {"Portuguese not listed", Language::Portuguese, false, Language::English, "en"},
        {"ChineseTraditional unified", Language::ChineseTraditional, true, Language::Chinese, "zh-CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the configuration from SetUp with one that lists English alone; the SetUp at
        // the end of the pass puts the full one back.
        if (!c.configListsIt) WriteLanguageConfig(R"({"Datas":[{"Key":"gb","Language":10}]})");
        kinloom::LanguageHelper::SetSystemLanguageForTests(c.system);
        auto& s = MakeService();
        s.Initialize();
        // Unknown means that the player has chosen nothing. It has to stay so, and no pref may be
        // written, or a later change of the system language would no longer be followed.
        EXPECT_EQ(s.SelectedLanguage(), Language::Unknown);
        EXPECT_EQ(s.ActiveLanguage(), c.active);
        // This code is en in all three cases, whatever the active language, while the remote
        // locales below follow the active one.
        EXPECT_EQ(s.GetCurrentIsoCode(), "en");
        EXPECT_EQ(sdk::liveops::Localization::Current().GetLanguage(), c.remote);
        EXPECT_EQ(sdk::liveops::ConfigService::Instance().Locale(), c.remote);  // the shop's texts too
        EXPECT_FALSE(engine::Prefs::Current().HasKey("PrefKey_SelectedLanguage"));
        // The service is released before the engine it was started in restarts, and the next pass
        // builds a new one.
        service.reset();
        Restart();
        SetUp();
    }
}

TEST_F(LocalizerServiceTest, SelectingStoresTheChoiceForTheNextRun) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    auto& s = MakeService();
    s.Initialize();
    // The pref and both remote locales are checked before SetActiveLanguage is called, so they
    // follow from the selection alone. The culture is checked after that second call.
    s.SetSelectedLanguage(Language::Chinese);
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_SelectedLanguage"), 6);
    EXPECT_EQ(sdk::liveops::Localization::Current().GetLanguage(), "zh-CN");
    EXPECT_EQ(sdk::liveops::ConfigService::Instance().Locale(), "zh-CN");
    s.SetActiveLanguage(Language::Chinese);
    EXPECT_EQ(s.GetCultureInfo().Name, "zh-CN");
    EXPECT_EQ(engine::DateTime(2024, 3, 1).ToString("MMM", s.GetCultureInfo().DateNames()), "3月");

    // The next run starts in it, whatever the system says.
    engine::Prefs::Current().Save();
    service.reset();
    Restart();
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::French);
    auto& again = MakeService();
    again.Initialize();
    EXPECT_EQ(again.ActiveLanguage(), Language::Chinese);
    EXPECT_EQ(again.GetById("hi", ""), "你好");
}

TEST_F(LocalizerServiceTest, RemoteTextsComeFirstAndStayEscaped) {
    auto& s = MakeService();
    s.Initialize();
    auto& remote = sdk::liveops::Localization::Current();
    // A remote key is the group, a slash and the id. Lookups use the group UI unless the caller
    // names one, so the same id can have different texts in UI and ITEMS.
    remote.SetText("en", "UI/hi", "Remote\\n");
    remote.SetText("en", "ITEMS/hi", "Item");
    // The backslash and the n stay two characters here; a remote text is handed on as it was set.
    EXPECT_EQ(s.GetById("hi", "Hello"), "Remote\\n");
    EXPECT_EQ(s.GetById("hi", "Hello", "ITEMS"), "Item");
    // LEVELS/hi has no remote text, so the lookup goes on to the game's own text.
    EXPECT_EQ(s.GetById("hi", "Hello", "LEVELS"), "Hello");
    // An empty id still asks for "<group>/", and without a remote text gives the empty text.
    EXPECT_EQ(s.GetById("", "def"), "");
    remote.SetText("en", "UI/", "group only");
    EXPECT_EQ(s.GetById("", "def"), "group only");
}

TEST_F(LocalizerServiceTest, SwitchingToJapaneseLoadsTheCjkFontsThenAnnouncesOnce) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    auto& s = MakeService();
    s.Initialize();
    auto& fonts = engine::FontSet::Current();
    std::vector<Language> signals, events;
    // Recorded inside the handler, because a look at the font set after the wait could not tell
    // whether the face was there before the announcement or came just after it.
    std::vector<bool> fontReadyAtSignal;
    auto sub = bus().Subscribe<kinloom::ActiveLanguageChangedSignal>([&](const kinloom::ActiveLanguageChangedSignal& m) {
        signals.push_back(m.Language);
        fontReadyAtSignal.push_back(fonts.IsLoaded("CJK-JP"));
    });
    // The same change is heard in two ways, by a signal on the bus and by the service's own event,
    // and both are counted.
    s.OnLanguageChanged.Add(GetEngine(), [&](Language l) { events.push_back(l); });
    Step(2);
    ASSERT_TRUE(s.IsInitialized());
    // Forgets what start-up announced, so the lists hold the switch alone.
    signals.clear();
    events.clear();
    fontReadyAtSignal.clear();

    s.SetActiveLanguage(Language::Japanese);
    EXPECT_TRUE(signals.empty());  // the fonts load first
    ASSERT_TRUE(StepUntil([&] { return !signals.empty(); }, 10));
    // More steps after the first announcement, so that a second one would show up in the lists.
    Step(3);
    EXPECT_EQ(signals, std::vector<Language>{Language::Japanese});
    EXPECT_EQ(events, std::vector<Language>{Language::Japanese});
    EXPECT_EQ(fontReadyAtSignal, std::vector<bool>{true});
    for (const char* font : {"Body", "Title"}) {
        const auto& chain = fonts.FindFont(font)->fallbacks;
        EXPECT_EQ(std::count(chain.begin(), chain.end(), "CJK-JP"), 1) << font;
        EXPECT_EQ(chain.back(), "CJK-JP") << font;  // behind the fallbacks the font already had
    }
    // Checks the purpose of the chain: the Japanese text can now be drawn without a missing glyph.
    EXPECT_TRUE(engine::MissingGlyphs(fonts, "こんにちは").empty());

    // Going back to English takes the face out of both chains and unloads it before the second
    // signal is seen, so its memory is not held for a language nobody reads.
    s.SetActiveLanguage(Language::English);
    ASSERT_TRUE(StepUntil([&] { return signals.size() == 2; }, 10));
    EXPECT_FALSE(fonts.IsLoaded("CJK-JP"));
    for (const char* font : {"Body", "Title"}) {
        const auto& chain = fonts.FindFont(font)->fallbacks;
        EXPECT_EQ(std::count(chain.begin(), chain.end(), "CJK-JP"), 0) << font;
    }
}

// The throwing listener is added first, so the second one is reached only if the exception is
// caught for each listener and not around the whole announcement. Start-up has to finish as well,
// and the error has to appear in the log.
TEST_F(LocalizerServiceTest, AFailingSubscriberNeitherSilencesTheOthersNorBlocksStartUp) {
    auto& s = MakeService();
    int later = 0;
    s.OnLanguageChanged.Add(GetEngine(), [](Language) { throw std::runtime_error("subscriber fails"); });
    s.OnLanguageChanged.Add(GetEngine(), [&](Language) { ++later; });
    engine::LogCapture log;
    s.Initialize();
    Step(2);
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("subscriber fails"));
}

TEST_F(LocalizerServiceTest, OverlappingSwitchesBothAnnounceTheLaterLanguage) {
    auto& s = MakeService();
    s.Initialize();
    Step(2);
    std::vector<Language> events;
    s.OnLanguageChanged.Add(GetEngine(), [&](Language l) { events.push_back(l); });
    // Nothing is stepped between the two calls, so the Japanese switch is still under way when
    // French is asked for. Its announcement may still come, but then it has to carry the later
    // language, or listeners would redraw in one that is no longer wanted.
    s.SetActiveLanguage(Language::Japanese);
    s.SetActiveLanguage(Language::French);
    Step(10);
    ASSERT_FALSE(events.empty());
    for (Language l : events) EXPECT_EQ(l, Language::French);
    EXPECT_FALSE(engine::FontSet::Current().IsLoaded("CJK-JP"));  // the latest request wins
}

TEST_F(LocalizerServiceTest, PurgeKeepsOnlyTheActiveLanguage) {
    auto& s = MakeService();
    s.Initialize();
    // The result does not matter; the lookup is there to bring the French column into the cache,
    // so that the purge has something to drop.
    s.GetById(Language::French, "hi", "");
    EXPECT_TRUE(s.Table().IsCached(Language::French));
    s.PurgeExcessLanguages();
    EXPECT_FALSE(s.Table().IsCached(Language::French));
    EXPECT_TRUE(s.Table().IsCached(s.ActiveLanguage()));
}

TEST_F(LocalizerServiceTest, FlagsOfSupportedLanguagesOnly) {
    auto& s = MakeService();
    s.Initialize();
    EXPECT_EQ(s.GetLanguageFlag(Language::French).key, "emoji/\U0001F1EB\U0001F1F7");
    // German is not in the configuration, so it gets an empty sprite and not a flag.
    EXPECT_TRUE(s.GetLanguageFlag(Language::German).Empty());
}

// --- the old generation's localiser ----------------------------------------------------------------------

// A view that follows the language and is destroyed before the next change is no longer called: its
// redraw would touch freed memory.
struct FollowingView : engine::Component {
    int redraws = 0;
};

TEST_F(LocalizerServiceTest, AFollowingViewDestroyedBeforeALanguageChangeIsNotCalled) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    // Set before the views follow the language, because FollowLanguage is handed no localiser and
    // has to find the one of the running generation.
    kinloom::RuntimeData::SetRedesign(true);
    auto& s = MakeService();
    s.Initialize();
    Step(2);
    auto& kept = Create("Kept").AddComponent<FollowingView>();
    auto& gone = Create("Gone").AddComponent<FollowingView>();
    // The connection that comes back is dropped at once, yet the kept view is still redrawn later.
    // The subscription is tied to the life of the view, and a caller does not have to store
    // anything.
    for (FollowingView* view : {&kept, &gone})
        EXPECT_TRUE(kinloom::Localizable::FollowLanguage(*view, [view] { ++view->redraws; }).Connected());
    engine::Destroy(gone.GetSceneObject());
    Step(2);  // past the destroy phase: its memory is gone

    s.SetActiveLanguage(Language::French);
    // Waits for exact counts, 1 and then 2, so a view called twice for one change could be stepped
    // past and would fail the wait.
    ASSERT_TRUE(StepUntil([&] { return kept.redraws == 1; }, 10));
    s.SetActiveLanguage(Language::English);
    ASSERT_TRUE(StepUntil([&] { return kept.redraws == 2; }, 10));
}

TEST_F(LocalizerServiceTest, OldLocalizerUsesItsRepositoryAndCallback) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::Portuguese);
    auto& localizer = MakeOldLocalizer({{"English", Language::English, "gb"}, {"日本語", Language::Japanese, "jp"}});
    std::vector<Language> heard;
    // Added before Initialize, so the start-up announcement is the first entry and the switch to
    // Japanese makes the size 2 below.
    localizer.ActiveLanguageChangedCallback.Add(GetEngine(), [&](Language l) { heard.push_back(l); });

    localizer.Initialize();
    EXPECT_EQ(localizer.ActiveLanguage(), Language::English);  // Portuguese is not in its repository
    Step(2);
    EXPECT_TRUE(localizer.IsInitialized());

    // Storing the choice and switching to it are two calls in this generation too; the pref
    // checked below comes from the first, the texts and fonts from the second.
    localizer.SetSelectedLanguage(Language::Japanese);
    localizer.SetActiveLanguage(Language::Japanese);
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }, 10));
    EXPECT_EQ(heard.back(), Language::Japanese);
    EXPECT_TRUE(engine::FontSet::Current().IsLoaded("CJK-JP"));
    EXPECT_EQ(localizer.GetById("hi", "Hello"), "こんにちは");
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_SelectedLanguage"), 22);
    // The flag is made from the key in the repository, which is jp, and not from a language code.
    EXPECT_EQ(localizer.GetLanguageFlag(), kinloom::LanguageHelper::FlagSprite("jp"));
}

// Texts are laid out in the reading direction of the language shown: a player coming back to Arabic starts with
// the font set reading right to left (no switch needed), and every later switch, in either generation's localiser,
// turns it to the new language's direction before the texts are worded again.
TEST_F(LocalizerServiceTest, TheFontSetReadsInTheDirectionOfTheLanguageShownFromTheStart) {
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old localiser" : "newer localiser");
        // The tables of SetUp list neither Arabic nor Hebrew, and a stored choice that is not
        // listed would not show whether the direction is right.
        WriteLanguageConfig(R"({"Datas":[{"Key":"gb","Language":10},{"Key":"sa","Language":"Arabic"},{"Key":"il","Language":"Hebrew"}]})");
        kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
        engine::Prefs::Current().SetInt("PrefKey_SelectedLanguage", static_cast<int>(Language::Arabic));
        // Both generations are reached through the same two pointers, so one loop body checks them
        // alike. The objects behind them last until the end of the pass.
        kinloom::LocalizerBase* localizer = nullptr;
        engine::Callback<Language>* announced = nullptr;
        // Whatever the font set held before, as after an earlier run in the same process.
        engine::FontSet::Current().SetRightToLeftLanguage(false);
        if (old) {
            auto& oldLocalizer = MakeOldLocalizer({{"English", Language::English, "gb"},
                                                   {"العربية", Language::Arabic, "sa"},
                                                   {"עברית", Language::Hebrew, "il"}});
            oldLocalizer.Initialize();
            localizer = &oldLocalizer;
            announced = &oldLocalizer.ActiveLanguageChangedCallback;
        } else {
            LocalizerService& newer = MakeService();
            newer.Initialize();
            localizer = &newer;
            announced = &newer.OnLanguageChanged;
        }
        ASSERT_TRUE(StepUntil([&] { return localizer->IsInitialized(); }, 10));
        EXPECT_EQ(localizer->ActiveLanguage(), Language::Arabic);
        EXPECT_TRUE(engine::FontSet::Current().RightToLeftLanguage());
        // Starts from Arabic and goes to English, Hebrew, Arabic and English. This covers both
        // turns of the direction and a switch between two right-to-left languages, where it must
        // stay as it is. No step repeats the language before it.
        for (auto [language, rightToLeft] : {std::pair{Language::English, false}, std::pair{Language::Hebrew, true},
                                             std::pair{Language::Arabic, true}, std::pair{Language::English, false}}) {
            // Empty means that no announcement has come yet, which a plain bool could not tell
            // from left to right.
            std::optional<bool> whenAnnounced;
            auto heard = [&](Language) { whenAnnounced = engine::FontSet::Current().RightToLeftLanguage(); };
            auto connection = announced->Add(GetEngine(), heard);
            localizer->SetActiveLanguage(language);
            ASSERT_TRUE(StepUntil([&] { return whenAnnounced.has_value(); }, 10));
            EXPECT_EQ(*whenAnnounced, rightToLeft) << "already when the texts hear of the change";
            // The listener refers to whenAnnounced, which ends with this pass, so it has to be
            // gone before the next switch announces.
            connection.Disconnect();
        }
        service.reset();
        Restart();
        SetUp();
    }
}

// --- countdowns -------------------------------------------------------------------------------------------

// Every duration text of the game writes its units in the language shown, through the shipped table: the
// live-ops timers, the two-part durations and the pretty short spans alike.
TEST_F(LocalizationTest, CountdownUnitsFollowTheLanguageShown) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    kinloom::RuntimeData::SetRedesign(true);
    // The fixture is used without a table of its own, so the texts are the shipped ones. Without
    // fallbackers no faces are loaded, which is enough here, because strings are compared and
    // nothing is drawn.
    LocalizerService service(nullptr, nullptr);
    service.Initialize();
    Step(2);
    struct Case {
        Language language;
        const char* daysHours;       // 1 day 1 hour
        const char* minutesSeconds;  // 5 minutes 3 seconds
        const char* hoursNoMinutes;  // 2 hours
    };
    const Case cases[] = {
        {Language::English, "1d 1h", "5m 3s", "2h 0m"},
        {Language::French, "1 j 1 h", "5 min 3 s", "2 h 0 min"},
        {Language::German, "1 T. 1 Std.", "5 Min. 3 Sek.", "2 Std. 0 Min."},
        {Language::Japanese, "1日 1時間", "5分 3秒", "2時間 0分"},
        {Language::Arabic, "1 ي 1 س", "5 د 3 ث", "2 س 0 د"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kinloom::LanguageName(c.language));
        service.SetActiveLanguage(c.language);
        ASSERT_TRUE(StepUntil([&] { return service.ActiveLanguage() == c.language; }, 10));
        // 90000 seconds are 86400 + 3600, one day and one hour; 303 are 5 * 60 + 3. The live-ops
        // and the integer formatter are separate functions and have to give the same text.
        EXPECT_EQ(kinloom::TimeUtils::FormatTime(90000), c.daysHours);
        EXPECT_EQ(kinloom::IntExtension::FormatTime(90000), c.daysHours);
        EXPECT_EQ(kinloom::TimeUtils::FormatTime(303), c.minutesSeconds);
        EXPECT_EQ(kinloom::IntExtension::FormatTime(303), c.minutesSeconds);
        // The arguments are days, hours, minutes and seconds. A span of exactly two hours still
        // shows its zero minutes.
        EXPECT_EQ(kinloom::DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan(0, 2, 0, 0)), c.hoursNoMinutes);
    }
}

// A shop price in words reads in the language shown, as the countdowns do.
TEST_F(LocalizationTest, ShopPriceWordsFollowTheLanguageShown) {
    kinloom::LanguageHelper::SetSystemLanguageForTests(Language::English);
    kinloom::RuntimeData::SetRedesign(true);
    LocalizerService service(nullptr, nullptr);
    service.Initialize();
    Step(2);
    using sdk::liveops::PriceType;
    // Three prices that are shown in words: one to be paid by watching an ad, a soft price with no
    // amount set, which reads as free, and a hard price that names a store product, which reads as
    // buy.
    sdk::liveops::StorePrice ads, free, bought;
    ads.Type = PriceType::Ads;
    ads.Ads = 1;
    free.Type = PriceType::Soft;
    bought.Type = PriceType::Hard;
    bought.Product.productId = "coins_pack";
    struct Case {
        Language language;
        const char* ads;
        const char* free;
        const char* buy;
    };
    const Case cases[] = {
        {Language::English, "Watch ad", "Free", "Buy"},
        {Language::German, "Werbung ansehen", "Gratis", "Kaufen"},
        {Language::Japanese, "広告を見る", "無料", "購入"},
        {Language::Arabic, "شاهد إعلانًا", "مجاني", "شراء"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kinloom::LanguageName(c.language));
        service.SetActiveLanguage(c.language);
        ASSERT_TRUE(StepUntil([&] { return service.ActiveLanguage() == c.language; }, 10));
        EXPECT_EQ(kinloom::RemoteShop::PriceText(ads), c.ads);
        EXPECT_EQ(kinloom::RemoteShop::PriceText(free), c.free);
        EXPECT_EQ(kinloom::RemoteShop::PriceText(bought), c.buy);
    }
}

// --- CJK fallbacks ---------------------------------------------------------------------------------------

class CJKFallbackerTest : public LocalizationTest {
protected:
    kinloom::CJKFallbacker& Make() { return Create("Fallbacker").AddComponent<kinloom::CJKFallbacker>(); }
    // Runs one update to its end. A time-out fails the test but leaves just this helper, so the
    // checks after the call still run.
    void Update(kinloom::CJKFallbacker& f, Language l) {
        auto task = f.UpdateFallbackAsync(l);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    }
    bool InBody(const std::string& face) {
        // Looks up the chain anew at each call and does so for Body alone, which stands for the
        // other fonts in this group.
        const auto& chain = engine::FontSet::Current().FindFont("Body")->fallbacks;
        return std::find(chain.begin(), chain.end(), face) != chain.end();
    }
};

TEST_F(CJKFallbackerTest, JapaneseToKoreanReplacesTheFaces) {
    auto& f = Make();
    Update(f, Language::Japanese);
    EXPECT_TRUE(InBody("CJK-JP"));
    EXPECT_EQ(f.Handles().size(), 1u);

    // Started without waiting, so the two checks below see the state before any step: the old face
    // is removed within the call itself, and the load follows over the next steps.
    auto task = f.UpdateFallbackAsync(Language::Korean);
    // The Japanese face is gone before the Korean one has loaded.
    EXPECT_FALSE(InBody("CJK-JP"));
    EXPECT_FALSE(engine::FontSet::Current().IsLoaded("CJK-JP"));
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_TRUE(InBody("CJK-KR"));
    EXPECT_EQ(f.CurrentLanguage(), Language::Korean);
}

TEST_F(CJKFallbackerTest, SameLanguageTwiceChangesNothing) {
    auto& f = Make();
    Update(f, Language::Chinese);
    // A copy, since auto drops the reference; with a reference the comparison below would hold the
    // list against itself.
    auto before = engine::FontSet::Current().FindFont("Body")->fallbacks;
    auto task = f.UpdateFallbackAsync(Language::Chinese);
    EXPECT_TRUE(task.IsDone());  // nothing to wait for
    EXPECT_EQ(engine::FontSet::Current().FindFont("Body")->fallbacks, before);
}

TEST_F(CJKFallbackerTest, AFaceAlreadyInTheListIsNotAddedTwice) {
    auto& f = Make();
    // The face is put into the chain by hand, as a font set that already lists it would have it,
    // and the update has to find it there.
    engine::FontSet::Current().AddFallback("Body", "CJK-JP");
    Update(f, Language::Japanese);
    const auto& chain = engine::FontSet::Current().FindFont("Body")->fallbacks;
    EXPECT_EQ(std::count(chain.begin(), chain.end(), "CJK-JP"), 1);
}

TEST_F(CJKFallbackerTest, EmptyReferencesOnlyRemove) {
    auto& f = Make();
    Update(f, Language::Japanese);
    // A language without faces of its own still has to clear those of the language before, so the
    // chain and the handles both end up without any.
    f._koFontAssetReferences.clear();
    Update(f, Language::Korean);
    EXPECT_FALSE(InBody("CJK-JP"));
    EXPECT_FALSE(InBody("CJK-KR"));
    EXPECT_TRUE(f.Handles().empty());
}

TEST_F(CJKFallbackerTest, AFailedLoadIsLeftOutAndTriedAgainNextTime) {
    auto& f = Make();
    // The unknown font comes first, so the test also shows that a failed load does not keep the
    // faces after it from being added.
    f._jaFontAssetReferences = {"NoSuchFont", "CJK-JP"};
    engine::LogCapture log;
    Update(f, Language::Japanese);
    EXPECT_TRUE(InBody("CJK-JP"));
    EXPECT_FALSE(InBody("NoSuchFont"));
    // The language counts as not loaded, so asking again retries instead of keeping the gap.
    EXPECT_EQ(f.CurrentLanguage(), Language::Unknown);
    f._jaFontAssetReferences = {"CJK-JP"};
    // Asks for the same language again. Had the first update counted as done, this call would
    // return at once, as it does for an unchanged language, and CurrentLanguage would stay
    // Unknown.
    Update(f, Language::Japanese);
    EXPECT_EQ(f.CurrentLanguage(), Language::Japanese);
    EXPECT_TRUE(InBody("CJK-JP"));
}

TEST_F(CJKFallbackerTest, OverlappingUpdatesRunInTurnAndTheLatestWins) {
    auto& f = Make();
    auto first = f.UpdateFallbackAsync(Language::Japanese);
    auto second = f.UpdateFallbackAsync(Language::Korean);
    // Both tasks have to finish, including the one that has been overtaken, so a caller waiting
    // for the first is not left hanging. The limit is twice that of the other waits because two
    // updates run one after the other.
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }, 20));
    EXPECT_FALSE(InBody("CJK-JP"));
    EXPECT_FALSE(engine::FontSet::Current().IsLoaded("CJK-JP"));
    EXPECT_TRUE(InBody("CJK-KR"));
    EXPECT_EQ(f.CurrentLanguage(), Language::Korean);
}

}  // namespace
