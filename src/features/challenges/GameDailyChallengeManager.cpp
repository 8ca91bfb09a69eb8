/*
 * Maps a calendar date to a daily level and keeps what the player did on it in the persisted month
 * record. The chosen play date, or the clock's now, leads to a level key, and the key to a
 * catalogue asset whose loader validates the level record and whose prefab builds the level later.
 * Plays, wins, chests and passes change the month's progress and save at once, while the play date
 * and the offers already made are held only in memory. Settings have to be loaded before the
 * remote milestones are applied, because those overwrite the configured chests in place.
 */
#include "features/challenges/GameDailyChallengeManager.h"

#include <algorithm>
#include <memory>

#include "app/Clock.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/DailyChallengeMilestoneOverride.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/challenges/DailyChallengeRules.h"
#include "features/challenges/PendingDailyPass.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "level/build/BuildTemplates.h"
#include "level/build/LevelBuilder.h"
#include "level/build/LevelData.h"
#include "level/build/LevelValidator.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
DailyChallengePersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>(); }
void Save() { PersonalDataManager::Instance().SavePersonalData<DailyChallengePersonalData>(); }

constexpr const char* kTag = "DailyChallenge";
constexpr const char* kAssetPrefix = "daily_challenge/";

// The day's level record built as a daily-challenge level of that number. A record that is missing or fails
// the validation loads nothing, so the menu that waits for it stays where it is.
std::shared_ptr<LevelAsset> LoadLevel(const std::string& levelKey, int number) {
    auto record = config::Resolve<config::Levels>(levelKey);
    if (!record || record->JsonData.empty()) {
        engine::Log::Error(kTag, levelKey + " has no level record; no daily challenge is played");
        return nullptr;
    }
    std::string error;
    auto data = LevelData::FromJson(record->JsonData, &error);
    // A parse failure becomes the single problem in the list, so one check covers unreadable and
    // invalid levels, and Validate is not reached without a level.
    std::vector<std::string> problems = data ? LevelValidator::Validate(*data) : std::vector<std::string>{error};
    if (!problems.empty()) {
        engine::Log::Error(kTag, levelKey + " is not a playable level (" + problems.front() + "); no daily challenge is played");
        return nullptr;
    }
    auto asset = std::make_shared<LevelAsset>();
    asset->levelDuration = record->LevelDuration;
    asset->prefab.key = kAssetPrefix + levelKey;
    // The prefab is built after this function has returned, so it captures its own copies; the
    // text in particular has to outlive the string_view handed to the builder.
    asset->prefab.build = [levelKey, number, text = record->JsonData](engine::SceneObject& root) {
        LevelBuilder* builder = LevelBuilder::Instance();
        if (!builder) builder = &root.AddComponent<LevelBuilder>();
        // The callback decides the level's type: it puts DailyChallengeLevel and the person
        // factory on the object the builder hands it, and the cast below looks for that component.
        LevelBuildResult result = builder->BuildLevelFrom(std::string_view{text}, {"DailyChallengeLevel", [](engine::SceneObject& r) {
                                                              r.AddComponent<DailyChallengeLevel>();
                                                              BuildTemplates::AddPersonFactory(r);
                                                          }});
        auto* level = result ? dynamic_cast<DailyChallengeLevel*>(result.level.Get()) : nullptr;
        if (!level) {
            engine::Log::Error(kTag, levelKey + " could not be built: " + result.error);
            return;
        }
        level->_dailyChallengeNumber = number;
        level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
    };
    return asset;
}

// Entries that are not strings are dropped and the rest close up, which shifts the place, and so
// the level number, of the keys after them.
std::vector<std::string> Keys(const engine::Json& list) {
    std::vector<std::string> keys;
    for (const auto& v : list)
        if (v.is_string()) keys.push_back(v.get<std::string>());
    return keys;
}
}  // namespace

