/*
 * Feeds broken or extreme text to the code that reads outside data, and checks that defaults come
 * back, that the refusal is logged and that a damaged save record or prefs file is kept. Two tests
 * walk a shared table of readers: they write a file, call Start to load it as a new run would,
 * then look at the log and the data folder. The range test has its own table and calls the readers
 * directly. Console logging is off around the loops, because errors are expected there.
 */
#include <nlohmann/json.hpp>

#include <functional>

#include "FoundationFixture.h"
#include "engine/Prefs.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/Profile.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "game/energy/EnergyPersonalData.h"
#include "level/build/LevelData.h"

using namespace kinloom;
using engine::LogCapture;
using engine::LogLevel;

namespace {

PersonalDataManager& Store() { return PersonalDataManager::Instance(); }
sdk::liveops::ConfigService& Config() { return sdk::liveops::ConfigService::Instance(); }

// Well-formed JSON of 100000 nested arrays, far beyond the limit of 512 levels, so depth is the
// one reason to refuse it.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

// One reader of outside data: its file in the data folder, how a start reads it, and what a start without
// it would have.
struct Reader {
    const char* name;
    const char* file;
    std::function<void()> load;
    std::function<bool()> hasDefaults;
    bool keepsACopy;  // a save record or prefs: moved aside; the configuration falls back and leaves its file
};

class HostileFilesTest : public FoundationTest {
protected:
    // The order matters: the nesting test pairs texts[i] with readers[i], so a new reader needs a
    // text at the same index. hasDefaults is to be called after load. For prefs it dereferences
    // the optional that load has filled, and it asks with -1 as the fallback, so getting -1 back
    // means that no volume was read.
    const std::vector<Reader> readers = {
        {"save record", "GenericPersonalData.dat", [] { Store().GetPersonalData<GenericPersonalData>(); },
         [] { return Store().GetPersonalData<GenericPersonalData>().GetPlayerData() == GenericPlayerData{}; }, true},
        {"energy record", "Energy.dat", [] { Store().GetPersonalData<EnergyPersonalData>(); },
         [] { return Store().GetPersonalData<EnergyPersonalData>().CurrEnergy() == 0; }, true},
        {"prefs", "prefs.json", [this] { prefs.emplace(File("prefs.json")); },
         [this] { return prefs->GetFloat("volume", -1) == -1; }, true},
        {"configuration", "game_config.json", [] { Config().LoadDocument(); },
         [] { return !engine::json::GetArray(engine::json::GetObject(Config().Models().Document(), "models"), "Levels").empty(); },
         false},
    };

    // Plays a fresh start for one reader. The configuration singleton and the prefs object are
    // dropped before the load, so what the reader returns comes from the file on disk and not from
    // an earlier pass of the loop.
    void Start(const Reader& r) {
        Restart();
        sdk::liveops::ConfigService::ResetInstance();
        prefs.reset();
        r.load();
    }

    // Optional so that a start can destroy the old object and build a new one from the file. It is
    // empty until the prefs reader's load has run.
    std::optional<engine::Prefs> prefs;
};

}  // namespace

TEST_F(HostileFilesTest, DeepNestingIsRefusedAndMovedAsideAndTheNextStartHasDefaults) {
    const std::string texts[] = {
        R"({"generic":null,"x":)" + kDeep + "}",
        R"({"curr_energy":)" + kDeep + "}",
        R"({"volume":)" + kDeep + "}",
        R"({"models":{"General":[)" + kDeep + "]}}",
    };
    engine::Log::SetConsoleEnabled(false);
    for (size_t i = 0; i < readers.size(); ++i) {
        const Reader& r = readers[i];
        SCOPED_TRACE(r.name);
        Write(File(r.file), texts[i]);
        // Created before Start, so lines written during the load are counted, and anew in each
        // pass, so the counts begin at zero.
        LogCapture log;
        Start(r);
        EXPECT_TRUE(r.hasDefaults());
        // Exactly one, although hasDefaults has asked for the data again by now.
        EXPECT_EQ(log.Count(LogLevel::Error, "nested deeper than 512 levels"), 1);
        if (r.keepsACopy) {
            EXPECT_EQ(log.Count(std::string("Moved unreadable ") + r.file + " aside"), 1);
            // The copy has to equal the written text, and the original name has to be free, since
            // the second start below counts on finding no file there.
            EXPECT_EQ(Read(File(std::string(r.file) + ".bad")), texts[i]);
            EXPECT_FALSE(std::filesystem::exists(File(r.file)));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, File(r.file).string()), 1) << "the log names the file";
        }
        log.Clear();
        Start(r);
        EXPECT_TRUE(r.hasDefaults());
        // The configuration's file is still in place, so its second start meets the same bad text
        // and an empty error log cannot be asked of it.
        if (r.keepsACopy) {
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the next start finds nothing to refuse";
        }
    }
    engine::Log::SetConsoleEnabled(true);

    // Level data is parsed from a string and not from a file, so the refusal comes back as a false
    // result with an error text.
    std::string error;
    EXPECT_FALSE(LevelData::FromJson(R"({"personData":)" + kDeep + "}", &error));
    EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
}

