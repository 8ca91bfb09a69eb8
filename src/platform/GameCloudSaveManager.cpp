#include "platform/GameCloudSaveManager.h"

#include <nlohmann/json.hpp>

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
        return json && json->is_object() ? *json : engine::Json::object();
    }
    // A record that checks its own section (the skin record refuses wrong-typed values) takes it that way.
    void ProcessCloudSave(const engine::Json& section) override {
        if constexpr (std::is_base_of_v<CloudPersonalData, T>) Record().ProcessCloudSave(section);
        else Record().Deserialize(engine::json::Dump(section));
    }
    void Save() { PersonalDataManager::Instance().SavePersonalData<T>(); }
    // Why the section cannot be taken as this record (empty when it can), read into a scratch record.
    std::string Problem(const engine::Json& section) const {
        // A record that refuses a section it would only partly take says so before anything is applied.
        if constexpr (requires(const T& t) { t.CloudProblem(section); }) {
            if (std::string why = T().CloudProblem(section); !why.empty()) return why;
        }
        try {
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

}  // namespace

// The records that take part, in document order; the seasonal records join as they come.
struct GameCloudSaveManager::RecordClients {
    RecordClient<ChallengeStarPersonalData> star{"cloud_star_personal"};
    RecordClient<ChallengePersonalData> challenge{"cloud_challenge_personal"};
    RecordClient<StoryPersonalData> story{"cloud_story_personal"};
    RecordClient<DailyChallengePersonalData> daily{"cloud_daily_challenge_personal"};
    RecordClient<SkinPersonalData> skin{"cloud_skin_personal"};
    RecordClient<ShopPersonalData> shop{"cloud_shop_personal"};
    RecordClient<GenericPersonalData> generic{"cloud_generic_personal"};
    RecordClient<TownPersonalData> town{TownPersonalData::kCloudSaveKey};
    RecordClient<EventPersonalData> event{"cloud_event_personal"};
    RecordClient<Xmas23PersonalData> xmas23{Xmas23PersonalData::kCloudSaveKey};
    // The first record section of `document` that cannot be read, with the reason; empty when all can.
    std::string Problem(const engine::Json& document) const {
        std::string why;
        auto check = [&](const auto& client) {
            const std::string key = client.CloudSaveKey();
            if (!why.empty() || !document.contains(key)) return;
            if (std::string p = client.Problem(document[key]); !p.empty()) why = "the section " + key + ": " + p;
        };
        check(star);
        check(challenge);
        check(story);
        check(daily);
        check(skin);
        check(shop);
        check(generic);
        check(town);
        check(event);
        check(xmas23);
        return why;
    }
    void SaveAll() {
        star.Save();
        challenge.Save();
        story.Save();
        daily.Save();
        skin.Save();
        shop.Save();
        generic.Save();
        town.Save();
        event.Save();
        xmas23.Save();
    }
};

GameCloudSaveManager::GameCloudSaveManager() : _records(std::make_unique<RecordClients>()) {}
GameCloudSaveManager::~GameCloudSaveManager() { _lifetime.End(); }

std::vector<ICloudSaveClient*> GameCloudSaveManager::GetClients() {
    std::vector<ICloudSaveClient*> clients = _valueClients;
    for (ICloudSaveClient* c : std::initializer_list<ICloudSaveClient*>{&_records->star, &_records->challenge, &_records->story, &_records->daily,
                                                                       &_records->skin, &_records->shop, &_records->generic,
                                                                       &_records->town, &_records->event, &_records->xmas23})
        clients.push_back(c);
    return clients;
}

bool GameCloudSaveManager::IsReady() const { return GameServices::Current().IsInitialized(); }

void GameCloudSaveManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    auto& services = GameServices::Current();
    services.OnUserLoginSucceeded.Add(_lifetime, [this] { LoginCompletedCallback.InvokeCatching(true); });
    services.OnUserLoginFailed.Add(_lifetime, [this] { LoginCompletedCallback.InvokeCatching(false); });
    _isLoggedIn = engine::Prefs::Current().GetInt(kPrefKeyLoggedIn, 0) == 1;
    if (!_isLoggedIn) return;
    // The silent sign-in of a player who logged in before.
    if (services.IsStartupFinished()) Login();
    else services.OnStartupFinished.Add(_lifetime, [this] { Login(); });
}

