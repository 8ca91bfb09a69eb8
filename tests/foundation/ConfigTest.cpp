/*
 * Exercises config models, profile sections and profile storage through DataEditor and the
 * ConfigService singleton. The model test parses a small JSON document, registers two model types
 * and looks records up by id. The profile tests load a profile through a callback, change it with
 * its setters, then inspect counters, files and captured log lines. The tests share state through
 * the service instance and the data folder, so resetting the instance while the folder stays
 * imitates the next run.
 */
#include <nlohmann/json.hpp>

#include "FoundationFixture.h"
#include "foundation/config/InternalProfile.h"
#include "foundation/config/ModelReference.h"
#include "foundation/config/Profile.h"

using namespace kinloom;
using engine::LogCapture;
using engine::LogLevel;
using sdk::liveops::ConfigService;

namespace {

struct RewardModel : sdk::liveops::BaseModel {
    int amount = 0;
    void Load(const engine::Json& r) override { amount = engine::json::GetInt(r, "amount"); }
};

// Holds ids, not pointers: Reward() and Rewards() look the models up again on each call, so a
// Milestone can load before the models it names.
struct Milestone : sdk::liveops::BaseModel {
    std::string reward;
    std::optional<std::vector<std::string>> rewards;
    void Load(const engine::Json& r) override {
        reward = engine::json::GetString(r, "reward");
        // The field can hold no array at all. Record m2 has no such key, and its Rewards() still
        // comes back as an empty list.
        rewards = config::ReadIds(r, "rewards");
    }
    std::shared_ptr<RewardModel> Reward() const { return config::Resolve<RewardModel>(reward); }
    std::vector<std::shared_ptr<RewardModel>> Rewards() const { return config::ResolveAll<RewardModel>(rewards); }
};

// The names passed to Register must match the keys under "models" in the document; they, not the
// C++ type names, tie records to a type, so "Reward" records become RewardModel.
void UseDocument(const char* text) {
    auto& models = ConfigService::Instance().Models();
    models.SetDocument(engine::Json::parse(text));
    models.Register<RewardModel>("Reward");
    models.Register<Milestone>("Milestone");
}

// Relies on the callback running before LoadSmartObject returns, since the local is read straight
// after the call. The result is null if the callback did not run or delivered an object of another
// type.
std::shared_ptr<Profile> LoadProfile() {
    std::shared_ptr<sdk::liveops::ProfileObject> got;
    DataEditor::LoadSmartObject(ConfigService::kOfflineUser, Profile::kName, {}, [&](auto p) { got = p; });
    return std::dynamic_pointer_cast<Profile>(got);
}

}  // namespace

TEST_F(FoundationTest, ReferencesResolveByIdAndTypeOnEveryRead) {
    // The list of m1 mixes three cases: r1 resolves, "nope" has no record, and m2 is a record of
    // another type.
    UseDocument(R"({"models": {
        "Reward": [{"id": "r1", "amount": 5}, {"id": "r2", "amount": 7}],
        "Milestone": [{"id": "m1", "reward": "r2", "rewards": ["r1", "nope", "m2"]},
                      {"id": "m2", "reward": "m1"},
                      {"id": "m3", "reward": "", "rewards": []}]}})");
    auto m1 = DataEditor::GetModelByUnnyId<Milestone>("m1");
    ASSERT_TRUE(m1);
    EXPECT_EQ(m1->Reward()->amount, 7);
    auto list = m1->Rewards();
    ASSERT_EQ(list.size(), 3u) << "unresolved ids keep their position";
    EXPECT_EQ(list[0]->amount, 5);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[2], nullptr) << "a milestone is not a reward";
    // Compares pointers: two reads hand out the same RewardModel object, not two equal copies.
    EXPECT_EQ(list[0], m1->Rewards()[0]);

    auto m2 = DataEditor::GetModelByUnnyId<Milestone>("m2");
    EXPECT_TRUE(m2->Rewards().empty()) << "an absent id array is an empty array";
    EXPECT_EQ(m2->Reward(), nullptr) << "an id of a model of another type";
    EXPECT_EQ(DataEditor::GetModelByUnnyId<Milestone>("m3")->Reward(), nullptr);
    // The id m1 does exist, but as a Milestone, so a lookup must match both the id and the
    // requested type.
    EXPECT_EQ(DataEditor::GetModelByUnnyId<RewardModel>("m1"), nullptr);
    EXPECT_EQ(DataEditor::GetModelByUnnyId<RewardModel>("unknown"), nullptr);
}