// 4294967301 is 2^32 + 5, so a value cut to 32 bits would show up as 5; 18446744073709551615 is
// 2^64 - 1 and would turn into -1; 1e39 is above the largest float, about 3.4e38. The values
// expected below therefore tell a refusal from a silent conversion.
TEST_F(HostileFilesTest, ANumberOutOfItsFieldsRangeGivesTheDefaultAndALogLine) {
    const struct {
        const char* file;
        const char* text;
        std::function<void()> check;
        std::vector<const char*> logged;
    } cases[] = {
        {"Energy.dat", R"({"curr_energy":1e19,"regen_start_epoch":4294967301})",
         [] {
             auto& energy = Store().GetPersonalData<EnergyPersonalData>();
             EXPECT_EQ(energy.CurrEnergy(), 0);
             EXPECT_EQ(energy.RegenStartEpoch(), 0);
         },
         {"[Json] curr_energy: 1e+19 is out of range", "[Json] regen_start_epoch: 4294967301 is out of range"}},
        {"game_config.json",
         R"({"models":{"SimpleGameItem":[{"id":"coins","Count":1e19,"Target":4294967301}],
                       "WeightedCurrencyReward":[{"id":"w","Weight":1e39}]}})",
         [] {
             Config().LoadDocument();
             auto items = Config().Models().Register<config::SimpleGameItem>("SimpleGameItem");
             auto weights = Config().Models().Register<config::WeightedCurrencyReward>("WeightedCurrencyReward");
             ASSERT_EQ(items.size(), 1u);
             ASSERT_EQ(weights.size(), 1u);
             EXPECT_EQ(items[0]->Count, 0);
             // The default of Target is -1, not 0, and the row itself stays in the table: a bad
             // field costs that field and not the item.
             EXPECT_EQ(items[0]->Target, -1);
             EXPECT_EQ(weights[0]->Weight, 0.0f);
         },
         {"field Count should be an integer, found 1e+19, out of range",
          "field Target should be an integer, found 4294967301, out of range",
          "field Weight should be a number, found 1e+39, out of range"}},
        {"prefs.json", R"({"volume":1e39,"coins":4294967301})",
         [this] {
             engine::Prefs prefs(File("prefs.json"));
             // A refused number behaves like a missing key, so the caller's own fallback comes
             // back.
             EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
             EXPECT_EQ(prefs.GetInt("coins", 0), 0);
         },
         {"[Prefs] Refused volume: 1e+39", "[Prefs] Refused coins: 4294967301"}},
        {"game_manager.json",
         R"({"shopItems":[{"itemId":"coins","baseReward":{"hard_currency":4294967301,"town_currency":"4294967301",
                                                          "solve_currency":18446744073709551615,"eraser_currency":3}}]})",
         [this] {
             auto settings = engine::json::Parse(Read(File("game_manager.json")));
             ASSERT_TRUE(settings);
             auto repo = ShopItemRepo::FromJson(engine::json::GetArray(*settings, "shopItems"));
             ASSERT_EQ(repo._shopItems.size(), 1u);
             const GameItem& reward = repo._shopItems[0]._reward;
             EXPECT_EQ(reward.HardCurrency(), 0);
             EXPECT_EQ(reward.TownCurrency(), 0);
             EXPECT_EQ(reward.SolveCurrency(), 0);
             // This currency of the same reward is in range and survives, so refusal works field
             // by field. The town currency is a number inside a string and is held to its range as
             // well.
             EXPECT_EQ(reward.EraserCurrency(), 3);
         },
         {"[GameItem] Refused hard_currency: 4294967301", "[GameItem] Refused town_currency: \"4294967301\"",
          "[GameItem] Refused solve_currency: 18446744073709551615"}},
        {"LiveOps/Profiles/LocalUser/Profile/data.json",
         R"({"Profile.Payments.LastPurchasePrice":1e39,"Profile.Activity.StoryBought":18446744073709551615})",
         [] {
             // The result arrives through the callback, and the check right after the call relies
             // on the callback having run by then.
             std::shared_ptr<sdk::liveops::ProfileObject> loaded;
             DataEditor::LoadSmartObject(sdk::liveops::ConfigService::kOfflineUser, Profile::kName, {},
                                         [&](auto p) { loaded = p; });
             auto profile = std::dynamic_pointer_cast<Profile>(loaded);
             ASSERT_TRUE(profile);
             EXPECT_EQ(profile->Payments().LastPurchasePrice(), 0.0f);
             EXPECT_EQ(profile->Activity().StoryBought(), 0);
         },
         {"Profile value Profile.Payments.LastPurchasePrice: 1e+39 is out of range",
          "Profile value Profile.Activity.StoryBought: 18446744073709551615 is out of range"}},
    };
    engine::Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(File(c.file), c.text);
        LogCapture log;
        c.check();
        for (const char* line : c.logged) EXPECT_EQ(log.Count(line), 1) << line;
        EXPECT_TRUE(std::filesystem::exists(File(c.file))) << "a refused field is not a damaged file";
    }
    engine::Log::SetConsoleEnabled(true);
}

// The first damaged text is moved to the .bad name; the second finds that name taken and goes to
// .bad.2, so neither is overwritten.
TEST_F(HostileFilesTest, TwoCorruptionsOfOneRecordKeepBothDamagedFiles) {
    engine::Log::SetConsoleEnabled(false);
    for (const Reader& r : readers) {
        if (!r.keepsACopy) continue;
        SCOPED_TRACE(r.name);
        // Both are cut-off JSON, and they differ so that the two copies can be told apart.
        const std::string first = "{\"first\": ", second = "[\"second\"";
        Write(File(r.file), first);
        Start(r);
        Write(File(r.file), second);
        Start(r);
        EXPECT_TRUE(r.hasDefaults());
        EXPECT_EQ(Read(File(std::string(r.file) + ".bad")), first);
        EXPECT_EQ(Read(File(std::string(r.file) + ".bad.2")), second);
    }
    engine::Log::SetConsoleEnabled(true);
}