void GameCloudSaveManager::Login() {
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

void GameCloudSaveManager::SetIsCloudSaveLoggedIn(bool value) {
    _isLoggedIn = value;
    engine::Prefs::Current().SetInt(kPrefKeyLoggedIn, value ? 1 : 0);
    IsLoggedInChangedCallback.InvokeCatching(value);
}

void GameCloudSaveManager::Completed(bool isSuccess, const std::string& message, bool isNeedRestart) {
    SyncCompletedCallback.InvokeCatching(isSuccess, message, isNeedRestart);
}

void GameCloudSaveManager::Save() {
    if (!_isLoggedIn || !IsReady()) {
        engine::Log::Error("Cloud Save: Save failed: not ready yet");
        return;
    }
    GameServices::Current().OpenSavedGame(_lifetime, kSavedGameName, sdk::savedgames::ConflictResolution::Automatic,
                                          [this](const SavedGame& game, const std::string& error) {
                                              if (!error.empty()) {
                                                  engine::Log::Error("Cloud Save: Save failed, open error: " + error);
                                                  return;
                                              }
                                              GameServices::Current().WriteSavedGame(
                                                  _lifetime, game, GetClientsData(), [](const SavedGame&, const std::string& e) {
                                                      if (!e.empty()) engine::Log::Error("Cloud Save: Save failed, write error: " + e);
                                                  });
                                          });
}

void GameCloudSaveManager::WriteLocal(const SavedGame& game, std::string failurePrefix) {
    GameServices::Current().WriteSavedGame(_lifetime, game, GetClientsData(),
                                           [this, failurePrefix](const SavedGame&, const std::string& error) {
                                               if (error.empty()) Completed(true, {}, false);
                                               else Completed(false, failurePrefix + error, false);
                                           });
}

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
                                           Completed(false, "Cloud Save: Sync failed, the cloud copy cannot be read: " + cloud.error, false);
                                           return;
                                       }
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
    if (choice.Data) {
        if (!ProcessClientsData(*choice.Data)) {
            Completed(false, "Cloud Save: Sync manual failed, the cloud copy cannot be read", false);
            return;
        }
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
    for (ICloudSaveClient* client : GetClients()) {
        engine::Json section = client->GetCloudSaveData();
        document[client->CloudSaveKey()] = section.is_object() ? section : engine::Json::object();
    }
    const std::string text = engine::json::Dump(document);
    return {text.begin(), text.end()};
}

CloudSaveSnapshot GameCloudSaveManager::GetCloudSummary(const std::vector<uint8_t>& bytes) {
    CloudSaveSnapshot s;
    if (bytes.empty()) return s;
    std::string error;
    auto document = engine::json::Parse(Text(bytes), &error);
    if (!document || !document->is_object()) {
        s.readable = false;
        s.error = document ? "not a JSON object" : error;
        engine::Log::Error(kTag, "The cloud copy cannot be read: " + s.error);
        return s;
    }
    for (const auto& [key, section] : document->items())
        if (!section.is_object()) {
            s.readable = false;
            s.error = "the section " + key + " is not an object";
            engine::Log::Error(kTag, "The cloud copy cannot be read: " + s.error);
            return s;
        }
    // A record that would throw halfway through applying makes the whole copy unreadable.
    if (std::string why = _records->Problem(*document); !why.empty()) {
        s.readable = false;
        s.error = why;
        engine::Log::Error(kTag, "The cloud copy cannot be read: " + s.error);
        return s;
    }
    s.Level = engine::json::GetInt(engine::json::GetObject(*document, "cloud_progress"), "PrefKey_LevelLinear");
    s.HardCurrency = engine::json::GetInt(engine::json::GetObject(*document, "cloud_currency"), "PrefKey_HardCurrency");
    s.Data = bytes;
    return s;
}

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
    if (!summary.readable || !summary.Data) return false;
    const engine::Json document = *engine::json::Parse(Text(bytes));
    // A section the copy does not hold (one written before that record took part) keeps the device's record.
    for (ICloudSaveClient* client : GetClients()) {
        const std::string key = client->CloudSaveKey();
        if (document.contains(key)) client->ProcessCloudSave(document[key]);
    }
    engine::Prefs::Current().Save();
    _records->SaveAll();
    return true;
}

}  // namespace kinloom