TEST_F(FoundationTest, ProfileSettersWriteOnlyChangedValues) {
    auto profile = LoadProfile();
    ASSERT_TRUE(profile);
    auto* cache = profile->Activity().Cache();
    ASSERT_NE(cache, nullptr);
    // Later checks compare against this count, so writes made by the load itself do not disturb
    // them.
    const int writes = cache->WriteCount();

    // These are the values a fresh profile already holds, so no counter may move: not the
    // section's, the profile's, the cache's or the save count.
    profile->Activity().StoryBought(0);
    profile->Payments().IsNoAdsPurchased(false);
    profile->Activity().NoAdsExperiment("");
    EXPECT_EQ(cache->WriteCount(), writes);
    EXPECT_EQ(profile->Activity().ChangeCount(), 0);
    EXPECT_EQ(profile->ChangeCount(), 0);
    EXPECT_EQ(profile->LocalSaves(), 0);

    // Reads before it writes, so the value goes 0, 1, 2. Each step is a real change and adds one
    // to every counter checked below.
    profile->Activity().DailyChallengeBought(profile->Activity().DailyChallengeBought() + 1);
    profile->Activity().DailyChallengeBought(profile->Activity().DailyChallengeBought() + 1);
    EXPECT_EQ(profile->Activity().ChangeCount(), 2);
    EXPECT_EQ(cache->WriteCount(), writes + 2);
    // The cache key joins profile, section and field with dots, and the counter is kept as a
    // 64-bit integer.
    EXPECT_EQ(*cache->Get("Profile.Activity.DailyChallengeBought"), sdk::liveops::CacheValue(int64_t{2}));
    EXPECT_EQ(profile->LocalSaves(), 2) << "the service saves the object on each change";

    // A section without a cache still stores and marks itself changed.
    Activity loose;
    loose.StoryBought(3);
    EXPECT_EQ(loose.StoryBought(), 3);
    EXPECT_EQ(loose.ChangeCount(), 1);
}

TEST_F(FoundationTest, ProfileObjectsComeBackOnTheNextRun) {
    {
        // The inner scope drops the test's own pointers before the service is reset, so the values
        // checked later come from storage and not from these objects.
        auto profile = LoadProfile();
        profile->Activity().NoAdsExperiment("group_b");
        profile->Payments().LastPurchasePrice(4.99f);
        std::shared_ptr<sdk::liveops::ProfileObject> internal;
        DataEditor::LoadSmartObject(ConfigService::kOfflineUser, InternalProfile::kName, {}, [&](auto p) { internal = p; });
        // The value is above 2147483647, so it also shows that the field is not cut down to a
        // signed 32-bit integer on its way through storage.
        std::static_pointer_cast<InternalProfile>(internal)->InternalPayments().NoAdsExpireDate(4102444800);
    }
    ConfigService::ResetInstance();
    DataEditor::PreloadAllSmartObjects(ConfigService::kOfflineUser, true);
    // Casting a null shared pointer gives null, so the assert below still catches a profile that
    // the preload did not bring back.
    auto profile = std::static_pointer_cast<Profile>(ConfigService::Instance().LoadedProfile(Profile::kName));
    auto internal = std::static_pointer_cast<InternalProfile>(ConfigService::Instance().LoadedProfile(InternalProfile::kName));
    ASSERT_TRUE(profile && internal);
    EXPECT_EQ(profile->Activity().NoAdsExperiment(), "group_b");
    EXPECT_FLOAT_EQ(profile->Payments().LastPurchasePrice(), 4.99f);
    EXPECT_EQ(internal->InternalPayments().NoAdsExpireDate(), 4102444800);
    // The two changes are NoAdsExperiment and LastPurchasePrice, the only fields of this profile
    // set in the first run.
    EXPECT_EQ(profile->ChangeCount(), 2) << "restoring marks changed only where values differ";
    EXPECT_EQ(profile->LocalSaves(), 0) << "and saves nothing";
}

