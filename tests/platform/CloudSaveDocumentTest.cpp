#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/FullLoadingView.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/Xmas23PersonalData.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "sdk/savedgames/SavedGames.h"

using namespace kinloom;

namespace {

using sdk::savedgames::GameServices;
using sdk::savedgames::SavedGame;

// Compared as a sequence with the keys of the uploaded text, so moving a section fails the first
// test as surely as dropping one. The order is not alphabetical: cloud_progress comes before
// cloud_currency.
const std::vector<std::string> kDocumentOrder{
    "cloud_progress",      "cloud_currency",       "cloud_shop",
    "cloud_town_personal", "cloud_star_personal",  "cloud_challenge_personal",
    "cloud_story_personal", "cloud_daily_challenge_personal", "cloud_skin_personal",
    "cloud_shop_personal", "cloud_xmas23_personal", "cloud_event_personal",
    "cloud_generic_personal"};

// Reads visibility from whether the view's canvas group blocks raycasts. A null view or one
// without a group counts as hidden, so a check that a popup is not shown also passes when the
// popup does not exist.
bool Shown(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetBlocksRaycasts();
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The old root's cloud save against the saved-games stand-in, with another device's writes planted in it.
class CloudSaveDocumentTest : public RootTest {
protected:
    GameManager& Ready() { return StoreReady(analytics); }
    GameCloudSaveManager& Cloud() { return *Root().CloudSaveManager(); }
    // Empty when there is no last writer, and an empty optional compares unequal to any device
    // name.
    static std::optional<std::string> Writer() { return GameServices::Current().LastWriter(GameCloudSaveManager::kSavedGameName); }
    static void OtherDevice(const std::string& text) {
        GameServices::Current().WriteAsDevice(GameCloudSaveManager::kSavedGameName, "other_device", Bytes(text));
    }
    // Builds a copy with two sections. Copy(9, 50) gives level 9 under cloud_progress and 50 under
    // cloud_currency, and the other eleven sections of the document are absent.
    static std::string Copy(int level, int coins) {
        return R"({"cloud_progress":{"PrefKey_LevelLinear":)" + std::to_string(level) + R"(},"cloud_currency":{"PrefKey_HardCurrency":)" +
               std::to_string(coins) + "}}";
    }
    // The settings' login button, the sign-in and the four seconds until the sync has answered.
    void Login() {
        Root().OnSettingPlatformLoginClicked();
        // Waits at most 480 steps for the loading view to go; the fixed steps after it leave time
        // for a popup to come up.
        StepUntil([&] { return !Root().LoadingView()->IsShown(); }, 60 * 8);
        Step(40);
    }
    // What the saved game holds now (signed in).
    std::string CloudText() {
        auto& services = GameServices::Current();
        std::optional<std::string> text;
        // The callbacks below write to this function's locals by reference, so the request is tied
        // to a lifetime that is ended before those locals go out of scope.
        engine::Lifetime owner;
        services.OpenSavedGame(owner.GetWeak(), GameCloudSaveManager::kSavedGameName, sdk::savedgames::ConflictResolution::Automatic,
                               [&](const SavedGame& game, const std::string& error) {
                                   // An open error leaves the text unset: the wait then runs out
                                   // its 30 steps and the caller gets an empty string.
                                   if (!error.empty()) return;
                                   services.ReadSavedGame(owner.GetWeak(), game, [&](const SavedGame&, const std::vector<uint8_t>& b, const std::string&) {
                                       text = std::string(b.begin(), b.end());
                                   });
                               });
        StepUntil([&] { return text.has_value(); }, 30);
        owner.End();
        return text.value_or("");
    }
    void SetLocal(int level, int coins) {
        Root().ProgressManager()->SetLevelNumber(level, true);
        Root().CurrencyManager()->SetHardCurrency(coins, true);
    }
    // Asks the manager afresh on each call. Tests throw the manager away with ResetInstance, and a
    // reference kept across that would point into the old one.
    template <class T>
    static T& Record() {
        return PersonalDataManager::Instance().GetPersonalData<T>();
    }
    // Writes the four record types that these tests change by hand; other records are not saved
    // here.
    static void SaveRecords() {
        auto& store = PersonalDataManager::Instance();
        store.SavePersonalData<TownPersonalData>();
        store.SavePersonalData<ChallengeStarPersonalData>();
        store.SavePersonalData<Xmas23PersonalData>();
        store.SavePersonalData<EventPersonalData>();
    }
    RecordingClient analytics;
};

// Nothing is planted, so there is no second side to choose between: the sign-in uploads without a
// conflict popup or a result popup.
TEST_F(CloudSaveDocumentTest, AFirstSignInAgainstAnEmptySavedGameUploadsEveryPositionInOrderAsCompactText) {
    Ready();
    Login();
    EXPECT_EQ(Writer(), "this_device");
    EXPECT_TRUE(Cloud().IsLoggedIn());
    EXPECT_FALSE(Shown(Root().CloudSyncConflictPopup()));
    EXPECT_FALSE(Shown(Root().CloudSyncResultPopup()));
    const std::string text = CloudText();
    auto document = engine::json::Parse(text);
    ASSERT_TRUE(document && document->is_object()) << text;
    std::vector<std::string> keys;
    for (const auto& [key, section] : document->items()) {
        keys.push_back(key);
        EXPECT_TRUE(section.is_object()) << key;
    }
    EXPECT_EQ(keys, kDocumentOrder);
    // Parsing drops whitespace between tokens, so the text matches its own dump only if it was
    // written without any.
    EXPECT_EQ(text, engine::json::Dump(*document)) << "one compact line";
}

// Every record of another device comes over, the four seasonal and town ones included, and stays over a
// restart; the popup showed both sides as "Lv. n" and plain coin numbers.
TEST_F(CloudSaveDocumentTest, TakingTheCloudAppliesEveryRecordAndTheNextStartRunsOnIt) {
    Ready();
    // The other device's progress, made here and taken as its document.
    SetLocal(12, 1234);
    Record<TownPersonalData>().AddOrUpdateTownData(TownData("town_3", true, false, {}, 2));
    Record<ChallengeStarPersonalData>().SetLastClaimedStar(4);
    Record<Xmas23PersonalData>().SetIsGiftClaimed(1, true);
    EventStateData state;
    state.ID = "1766000000";
    state.EventKey = "calendar_winter";
    state.EventStarted = true;
    Record<EventPersonalData>().SetEventState(config::EventType::CalendarEvent, state);
    // The snapshot has to be taken before the local values are reset below, since it is built from
    // what the device holds at this moment.
    const std::vector<uint8_t> other = Cloud().GetClientsData();
    const engine::Json otherDocument = *engine::json::Parse(std::string(other.begin(), other.end()));

    // This device is at level 5 with none of it.
    SetLocal(5, 40);
    Record<TownPersonalData>().Deserialize("{}");
    Record<ChallengeStarPersonalData>().Deserialize("{}");
    Record<Xmas23PersonalData>().Deserialize("{}");
    Record<EventPersonalData>().Deserialize("{}");
    // The emptied records go to disk as well, so whatever turns up after the restart must have
    // come from the cloud copy.
    SaveRecords();
    OtherDevice(std::string(other.begin(), other.end()));

    Login();
    auto& conflict = *Root().CloudSyncConflictPopup();
    ASSERT_TRUE(Shown(&conflict));
    EXPECT_NE(conflict._localText->GetText().find("Lv. 5"), std::string::npos) << conflict._localText->GetText();
    EXPECT_NE(conflict._localText->GetText().find("40"), std::string::npos);
    EXPECT_NE(conflict._cloudText->GetText().find("Lv. 12"), std::string::npos) << conflict._cloudText->GetText();
    EXPECT_NE(conflict._cloudText->GetText().find("1234"), std::string::npos) << "plain digits, no separator";
    conflict._cloudButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return Shown(Root().CloudSyncResultPopup()); }, 120));
    EXPECT_TRUE(Root().CloudSyncResultPopup()->IsSuccessShown());

    Restart();
    // Dropping the records in memory before the game starts again makes the checks below read what
    // was saved, not what the previous run still held.
    PersonalDataManager::ResetInstance();
    auto& gm = Started();
    EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 12);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 1234);
    for (const std::string& key : kDocumentOrder) {
        // Progress and currency were checked by value just above; the shop and generic sections
        // are left out of the comparison.
        if (key == "cloud_progress" || key == "cloud_currency" || key == "cloud_shop" || key == "cloud_generic_personal") continue;
        const std::vector<uint8_t> now = Cloud().GetClientsData();
        EXPECT_EQ(engine::json::Parse(std::string(now.begin(), now.end()))->at(key), otherDocument.at(key)) << key;
    }
    ASSERT_NE(Record<TownPersonalData>().GetTownData("town_3"), nullptr);
    EXPECT_EQ(Record<ChallengeStarPersonalData>().LastClaimedStar(), 4);
}