void GameDailyChallengeManager::LoadSettings(const engine::Json& s) {
    if (!s.is_object()) return;
    if (s.contains("englishLevels")) _englishLevels = Keys(engine::json::GetArray(s, "englishLevels"));
    if (s.contains("otherLevels")) _otherLevels = Keys(engine::json::GetArray(s, "otherLevels"));
    if (s.contains("levelOverriders")) {
        _levelOverriders.clear();
        for (const auto& o : engine::json::GetArray(s, "levelOverriders"))
            _levelOverriders.push_back({engine::json::GetString(o, "label"), engine::json::GetInt(o, "day"), engine::json::GetInt(o, "month"),
                                        engine::json::GetInt(o, "year"), engine::json::GetString(o, "levelKey")});
    }
    _maxMonthDiff = engine::json::GetInt(s, "maxMonthDiff", _maxMonthDiff);
    if (s.contains("chestWinCounts")) {
        _chestWinCounts.clear();
        // Win counts and reward tables are matched by index. A value that TryInt cannot read is
        // skipped, so the counts after it move down one chest.
        for (const auto& v : engine::json::GetArray(s, "chestWinCounts"))
            if (auto count = engine::json::TryInt(v)) _chestWinCounts.push_back(*count);
    }
    if (s.contains("chestRewards")) {
        _currencyGenerators.clear();
        for (const auto& table : engine::json::GetArray(s, "chestRewards")) _currencyGenerators.push_back(CurrencyItemGenerator::FromJson(table));
    }
}

void GameDailyChallengeManager::SetIAPManager(IAPManager* iap) { _iapManager = iap; }

void GameDailyChallengeManager::SetLocalizer(LocalizerBase* localizer) { _localizer = localizer; }

void GameDailyChallengeManager::SetLevelLists(std::vector<std::string> english, std::vector<std::string> other) {
    _englishLevels = std::move(english);
    _otherLevels = std::move(other);
}

engine::DateTime GameDailyChallengeManager::SafePlayDate() const {
    if (_playDate && _playDate->Day() > 0 && _playDate->Month() > 0 && _playDate->Year() > 0) return *_playDate;
    return Clock::Now();
}

std::optional<std::string> GameDailyChallengeManager::GetLevelKey(const engine::DateTime& date) const {
    // Overriders are tried in list order, so the first of two for the same date wins, whatever the
    // language or the level lists.
    for (const auto& o : _levelOverriders)
        if (o.IsSameDay(date)) return o.levelKey;
    const LocalizerBase* localizer = _localizer.Get();
    const bool english = !localizer || localizer->ActiveLanguage() == Language::English;
    auto key = DailyChallengeRules::GetLevelOfDate(english ? _englishLevels : _otherLevels, date);
    if (!key) engine::Log::Error(kTag, "no level for " + date.ToString("yyyy-MM-dd") + ": the level list is empty");
    return key;
}

// Dates that share a level key share one entry. The level number is worked out when the key is
// first seen and travels in the loader, so later calls skip the list lookup.
ProgressLevelData* GameDailyChallengeManager::GetLevelData(const engine::DateTime& date) {
    auto key = GetLevelKey(date);
    if (!key) return nullptr;
    auto it = _levelData.find(*key);
    if (it == _levelData.end()) {
        const LocalizerBase* localizer = _localizer.Get();
        const auto& list = !localizer || localizer->ActiveLanguage() == Language::English ? _englishLevels : _otherLevels;
        const auto place = std::find(list.begin(), list.end(), *key);
        // Places count from 1, so the third key of the list gives 3; an overrider's key that is
        // not in the active list gives 0.
        const int number = place == list.end() ? 0 : static_cast<int>(place - list.begin()) + 1;
        const std::string assetKey = kAssetPrefix + *key;
        auto& assets = engine::Assets::Current();
        // The catalogue is separate from this manager's own map, so a key that is new here is
        // still checked there before it is added.
        if (!assets.Contains(assetKey)) assets.Add<LevelAsset>(assetKey, [levelKey = *key, number] { return LoadLevel(levelKey, number); });
        it = _levelData.emplace(*key, ProgressLevelData(ProgressNodeType::Normal, assetKey, 0, 0, false, 1, 3, 1)).first;
    }
    return &it->second;
}