TEST_F(FoundationTest, AProfileThatOutlivesItsStorageStoresLaterSettersButSavesNothing) {
    auto profile = LoadProfile();
    ASSERT_TRUE(profile);
    // This is the last value that reaches storage; the final check of the test finds it again.
    profile->Activity().StoryBought(1);
    EXPECT_EQ(profile->LocalSaves(), 1);
    ConfigService::ResetInstance();  // the storage goes; the game still holds the profile

    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    // Two setters run without a storage, yet the warning is expected once, so it is not repeated
    // for each change.
    profile->Activity().StoryBought(2);
    profile->Activity().StoryBought(3);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(profile->Activity().StoryBought(), 3);
    EXPECT_EQ(profile->LocalSaves(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[LiveOps] Save Profile: its receiver has ended; ignored"), 1);
    // The held profile says 3 while a newly loaded one says 1: after the reset the two no longer
    // share anything.
    EXPECT_EQ(LoadProfile()->Activity().StoryBought(), 1) << "the next run reads what was saved before";
}

TEST_F(FoundationTest, AnUnknownProfileObjectIsLoggedAndNeverCalledBack) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    bool called = false;
    DataEditor::LoadSmartObject(ConfigService::kOfflineUser, "Inventory", {}, [&](auto) { called = true; });
    engine::Log::SetConsoleEnabled(true);
    // The callback is skipped, not called with null. A caller that waits for it learns of the
    // failure only from the log.
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(LogLevel::Error, "No SmartObject found by name Inventory"), 1);
}

TEST_F(FoundationTest, ResetAllProfilesCallsBackAfterEveryResetAndTheTransfer) {
    // Refers into the current service instance, so the instance must not be reset while this
    // reference is in use.
    auto& storage = ConfigService::Instance().Profiles();
    LoadProfile()->Activity().StoryBought(2);
    // Holding the completions keeps the resets pending, which makes the state between the request
    // and the callback visible to the checks.
    storage.HoldResetCompletionsForTests(true);
    bool called = false;
    DataEditor::ResetAllProfiles(ConfigService::kOfflineUser, [&] {
        called = true;
        // Checked inside the callback to prove the order: the cloud file is already there when the
        // caller is told.
        EXPECT_TRUE(std::filesystem::exists(*storage.CloudFile(ConfigService::kOfflineUser, Profile::kName)));
    });
    EXPECT_EQ(DataEditor::ResetsInProgress(), 3);
    EXPECT_FALSE(called);
    storage.CompleteHeldResets();
    EXPECT_TRUE(called);
    EXPECT_EQ(DataEditor::ResetsInProgress(), 0);
    EXPECT_EQ(LoadProfile()->Activity().StoryBought(), 0);
}

