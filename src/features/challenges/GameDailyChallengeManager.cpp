#include "features/challenges/GameDailyChallengeManager.h"

#include "app/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "features/challenges/DailyChallengeMilestoneOverride.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/challenges/DailyChallengeRules.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
DailyChallengePersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>(); }
void Save() { PersonalDataManager::Instance().SavePersonalData<DailyChallengePersonalData>(); }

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
    for (const auto& o : _levelOverriders)
        if (o.IsSameDay(date)) return o.levelKey;
    const LocalizerBase* localizer = _localizer.Get();
    const bool english = !localizer || localizer->ActiveLanguage() == Language::English;
    auto key = DailyChallengeRules::GetLevelOfDate(english ? _englishLevels : _otherLevels, date);
    if (!key) engine::Log::Error("DailyChallenge", "no level for " + date.ToString("yyyy-MM-dd") + ": the level list is empty");
    return key;
}

ProgressLevelData* GameDailyChallengeManager::GetLevelData(const engine::DateTime& date) {
    auto key = GetLevelKey(date);
    if (!key) return nullptr;
    auto it = _levelData.find(*key);
    if (it == _levelData.end()) it = _levelData.emplace(*key, ProgressLevelData(ProgressNodeType::Normal, *key, 0, 0, false, 1, 3, 1)).first;
    return &it->second;
}

DailyChallengeMonthProgress& GameDailyChallengeManager::GetMonthProgress(int month, int year) const { return Record().SafeGetProgress(month, year); }

DailyChallengeMonthProgress& GameDailyChallengeManager::GetMonthProgress(const engine::DateTime& date) const { return Record().SafeGetProgress(date); }

bool GameDailyChallengeManager::HasWon(const engine::DateTime& date) const { return GetMonthProgress(date).IsWin(date); }

int GameDailyChallengeManager::GetTotalWinCount() const { return Record().GetTotalWinCount(); }

void GameDailyChallengeManager::RecordPlay() {
    const engine::DateTime date = SafePlayDate();
    GetMonthProgress(date).AddPlayedDay(date);
    Save();
}

void GameDailyChallengeManager::RecordWin() {
    const engine::DateTime date = SafePlayDate();
    GetMonthProgress(date).AddWonDay(date);
    Save();
}

std::optional<engine::DateTime> GameDailyChallengeManager::GetLatestPlayDate(int month, int year) const {
    return DailyChallengeRules::GetLatestPlayDate(GetMonthProgress(month, year), Clock::Now());
}

std::optional<engine::DateTime> GameDailyChallengeManager::GetLatestPlayDate() const {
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
    return _currencyGenerators[static_cast<size_t>(index)].GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

void GameDailyChallengeManager::OverrideDailyChallengeMilestones() {
    if (overriden) return;
    std::vector<DailyChallengeMilestoneOverride> milestones;
    if (!EconomyDataService::TryGetDailyChallengeMilestones(milestones) || milestones.empty()) return;
    // A remote list longer than the chests adds chests; a shorter one leaves the later chests as they are.
    for (size_t i = 0; i < milestones.size(); ++i) {
        if (i >= _chestWinCounts.size()) _chestWinCounts.push_back(milestones[i].EndValue);
        else _chestWinCounts[i] = milestones[i].EndValue;
        if (i >= _currencyGenerators.size()) _currencyGenerators.resize(i + 1);
        if (milestones[i].RandomCurrency) _currencyGenerators[i].Override(*milestones[i].RandomCurrency);
    }
    overriden = true;
}

bool GameDailyChallengeManager::IsIAPPassBought(const engine::DateTime& date) const {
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
    if (value) PassActiveCallback.Invoke(date);
}

void GameDailyChallengeManager::ProcessReward(const GameItem& reward) {
    const int code = reward.DailyChallengePass();
    if (code < 1) return;
    const int year = code / 100, month = code % 100;
    if (year < 1 || month < 1 || month > 12) return;
    SetHasPass(engine::DateTime(year, month, 1), true);
}

bool GameDailyChallengeManager::IsOfferCanShow(std::optional<int> levelOverride) const {
    if (_isOfferShown) return false;
    int level = 0;
    if (levelOverride) level = *levelOverride;
    else if (GameManager* gm = GameManager::Current(); gm && gm->ProgressManager()) level = gm->ProgressManager()->LevelNumber();
    return level > _offerMinLevel && _offerProgressLevelCounter >= _offerMinCompleteCount;
}

}  // namespace kinloom