// The const covers only the manager: the result is a writable reference into the persisted record,
// and a change to it is kept only once Save runs.
DailyChallengeMonthProgress& GameDailyChallengeManager::GetMonthProgress(int month, int year) const { return Record().SafeGetProgress(month, year); }

DailyChallengeMonthProgress& GameDailyChallengeManager::GetMonthProgress(const engine::DateTime& date) const { return Record().SafeGetProgress(date); }

bool GameDailyChallengeManager::HasWon(const engine::DateTime& date) const { return GetMonthProgress(date).IsWin(date); }

int GameDailyChallengeManager::GetTotalWinCount() const { return Record().GetTotalWinCount(); }

void GameDailyChallengeManager::RecordPlay() {
    // Taken once, so the month and the day agree even if the clock passes midnight between the two
    // uses.
    const engine::DateTime date = SafePlayDate();
    GetMonthProgress(date).AddPlayedDay(date);
    Save();
}

void GameDailyChallengeManager::RecordWin() {
    const engine::DateTime date = SafePlayDate();
    GetMonthProgress(date).AddWonDay(date);
    Save();
}

std::vector<SimpleGameItem> GameDailyChallengeManager::GetRewards() const { return DailyChallengeRules::WinRewards(); }

std::optional<engine::DateTime> GameDailyChallengeManager::GetLatestPlayDate(int month, int year) const {
    return DailyChallengeRules::GetLatestPlayDate(GetMonthProgress(month, year), Clock::Now());
}

std::optional<engine::DateTime> GameDailyChallengeManager::GetLatestPlayDate() const {
    // The explicit reference return type matters: the lambda would otherwise deduce a value and
    // copy the month's progress.
    auto monthOf = [this](int month, int year) -> const DailyChallengeMonthProgress& { return GetMonthProgress(month, year); };
    return DailyChallengeRules::GetLatestPlayDate(monthOf, Clock::Now(), _maxMonthDiff);
}

bool GameDailyChallengeManager::IsFreePlay(const engine::DateTime& date) const {
    return DailyChallengeRules::IsFreePlay(GetMonthProgress(date), date, Clock::Now(), DailyChallengeRules::IsGateAfterPlayOn());
}

bool GameDailyChallengeManager::CanClaimChest(const engine::DateTime& date, int index) const {
    return DailyChallengeRules::CanClaimChest(GetMonthProgress(date), index, _chestWinCounts);
}

int GameDailyChallengeManager::GetClaimableChestIndex(const engine::DateTime& date) const {
    return DailyChallengeRules::GetClaimableChestIndex(GetMonthProgress(date), _chestWinCounts);
}

void GameDailyChallengeManager::RecordChestClaimed(const engine::DateTime& date, int index) {
    GetMonthProgress(date).SetIsChestClaimed(index, true);
    Save();
}