TEST_F(FoundationTest, SignInNeverDeletesTheAccountsProfilesAndRefusesUnsafeIds) {
    auto& storage = ConfigService::Instance().Profiles();
    const auto offline = *storage.UserFolder(ConfigService::kOfflineUser);
    const auto account = *storage.UserFolder("player_42");
    // The two files differ in their value, 1 against 9, so the contents show which one survived
    // the sign-in.
    Write(offline / "Profile" / "data.json", R"({"Profile.Activity.StoryBought": 1})");
    Write(account / "Profile" / "data.json", R"({"Profile.Activity.StoryBought": 9})");

    engine::Log::SetConsoleEnabled(false);
    DataEditor::CompleteUserChange("player_42");
    EXPECT_EQ(Read(account / "Profile" / "data.json"), R"({"Profile.Activity.StoryBought": 9})");
    // The account already has progress, so the offline folder is neither merged nor left in place;
    // it is renamed to an archive.
    EXPECT_FALSE(std::filesystem::exists(offline));
    EXPECT_FALSE(std::filesystem::exists(*storage.CloudFile("player_42", Profile::kName))) << "no push over the account";
    // Each starts_with adds 0 or 1, so the sum counts the archive folders. Only the prefix is
    // compared, as the rest of the name may vary.
    size_t archived = 0;
    for (auto& e : std::filesystem::directory_iterator(storage.ProfilesFolder()))
        archived += e.path().filename().string().starts_with("LocalUser.archived-");
    EXPECT_EQ(archived, 1u);

    // A fresh account takes the offline progress and pushes it.
    Write(offline / "Profile" / "data.json", R"({"Profile.Activity.StoryBought": 1})");
    DataEditor::CompleteUserChange("new_player");
    EXPECT_TRUE(std::filesystem::exists(*storage.UserFolder("new_player") / "Profile" / "data.json"));
    EXPECT_TRUE(std::filesystem::exists(*storage.CloudFile("new_player", Profile::kName)));

    // An id becomes a folder name below the profiles folder. "../player_42" would climb out of it,
    // "a/b" would nest, and "" or "." would mean the profiles folder itself.
    for (const char* unsafe : {"../player_42", "..", ".", "a/b", "", "player 42"}) {
        LogCapture log;
        EXPECT_FALSE(DataEditor::MigrateOfflineDataToUser(unsafe)) << unsafe;
        EXPECT_FALSE(sdk::liveops::ProfileStorage::IsSafeUserId(unsafe)) << unsafe;
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(std::filesystem::exists(account / "Profile" / "data.json"));
}

TEST_F(FoundationTest, AnOlderLayoutMovesInWithoutReplacingNewerProfiles) {
    // The older layout keeps profile folders directly in the data folder, while the current one
    // puts them below a folder for each user.
    Write(File("Profile/data.json"), "{}");
    Write(File("InternalProfile/data.json"), "{}");
    Write(DataEditor::GetOfflineProfileOldPath(), R"({"userId": ""})");
    auto& storage = ConfigService::Instance().Profiles();
    // Only Profile is already taken at the destination, so InternalProfile moves in and exactly
    // one "already exists" entry is logged.
    Write(*storage.UserFolder(ConfigService::kOfflineUser) / "Profile" / "data.json", R"({"newer": true})");
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    DataEditor::CheckProfilesForTheMigration();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(std::filesystem::exists(*storage.UserFolder(ConfigService::kOfflineUser) / "InternalProfile" / "data.json"));
    EXPECT_EQ(Read(*storage.UserFolder(ConfigService::kOfflineUser) / "Profile" / "data.json"), R"({"newer": true})");
    EXPECT_EQ(log.Count("already exists"), 1);
}

// The older layout's file names the user its profiles were kept for; only an app-scoped id names a folder.
TEST_F(FoundationTest, AnOlderLayoutOfAnIdOfAnotherFormMovesToTheOfflineUser) {
    constexpr const char* kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        const char* storedId;
        const char* folder;
    };
    // The id keeps its own folder only in the lowercase hyphenated form; the same id in capitals
    // falls back to the offline user.
    const Case cases[] = {
        {"", ConfigService::kOfflineUser},
        {"device-123", ConfigService::kOfflineUser},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", ConfigService::kOfflineUser},
        {kGuid, kGuid},
    };
    auto& storage = ConfigService::Instance().Profiles();
    for (const auto& c : cases) {
        // Each case starts without user folders, since a profile moved in by the case before would
        // keep its place and block the next move.
        std::filesystem::remove_all(storage.ProfilesFolder());
        Write(File("Profile/data.json"), R"({"Profile.Activity.StoryBought": 4})");
        // The id is pasted into the JSON unescaped, so a new case must not contain quotes or
        // backslashes.
        Write(DataEditor::GetOfflineProfileOldPath(), std::string(R"({"userId": ")") + c.storedId + "\"}");
        DataEditor::CheckProfilesForTheMigration();
        EXPECT_EQ(Read(storage.ProfilesFolder() / c.folder / "Profile" / "data.json"), R"({"Profile.Activity.StoryBought": 4})")
            << c.storedId;
        // Compares text, not pointers. The empty id is left out because joining it to the path
        // gives the profiles folder itself, which does exist.
        if (std::string(c.storedId) != c.folder && *c.storedId) {
            EXPECT_FALSE(std::filesystem::exists(storage.ProfilesFolder() / c.storedId)) << c.storedId;
        }
    }
}
