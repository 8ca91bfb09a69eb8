/*
 * Keeps the player's progress as one JSON document in a saved game of the game services, and
 * brings it back from there. Every client gives and takes one named section. Sync, SyncSnapshot
 * and the uploads open the saved game and go on in callbacks bound to _lifetime. GetCloudSummary
 * judges an incoming document as a whole before ProcessClientsData lets a client change anything.
 * The upload and sync paths share _cloudChecked and _cloudAhead, which decide whether
 * SaveUnlessCloudAhead may write over the cloud copy.
 */
#include "platform/GameCloudSaveManager.h"

#include <nlohmann/json.hpp>

#include <tuple>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/Xmas23PersonalData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/CloudPersonalData.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "sdk/savedgames/SavedGames.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "CloudSave";
using sdk::savedgames::GameServices;
using sdk::savedgames::SavedGame;

// A save record as a client: its section is its own file's JSON object.
template <class T>
class RecordClient : public ICloudSaveClient {
public:
    explicit RecordClient(std::string key) : key_(std::move(key)) {}
    std::string CloudSaveKey() const override { return key_; }
    engine::Json GetCloudSaveData() override {
        std::string error;
        auto json = engine::json::Parse(Record().Serialize(), &error);
        // A record text that does not parse, or parses to something other than an object, gives an
        // empty section instead of failing the whole upload.
        return json && json->is_object() ? *json : engine::Json::object();
    }
    // A record that checks its own section (the skin record refuses wrong-typed values) takes it that way.
    void ProcessCloudSave(const engine::Json& section) override {
        // The choice is made at compile time from the record's base class. The other records take
        // the section through Deserialize, the same call that Problem tries beforehand on a
        // scratch record.
        if constexpr (std::is_base_of_v<CloudPersonalData, T>) Record().ProcessCloudSave(section);
        else Record().Deserialize(engine::json::Dump(section));
    }
    void Save() { PersonalDataManager::Instance().SavePersonalData<T>(); }
    // Why the section cannot be taken as this record (empty when it can), read into a scratch record.
    std::string Problem(const engine::Json& section) const {
        // A record that refuses a section it would only partly take says so before anything is applied.
        if constexpr (requires(const T& t) { t.CloudProblem(section); }) {
            // Passing this check is not enough: the trial read below has to succeed as well.
            if (std::string why = T().CloudProblem(section); !why.empty()) return why;
        }
        try {
            // A throw halfway through reading spoils only this fresh object, not the record the
            // game is using.
            T scratch;
            scratch.Deserialize(engine::json::Dump(section));
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

private:
    static T& Record() { return PersonalDataManager::Instance().GetPersonalData<T>(); }
    std::string key_;
};

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Far above any document the game writes; a larger one is treated as damaged.
constexpr size_t kMaxDocumentBytes = size_t{8} << 20;

// Level has to be at least 1, Count at least 0 and Flag a boolean, so a 0 is refused as a level
// but passes as a count.
enum class ValueKind { Level, Count, Flag };
struct ValueRule {
    const char* section;
    const char* member;
    ValueKind kind;
};
// ValueProblem looks only at the members listed here. A value client that gains a member needs a
// row for it, or a bad value is not noticed before the copy is applied.
constexpr ValueRule kValueRules[] = {
    {"cloud_progress", "PrefKey_LevelLinear", ValueKind::Level},   {"cloud_currency", "PrefKey_TownCurrency", ValueKind::Count},
    {"cloud_currency", "PrefKey_HardCurrency", ValueKind::Count},  {"cloud_currency", "PrefKey_SolveCurrency", ValueKind::Count},
    {"cloud_currency", "PrefKey_EraserCurrency", ValueKind::Count}, {"cloud_currency", "PrefKey_FreezeCurrency", ValueKind::Count},
    {"cloud_currency", "PrefKey_EventCurrency", ValueKind::Count}, {"cloud_shop", "PrefKey_IsNoAds", ValueKind::Flag},
    {"cloud_shop", "PrefKey_IsUnlockStories", ValueKind::Flag},
};

// The value clients skip a member they cannot take and apply the rest; a copy they would only partly take
// is refused whole, like a record section that does not read.
std::string ValueProblem(const engine::Json& document) {
    for (const ValueRule& rule : kValueRules) {
        // An absent section or member is no problem. The contains tests have to come first, since
        // operator[] on a const nlohmann object requires the key to exist.
        if (!document.contains(rule.section) || !document[rule.section].contains(rule.member)) continue;
        const engine::Json& value = document[rule.section][rule.member];
        const std::string where = std::string("the member ") + rule.section + "." + rule.member;
        if (rule.kind == ValueKind::Flag) {
            if (!engine::json::TryBool(value)) return where + " is not a boolean";
            continue;
        }
        const auto n = engine::json::TryInt(value);
        if (!n) return where + " is not an integer";
        if (rule.kind == ValueKind::Level && *n < 1) return where + " is below 1";
        // A PrefKey_HardCurrency of -5 gives "the member cloud_currency.PrefKey_HardCurrency is
        // negative", which refuses the whole copy.
        if (rule.kind == ValueKind::Count && *n < 0) return where + " is negative";
    }
    return {};
}

}  // namespace

// The records that take part, in document order after the value clients.
struct GameCloudSaveManager::RecordClients {
    // The keys are part of the stored document. If one changed, the section in an existing copy
    // would no longer be found and the device's record would stay in place.
    std::tuple<RecordClient<TownPersonalData>, RecordClient<ChallengeStarPersonalData>, RecordClient<ChallengePersonalData>,
               RecordClient<StoryPersonalData>, RecordClient<DailyChallengePersonalData>, RecordClient<SkinPersonalData>,
               RecordClient<ShopPersonalData>, RecordClient<Xmas23PersonalData>, RecordClient<EventPersonalData>,
               RecordClient<GenericPersonalData>>
        all{RecordClient<TownPersonalData>{TownPersonalData::kCloudSaveKey},
            RecordClient<ChallengeStarPersonalData>{"cloud_star_personal"},
            RecordClient<ChallengePersonalData>{"cloud_challenge_personal"},
            RecordClient<StoryPersonalData>{"cloud_story_personal"},
            RecordClient<DailyChallengePersonalData>{"cloud_daily_challenge_personal"},
            RecordClient<SkinPersonalData>{"cloud_skin_personal"},
            RecordClient<ShopPersonalData>{"cloud_shop_personal"},
            RecordClient<Xmas23PersonalData>{Xmas23PersonalData::kCloudSaveKey},
            RecordClient<EventPersonalData>{"cloud_event_personal"},
            RecordClient<GenericPersonalData>{"cloud_generic_personal"}};