// A copy from before a record took part keeps the device's record, in memory and in its file.
TEST_F(CloudSaveDocumentTest, AMissingSectionKeepsItsRecord) {
    Ready();
    Record<TownPersonalData>().AddOrUpdateTownData(TownData("town_2", true, true, {}, 1));
    SaveRecords();
    // The copy has progress and currency but no town section. Level 9 proves that it was applied,
    // so the town record survived a real take and not a refusal.
    ASSERT_TRUE(Cloud().ProcessClientsData(Bytes(Copy(9, 50))));
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), 9);
    EXPECT_NE(Record<TownPersonalData>().GetTownData("town_2"), nullptr);
    // With the manager reset, the record has to be read from its file again, which separates this
    // check from the one in memory above.
    PersonalDataManager::ResetInstance();
    EXPECT_NE(Record<TownPersonalData>().GetTownData("town_2"), nullptr) << "the saved file too";
}

// A copy its clients could only partly take, or one that does not read, fails the sync with its text; the
// cloud copy and the device stay as they were, and taking it directly refuses it too.
TEST_F(CloudSaveDocumentTest, ACopyTheDeviceCannotWhollyTakeFailsTheSyncAndChangesNothing) {
    // Balanced brackets, 600 deep, keep the text valid JSON, so nesting is the one reason to
    // refuse it.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Also valid JSON: the padding alone is 8,388,618 characters, ten more than 8 MiB.
    const std::string big = R"({"cloud_generic_personal":{"generic":{"pad":")" + std::string((size_t{8} << 20) + 10, 'x') + "\"}}}";
    // Several cases pair a bad value with a good one so that a partial take would show. Level 9
    // beside a balance of -5 would leave the device at 9 instead of 5; 900 coins beside level 0
    // would leave 900 instead of 321.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a section of the wrong type", R"({"cloud_progress":{"PrefKey_LevelLinear":9},"cloud_currency":5})"},
        {"a level of the wrong type", R"({"cloud_progress":{"PrefKey_LevelLinear":"nine"}})"},
        {"a negative balance", R"({"cloud_progress":{"PrefKey_LevelLinear":9},"cloud_currency":{"PrefKey_HardCurrency":-5}})"},
        {"a level below 1", R"({"cloud_progress":{"PrefKey_LevelLinear":0},"cloud_currency":{"PrefKey_HardCurrency":900}})"},
        {"a flag that is a number", R"({"cloud_shop":{"PrefKey_IsNoAds":1}})"},
        {"not JSON", "{\"cloud_progress\": {\"PrefKey_LevelLinear\": 9"},
        {"deeper than the bound", "{\"cloud_generic_personal\":{\"generic\":" + deep + "}}"},
        {"larger than the bound", big},
    };
    for (const auto& [name, copy] : cases) {
        SCOPED_TRACE(name);
        Restart();
        OtherDevice(copy);
        Ready();
        SetLocal(5, 321);
        // Created anew for each case, after the start, so a line logged by an earlier case cannot
        // satisfy the check.
        engine::LogCapture log;
        Login();
        ASSERT_TRUE(StepUntil([&] { return Shown(Root().CloudSyncResultPopup()); }, 60));
        EXPECT_FALSE(Root().CloudSyncResultPopup()->IsSuccessShown());
        EXPECT_TRUE(log.Contains("Cloud Save: Sync failed, unreadable cloud copy"));
        EXPECT_FALSE(Shown(Root().CloudSyncConflictPopup()));
        EXPECT_EQ(Writer(), "other_device");
        EXPECT_EQ(CloudText(), copy);
        EXPECT_FALSE(Cloud().IsLoggedIn());
        // Hands the same bytes over without the sync. The level and coins are checked after this
        // call, so they cover both routes.
        EXPECT_FALSE(Cloud().ProcessClientsData(Bytes(copy)));
        EXPECT_EQ(Root().ProgressManager()->LevelNumber(), 5);
        EXPECT_EQ(Root().CurrencyManager()->HardCurrency(), 321);
    }
}