GameItem GameDailyChallengeManager::SafeGetChestReward(int index) const {
    if (index < 0 || index >= static_cast<int>(_currencyGenerators.size())) return GameItem();
    // Each call draws again, so a caller that shows a reward and then grants it has to keep the
    // one result.
    return _currencyGenerators[static_cast<size_t>(index)].GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

// Works in place on the chests the settings supplied, so those come first: a later LoadSettings
// can replace the result, and the flag set at the end stops a second application.
void GameDailyChallengeManager::OverrideDailyChallengeMilestones() {
    if (overriden) return;
    std::vector<DailyChallengeMilestoneOverride> milestones;
    if (!EconomyDataService::TryGetDailyChallengeMilestones(milestones) || milestones.empty()) return;
    std::vector<int> winCounts;
    for (const auto& m : milestones) winCounts.push_back(m.EndValue);
    // The loop indexes both chest lists, so the shorter one sets the limit: 3 win counts and 2
    // reward tables pass 2.
    const size_t applied = DailyChallengeRules::ApplicableMilestoneCount(winCounts, std::min(_chestWinCounts.size(), _currencyGenerators.size()));
    for (size_t i = 0; i < applied; ++i) {
        _chestWinCounts[i] = milestones[i].EndValue;
        if (milestones[i].RandomCurrency) _currencyGenerators[i].Override(*milestones[i].RandomCurrency);
    }
    overriden = true;
}

bool GameDailyChallengeManager::IsIAPPassBought(const engine::DateTime& date) const {
    // Looks the month up without creating it, unlike GetMonthProgress, so asking adds no entry to
    // the record; a month without an entry has no pass.
    const auto* progress = Record().FindProgress(date.Month(), date.Year());
    return progress && progress->hasPass;
}

bool GameDailyChallengeManager::IsIAPPassBuyable(const engine::DateTime& date) const {
    const IAPManager* iap = _iapManager.Get();
    if (!iap || !iap->IsInitialized()) return false;
    return DailyChallengeRules::IsPassBuyable(GetMonthProgress(date));
}

void GameDailyChallengeManager::SetHasPass(const engine::DateTime& date, bool value) {
    GetMonthProgress(date).hasPass = value;
    Save();
    // Invoked after the save, so listeners find the pass already recorded. It fires on each call
    // with true, also for a month that already had the pass.
    if (value) PassActiveCallback.Invoke(date);
}

bool GameDailyChallengeManager::IsIAPPassOfferable(const engine::DateTime& date) const {
    const int monthYear = DateTimeExtension::ToMonthYear(date);
    return std::find(_iapPassOfferedMonthYears.begin(), _iapPassOfferedMonthYears.end(), monthYear) == _iapPassOfferedMonthYears.end() &&
           IsIAPPassBuyable(date);
}

void GameDailyChallengeManager::SetIAPPassOffered(const engine::DateTime& date) {
    const int monthYear = DateTimeExtension::ToMonthYear(date);
    if (std::find(_iapPassOfferedMonthYears.begin(), _iapPassOfferedMonthYears.end(), monthYear) == _iapPassOfferedMonthYears.end())
        _iapPassOfferedMonthYears.push_back(monthYear);
}

bool GameDailyChallengeManager::CanShowLevelIntAd(const engine::DateTime& date, int personCount, int clueCount) const {
    // Both thresholds are inclusive: with the defaults 8 and 6, 8 persons and 6 clues pass, 8 and
    // 5 do not.
    return _hasLevelIntAd && !IsIAPPassBought(date) && personCount >= _levelIntAdPersonCount && clueCount >= _levelIntAdClueCount;
}

void GameDailyChallengeManager::ProcessReward(const GameItem& reward) {
    const int code = reward.DailyChallengePass();
    if (code < 1) return;
    // The code is the year times 100 plus the month: 202503 gives year 2025 and month 3.
    const int year = code / 100, month = code % 100;
    // Codes such as 5 (year 0) or 202513 (month 13) stop here, before a DateTime is made from
    // them.
    if (year < 1 || month < 1 || month > 12) return;
    // The purchase of this month, if it was pending, has arrived.
    SetHasPass(*PendingDailyPass::TakeGrantMonth(engine::DateTime(year, month, 1)), true);
}

bool GameDailyChallengeManager::IsOfferCanShow(std::optional<int> levelOverride) const {
    if (_isOfferShown) return false;
    // Without an override or a current game manager the level stays 0, which does not pass the
    // default minimum of 8.
    int level = 0;
    if (levelOverride) level = *levelOverride;
    else if (GameManager* gm = GameManager::Current(); gm && gm->ProgressManager()) level = gm->ProgressManager()->LevelNumber();
    // The level must be above its minimum, while the count only has to reach its own: with the
    // defaults 8 and 3, level 9 after 3 wins passes and level 8 does not.
    return level > _offerMinLevel && _offerProgressLevelCounter >= _offerMinCompleteCount;
}

}  // namespace kinloom