    // Calls f with each client's concrete type, in tuple order, so f has to be generic, such as a
    // lambda taking auto&.
    template <class F>
    void ForEach(F&& f) {
        std::apply([&](auto&... client) { (f(client), ...); }, all);
    }
    // The first record section of `document` that cannot be read, with the reason; empty when all can.
    std::string Problem(const engine::Json& document) {
        std::string why;
        ForEach([&](const auto& client) {
            const std::string key = client.CloudSaveKey();
            // ForEach cannot stop early, so once a reason is found the remaining clients are
            // skipped here and the first reason stays.
            if (!why.empty() || !document.contains(key)) return;
            if (std::string p = client.Problem(document[key]); !p.empty()) why = "the section " + key + ": " + p;
        });
        return why;
    }
    void SaveAll() {
        ForEach([](auto& client) { client.Save(); });
    }
};

GameCloudSaveManager::GameCloudSaveManager() : _records(std::make_unique<RecordClients>()) {}
// Ended before the members are destroyed, because the callbacks bound to it capture this.
GameCloudSaveManager::~GameCloudSaveManager() { _lifetime.End(); }

// Value clients come first, so they are also applied first. The record clients live inside
// _records, so their pointers are good only as long as this manager.
std::vector<ICloudSaveClient*> GameCloudSaveManager::GetClients() {
    std::vector<ICloudSaveClient*> clients = _valueClients;
    _records->ForEach([&](auto& client) { clients.push_back(&client); });
    return clients;
}

bool GameCloudSaveManager::IsReady() const { return GameServices::Current().IsInitialized(); }

void GameCloudSaveManager::Initialize() {
    // A second call would add the login handlers again, and each login would be reported twice.
    if (_isInitialized) return;
    _isInitialized = true;
    auto& services = GameServices::Current();
    services.OnUserLoginSucceeded.Add(_lifetime, [this] { OnGameServicesUserLoginSucceded(); });
    services.OnUserLoginFailed.Add(_lifetime, [this] { OnGameServicesUserLoginFailed(); });
    // Set directly and not through SetIsCloudSaveLoggedIn, so loading the stored flag does not
    // tell the listeners of a change.
    _isLoggedIn = engine::Prefs::Current().GetInt(kPrefKeyLoggedIn, 0) == 1;
    if (!_isLoggedIn) return;
    // The silent sign-in of a player who logged in before.
    if (services.IsStartupFinished()) Login();
    else services.OnStartupFinished.Add(_lifetime, [this] { Login(); });
}

void GameCloudSaveManager::OnGameServicesUserLoginSucceded() {
    // The listeners run before the test below, so a login flag they set through
    // SetIsCloudSaveLoggedIn already counts there.
    LoginCompletedCallback.InvokeCatching(true);
    // The menu asked for an upload before the silent sign-in had finished.
    if (_isLoggedIn && _uploadWanted && !_cloudChecked) SaveUnlessCloudAhead();
}

void GameCloudSaveManager::OnGameServicesUserLoginFailed() { LoginCompletedCallback.InvokeCatching(false); }

void GameCloudSaveManager::Login() {
    // _isLoggedIn alone does not mean signed in: at the start of a run it comes from the
    // preferences while the services are not ready. The silent sign-in has to get past this line
    // in that state.
    if (_isLoggedIn && IsReady()) return;
    GameServices::Current().Initialize();
}

void GameCloudSaveManager::Logout() {
    if (!_isLoggedIn || !IsReady()) {
        engine::Log::Error("Cloud Save: Logout failed: not ready yet");
        return;
    }
    GameServices::Current().SignOut();
    SetIsCloudSaveLoggedIn(false);
}

// Keeps the field, the preference and the listeners in step. The next run's Initialize reads the
// preference: 1 leads to a silent sign-in, any other value to none.
void GameCloudSaveManager::SetIsCloudSaveLoggedIn(bool value) {
    _isLoggedIn = value;
    engine::Prefs::Current().SetInt(kPrefKeyLoggedIn, value ? 1 : 0);
    IsLoggedInChangedCallback.InvokeCatching(value);
}

void GameCloudSaveManager::Completed(bool isSuccess, const std::string& message, bool isNeedRestart) {
    // A finished sync leaves the device and the cloud agreed on one side: later uploads need no check.
    if (isSuccess) {
        _cloudChecked = true;
        _cloudAhead = false;
    }
    // The flags are settled before the listeners run, so one that calls SaveUnlessCloudAhead in
    // response already gets its upload. After a failure both flags stay as they were, and a held
    // upload stays held.
    SyncCompletedCallback.InvokeCatching(isSuccess, message, isNeedRestart);
}

// Uploads without comparing levels; SaveUnlessCloudAhead is the way in that looks at the cloud
// copy first.
void GameCloudSaveManager::Save() {
    if (!_isLoggedIn || !IsReady()) {
        engine::Log::Error("Cloud Save: Save failed: not ready yet");
        return;
    }
    OpenForSave([this](const SavedGame& game) { Upload(game); });
}

// Serves the upload paths, whose failures are only logged. Sync and SyncSnapshot open the saved
// game themselves, because they report failures through Completed.
void GameCloudSaveManager::OpenForSave(std::function<void(const SavedGame&)> opened) {
    GameServices::Current().OpenSavedGame(_lifetime, kSavedGameName, sdk::savedgames::ConflictResolution::Automatic,
                                          [opened = std::move(opened)](const SavedGame& game, const std::string& error) {
                                              if (!error.empty()) {
                                                  engine::Log::Error("Cloud Save: Save failed, open error: " + error);
                                                  return;
                                              }
                                              opened(game);
                                          });
}

// Before the sign-in is done, the request is remembered in _uploadWanted for a player with the
// login flag set, and OnGameServicesUserLoginSucceded repeats the call.
void GameCloudSaveManager::SaveUnlessCloudAhead() {
    if (!IsLoggedInAndReady()) {
        // Checked once the silent sign-in has finished.
        _uploadWanted = _isLoggedIn;
        if (!_isLoggedIn) engine::Log::Error("Cloud Save: Save failed: not ready yet");
        return;
    }
    _uploadWanted = false;
    // Tested before _cloudChecked, because CheckedUpload sets both flags when the cloud is ahead.
    // In the other order the upload would go through without the player's choice.
    if (_cloudAhead) {
        engine::Log::Info(kTag, "Upload held: the cloud copy is ahead and the player has not chosen yet");
        return;
    }
    if (_cloudChecked) {
        Save();
        return;
    }
    // Until one comparison has been made, each upload reads the cloud copy first. A failed open or
    // read leaves _cloudChecked false, so the next call tries again.
    OpenForSave([this](const SavedGame& game) {
        GameServices::Current().ReadSavedGame(_lifetime, game, [this](const SavedGame& opened, const std::vector<uint8_t>& bytes, const std::string& e) {
            if (!e.empty()) {
                engine::Log::Error("Cloud Save: Save failed, read error: " + e);
                return;
            }
            CheckedUpload(opened, bytes);
        });
    });
}

void GameCloudSaveManager::CheckedUpload(const SavedGame& game, const std::vector<uint8_t>& bytes) {
    const CloudSaveSnapshot cloud = GetCloudSummary(bytes);
    // Returns before _cloudChecked is set, so an unreadable copy is not written over here and is
    // looked at again on the next call.
    if (!cloud.readable) {
        engine::Log::Error("Cloud Save: Save failed, unreadable cloud copy");
        return;
    }
    const CloudSaveSnapshot local = GetBaseSummary();
    _cloudChecked = true;
    // Only the levels are compared. Cloud 12 against local 10 holds the upload and asks the
    // player; 10 against 10 uploads, even when the cloud has more coins.
    if (cloud.Level > local.Level) {
        // Another device got further: the player chooses instead of this device writing over it.
        _cloudAhead = true;
        // _cloudAhead is already set at this point, so a choice made inside the callback can clear
        // it again through Completed.
        SyncConflictCallback.InvokeCatching(local, cloud);
        return;
    }
    Upload(game);
}

void GameCloudSaveManager::Upload(const SavedGame& game) {
    // The clients' data is gathered here, once the saved game is open, so the upload holds the
    // state of this moment and not of the call that asked for it.
    GameServices::Current().WriteSavedGame(_lifetime, game, GetClientsData(), [](const SavedGame&, const std::string& e) {
        if (!e.empty()) engine::Log::Error("Cloud Save: Save failed, write error: " + e);
    });
}

// Ends a sync in favour of the device. Its own records do not change, so no restart is asked for.
// Unlike Upload it reports through Completed, and a success there frees later uploads.
void GameCloudSaveManager::WriteLocal(const SavedGame& game, std::string failurePrefix) {
    GameServices::Current().WriteSavedGame(_lifetime, game, GetClientsData(),
                                           [this, failurePrefix](const SavedGame&, const std::string& error) {
                                               if (error.empty()) Completed(true, {}, false);
                                               else Completed(false, failurePrefix + error, false);
                                           });
}

// Failures and the plain write end in Completed, but a found cloud copy ends in
// SyncConflictCallback. The sync then stays unfinished until SyncSnapshot gets the player's
// choice.
void GameCloudSaveManager::Sync() {
    if (!IsReady()) {
        Completed(false, "Cloud Save: Sync failed: not ready yet!", false);
        return;
    }
    auto& services = GameServices::Current();
    services.OpenSavedGame(_lifetime, kSavedGameName, sdk::savedgames::ConflictResolution::Automatic,
                           [this](const SavedGame& game, const std::string& error) {
                               if (!error.empty()) {
                                   Completed(false, "Cloud Save: Sync failed, open error: " + error, false);
                                   return;
                               }
                               GameServices::Current().ReadSavedGame(
                                   _lifetime, game, [this](const SavedGame& opened, const std::vector<uint8_t>& bytes, const std::string& e) {
                                       if (!e.empty()) {
                                           Completed(false, "Cloud Save: Sync failed, read error: " + e, false);
                                           return;
                                       }
                                       CloudSaveSnapshot cloud = GetCloudSummary(bytes);
                                       if (!cloud.readable) {
                                           // Neither applied nor written over: the cloud copy may hold progress.
                                           Completed(false, kSyncUnreadable, false);
                                           return;
                                       }
                                       // A cloud copy leads to the choice even when its level is
                                       // equal or lower, unlike in CheckedUpload. Only a saved
                                       // game without bytes falls through and is filled from the
                                       // device.
                                       if (cloud.Level > 0 || cloud.HardCurrency > 0 || cloud.Data) {
                                           SyncConflictCallback.InvokeCatching(GetBaseSummary(), cloud);
                                           return;
                                       }
                                       WriteLocal(opened, "Cloud Save: Sync failed, use base write error: ");
                                   });
                           });
}

void GameCloudSaveManager::SyncSnapshot(const CloudSaveSnapshot& choice) {
    if (!IsReady()) {
        Completed(false, "Cloud Save: Sync manual failed: not ready yet!", false);
        return;
    }
    // Data alone tells the sides apart. The cloud side is applied from the bytes in the choice,
    // without opening the saved game again; the device side has none and is written to the cloud
    // below.
    if (choice.Data) {
        if (!ProcessClientsData(*choice.Data)) {
            Completed(false, kSyncManualUnreadable, false);
            return;
        }
        // The last argument asks for a restart, since the records were replaced while the game was
        // running.
        Completed(true, {}, true);
        return;
    }
    GameServices::Current().OpenSavedGame(_lifetime, kSavedGameName, sdk::savedgames::ConflictResolution::Automatic,
                                          [this](const SavedGame& game, const std::string& error) {
                                              if (!error.empty()) {
                                                  Completed(false, "Cloud Save: Sync manual failed, open error: " + error, false);
                                                  return;
                                              }
                                              WriteLocal(game, "Cloud Save: Sync manual failed, use base write error: ");
                                          });
}

std::vector<uint8_t> GameCloudSaveManager::GetClientsData() {
    engine::Json document = engine::Json::object();
    // Keys have to be unique among the clients: with two equal ones the later section would
    // replace the earlier.
    for (ICloudSaveClient* client : GetClients()) {
        engine::Json section = client->GetCloudSaveData();
        // GetCloudSummary refuses a copy in which any section is not an object, so one odd client
        // would otherwise make the whole upload unreadable.
        document[client->CloudSaveKey()] = section.is_object() ? section : engine::Json::object();
    }
    const std::string text = engine::json::Dump(document);
    return {text.begin(), text.end()};
}

CloudSaveSnapshot GameCloudSaveManager::GetCloudSummary(const std::vector<uint8_t>& bytes) {
    CloudSaveSnapshot s;
    // No bytes means a saved game that was not written yet, not a damaged one: the summary stays
    // readable, with level 0 and no Data.
    if (bytes.empty()) return s;
    auto unreadable = [&s](std::string why) {
        s.readable = false;
        s.error = std::move(why);
        engine::Log::Error(kTag, "The cloud copy cannot be read: " + s.error);
        return s;
    };
    // Tested before the bytes are copied and parsed. The limit is 8 * 1048576 = 8388608 bytes, and
    // a document of exactly that size still passes.
    if (bytes.size() > kMaxDocumentBytes) return unreadable("larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
    std::string error;
    auto document = engine::json::Parse(Text(bytes), &error);
    // The text [1, 2] parses but is refused as not being an object; broken text is refused with
    // the parser's own message.
    if (!document || !document->is_object()) return unreadable(document ? "not a JSON object" : error);
    for (const auto& [key, section] : document->items())
        if (!section.is_object()) return unreadable("the section " + key + " is not an object");
    // A client that would stop halfway through applying makes the whole copy unreadable.
    if (std::string why = ValueProblem(*document); !why.empty()) return unreadable(why);
    // Runs after the test that every section is an object, so the records are handed only objects
    // to read.
    if (std::string why = _records->Problem(*document); !why.empty()) return unreadable(why);
    s.Level = engine::json::GetInt(engine::json::GetObject(*document, "cloud_progress"), "PrefKey_LevelLinear");
    s.HardCurrency = engine::json::GetInt(engine::json::GetObject(*document, "cloud_currency"), "PrefKey_HardCurrency");
    // Set last, so Data is present only on a copy that passed every check.
    s.Data = bytes;
    return s;
}

// Only the value clients are asked, as they hold the level and the coins. Data stays empty, which
// is how SyncSnapshot later recognises the device side.
CloudSaveSnapshot GameCloudSaveManager::GetBaseSummary() {
    CloudSaveSnapshot s;
    for (ICloudSaveClient* client : _valueClients) {
        const engine::Json section = client->GetCloudSaveData();
        if (client->CloudSaveKey() == "cloud_progress") s.Level = engine::json::GetInt(section, "PrefKey_LevelLinear");
        if (client->CloudSaveKey() == "cloud_currency") s.HardCurrency = engine::json::GetInt(section, "PrefKey_HardCurrency");
    }
    return s;
}

bool GameCloudSaveManager::ProcessClientsData(const std::vector<uint8_t>& bytes) {
    // Checked whole first, so a bad document changes nothing.
    CloudSaveSnapshot summary = GetCloudSummary(bytes);
    // Empty input is readable but has no Data, so it counts as a failure here and not as a copy
    // that was applied.
    if (!summary.readable || !summary.Data) return false;
    // Parsed again because the summary keeps only the bytes. Dereferencing the result relies on
    // the same bytes having just parsed in GetCloudSummary.
    const engine::Json document = *engine::json::Parse(Text(bytes));
    // A section the copy does not hold (one written before that record took part) keeps the device's record.
    for (ICloudSaveClient* client : GetClients()) {
        const std::string key = client->CloudSaveKey();
        if (document.contains(key)) client->ProcessCloudSave(document[key]);
    }
    // The preferences and then the record files are written once, after every section has been
    // taken. SaveAll also writes records whose section was absent, with the device's values.
    engine::Prefs::Current().Save();
    _records->SaveAll();
    return true;
}

}  // namespace kinloom