// The old menu's upload of a player signed in before: it reads the cloud copy first, asks when another device
// got further, and never writes over a copy it cannot read.
TEST_F(CloudSaveDocumentTest, TheMenuUploadAsksWhenTheCloudIsAheadAndUploadsOtherwise) {
    struct Case {
        const char* name;
        std::string copy;
        bool asks;
        const char* writer;
    };
    // The level decides, not the coins: 99999 coins at level 3 are overwritten without a question
    // by a device at level 5. The unreadable copy neither asks nor changes the writer.
    const std::vector<Case> cases{
        {"cloud level 12 against 5", Copy(12, 10), true, "other_device"},
        {"cloud level 3 against 5", Copy(3, 99999), false, "this_device"},
        {"the same level", Copy(5, 0), false, "this_device"},
        {"an unreadable copy", "not json", false, "other_device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The flag must be saved before the game starts, because it marks the player as signed in
        // before and leads to the silent sign-in awaited below.
        engine::Prefs::Current().SetInt(GameCloudSaveManager::kPrefKeyLoggedIn, 1);
        engine::Prefs::Current().Save();
        OtherDevice(c.copy);
        auto& gm = Ready();
        ASSERT_TRUE(StepUntil([&] { return Cloud().IsLoggedInAndReady(); }, 60)) << "the silent sign-in";
        SetLocal(5, 10);
        // Two openings in a row: the popup state and the last writer must still be as expected
        // after the second one.
        for (int opening = 0; opening < 2; ++opening) {
            gm.CheckToSaveCloudProgress();
            Step(20);
        }
        EXPECT_EQ(Shown(gm.CloudSyncConflictPopup()), c.asks);
        EXPECT_EQ(Writer(), c.writer);
        if (!c.asks) continue;
        // Keeping this device's side writes it; the next opening uploads again without asking.
        gm.CloudSyncConflictPopup()->_button->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return Writer() == "this_device"; }, 120));
        // Level 20 is ahead of the local 5, which would have brought up the question before the
        // choice was made. The writer turning back to this_device shows that the upload now goes
        // through.
        OtherDevice(Copy(20, 0));
        gm.CheckToSaveCloudProgress();
        Step(20);
        EXPECT_EQ(Writer(), "this_device");
    }
}

// The menu asked before the silent sign-in had answered: the check runs once it has.
TEST_F(CloudSaveDocumentTest, AMenuUploadBeforeTheSilentSignInWaitsForIt) {
    engine::Prefs::Current().SetInt(GameCloudSaveManager::kPrefKeyLoggedIn, 1);
    engine::Prefs::Current().Save();
    // Holds back the sign-in answer, so the menu's check below is made while it is still pending.
    Behave("saved_games", {{"signin", {{"delay", 500}}}});
    OtherDevice(Copy(12, 0));
    auto& gm = Root();
    gm.Initialize();
    gm.CheckToSaveCloudProgress();
    // Guards the premise: had the sign-in already finished, the test would prove nothing about
    // waiting. The check is not called again, so the popup must come from the earlier request.
    ASSERT_FALSE(Cloud().IsReady());
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.CloudSyncConflictPopup()); }, 120));
    EXPECT_EQ(Writer(), "other_device");
}

}  // namespace
