/*
 * Runs the dated December event on top of a config: the event window, the snowman part shop with
 * its gifts for parts owned, and the day-by-day reward calendar. Ownership, parts in use and
 * claims are kept in Xmas23PersonalData and saved after changes, while the tutorial flag is kept
 * in the engine's prefs. SetConfig comes before Initialize, which checks the owned ids against the
 * catalogue held at that moment. Reading a reward does not claim it: callers fetch the gift or
 * calendar reward, then call the matching mark method.
 */
#include "features/seasonal/GameXmas23Manager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/ListExtension.h"
#include "game/GameCurrencyManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Xmas23";
}  // namespace

void GameXmas23Manager::SetConfig(Xmas23Config config) {
    // The config is moved into the member first, so the day and duration are read from _config and
    // no longer from the parameter.
    _config = std::move(config);
    SetEventStartDate(_config.startDay);
    SetEventDuration(_config.duration);
}

void GameXmas23Manager::SetCurrencyManager(GameCurrencyManager* currencyManager) { _currencyManager = currencyManager; }

void GameXmas23Manager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _isTutorialPopupShown = engine::Prefs::Current().GetInt(kPrefKeyIsTutorialPopupShown, 0) != 0;
    for (const auto& id : Data().OwnedSnowmanPartIds())
        if (!_config.snowmanRepo.HasPart(id)) engine::Log::Warning(kTag, "owned part " + id + " is not in the catalogue; it counts for no kind");
}

engine::Random& GameXmas23Manager::Rng() const { return _random ? *_random : engine::Engine::Current().GetRandom(); }

// An injected clock takes precedence over the game clock; the calendar's day states and cooldown
// all go through here, so they agree on the time.
engine::DateTime GameXmas23Manager::EventNow() const {
    return (_clock ? *_clock : engine::Clock::Game()).Now();
}

engine::DateTime GameXmas23Manager::December(int day) const { return engine::DateTime(_config.year, 12, day); }

engine::DateTime GameXmas23Manager::EventStart() const { return December(_startDay); }

// Days are added to the start instead of building a December date, so the end may fall in the next
// year: start day 20 with 15 days ends at 4 January.
engine::DateTime GameXmas23Manager::EventEnd() const { return EventStart().AddDays(_duration); }

bool GameXmas23Manager::IsEventOngoing(const engine::DateTime& dateTime) const {
    if (!_config.IsUsable()) return false;
    // The end is exclusive: at exactly EventEnd the event is over.
    return dateTime >= EventStart() && dateTime < EventEnd();
}

// The clamp keeps the day a valid one for December, which EventStart relies on.
void GameXmas23Manager::SetEventStartDate(int day) { _startDay = std::clamp(day, 1, 31); }

void GameXmas23Manager::SetEventDuration(int days) { _duration = std::max(days, 0); }

bool GameXmas23Manager::WarnIfOverlapsCalendarEvent(const engine::DateTime& start, const engine::DateTime& end) const {
    // Both spans exclude their end, so a calendar event that starts exactly when this one ends
    // does not overlap.
    if (!_config.IsUsable() || !(start < EventEnd() && EventStart() < end)) return false;
    engine::Log::Warning(kTag, "the calendar event from " + start.ToString() + " overlaps the Christmas event from " +
                                   EventStart().ToString() + "; both use the one event-currency balance");
    return true;
}

engine::DateTime GameXmas23Manager::CalendarMaxDateTime() const {
    // The last millisecond of the last day, so that day's midnight still passes the <= test in
    // GetNextCalendarClaimDateTime.
    return engine::DateTime(_config.year, 12, CalendarLastDay, 23, 59, 59, 999, engine::DateTimeKind::Unspecified);
}

void GameXmas23Manager::SetIsTutorialPopupShown(bool value) {
    _isTutorialPopupShown = value;
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(kPrefKeyIsTutorialPopupShown, value ? 1 : 0);
    prefs.Save();
}

// Gives one event slot per interval of level slots and carries the leftover to the next call. With
// an interval of 4, a level of 10 slots gives 2 and keeps 2; the next level of 10 makes 12 and
// gives 3. A non-positive interval gives 0 and leaves the carried remainder as it was.
int GameXmas23Manager::GetLevelEventSlotCount(int levelSlotCount, engine::Random& random) {
    const int interval = _config.slotIntervalRange.Get(random);
    if (interval <= 0) return 0;
    const int total = levelSlotCount + _remainSlotCount;
    const int count = total / interval;
    _remainSlotCount = total - interval * count;
    return std::max(count, 0);
}

Xmas23PersonalData& GameXmas23Manager::Data() { return PersonalDataManager::Instance().GetPersonalData<Xmas23PersonalData>(); }

void GameXmas23Manager::SaveData() { PersonalDataManager::Instance().SavePersonalData<Xmas23PersonalData>(); }

SnowmanPartState GameXmas23Manager::GetSnowmanPartState(const std::string& partId) {
    const SnowmanPart* part = GetSnowmanPart(partId);
    if (!part) return SnowmanPartState::None;
    // Tested before ownership, since Used is the more specific answer for a part that is also
    // owned.
    if (Data().GetUsedSnowmanPartId(part->PartType) == partId) return SnowmanPartState::Used;
    return Data().IsOwnSnowmanPart(partId) ? SnowmanPartState::Unlocked : SnowmanPartState::Locked;
}

const SnowmanPart* GameXmas23Manager::GetUsedSnowmanPart(SnowmanPartType partType) {
    const std::string id = Data().GetUsedSnowmanPartId(partType);
    return id.empty() ? nullptr : GetSnowmanPart(id);
}

void GameXmas23Manager::UseSnowmanPart(const std::string& partId) {
    const SnowmanPart* part = GetSnowmanPart(partId);
    if (!part) {
        engine::Log::Warning(kTag, "UseSnowmanPart: no part " + partId);
        return;
    }
    Data().UseSnowmanPart(part->PartType, partId);
    SaveData();
}

void GameXmas23Manager::UnuseSnowmanPart(SnowmanPartType partType) {
    Data().UnuseSnowmanPart(partType);
    SaveData();
}

int GameXmas23Manager::GetSnowmanPartCost() { return _config.snowmanRepo.GetPartCost(GetOwnedSnowmanPartCount()); }

bool GameXmas23Manager::IsAllSnowmanPartsOwned() {
    // Only the catalogue's parts count, so an id of an older catalogue cannot close the shop early.
    int owned = 0;
    for (const auto& part : _config.snowmanRepo.GetAllParts())
        if (Data().IsOwnSnowmanPart(part.PartId)) ++owned;
    // An empty catalogue counts as fully owned, so CanBuySnowmanPart then answers false.
    return owned >= static_cast<int>(_config.snowmanRepo.GetAllParts().size());
}

bool GameXmas23Manager::CanBuySnowmanPart() {
    if (IsAllSnowmanPartsOwned()) return false;
    auto* currency = _currencyManager.Get();
    return currency && currency->EventCurrency() >= GetSnowmanPartCost();
}

std::string GameXmas23Manager::GetRandomBuyableSnowmanPartId() {
    // Both lists get one entry per kind in the same order, so index k means the same kind in each.
    std::vector<std::vector<SnowmanPart>> owned, unowned;
    for (SnowmanPartType kind : kSnowmanPartKinds) {
        owned.emplace_back();
        unowned.emplace_back();
        for (auto& part : _config.snowmanRepo.GetParts(kind))
            (Data().IsOwnSnowmanPart(part.PartId) ? owned : unowned).back().push_back(std::move(part));
    }
    std::vector<std::vector<SnowmanPart>> candidates;
    // Kinds with nothing owned come first. With 1 of 3 owned in one kind and 0 of 2 in another,
    // only the second is a candidate; once every kind that has parts has one owned, all kinds with
    // parts left compete.
    for (size_t k = 0; k < unowned.size(); ++k)
        if (owned[k].empty() && !unowned[k].empty()) candidates.push_back(unowned[k]);
    if (candidates.empty())
        for (const auto& list : unowned)
            if (!list.empty()) candidates.push_back(list);
    if (candidates.empty()) return {};
    engine::Random& keys = Rng().Keys();
    candidates = ListExtension::Shuffle(candidates, keys);
    // The kind is drawn first and the part within it second, so a kind's number of parts does not
    // weigh on its choice.
    return ListExtension::Shuffle(candidates.front(), keys).front().PartId;
}

bool GameXmas23Manager::BuySnowmanPart(const std::string& partId) {
    if (partId.empty() || !_config.snowmanRepo.HasPart(partId)) return false;
    // Read before the part is added, because the price depends on the number of parts owned.
    const int price = GetSnowmanPartCost();
    Data().OwnSnowmanPart(partId);
    SaveData();
    _currencyManager.Call("BuySnowmanPart: no currency manager",
                          [price](GameCurrencyManager& currency) { currency.AddEventCurrency(-price, true); });
    return true;
}

int GameXmas23Manager::GetOwnedSnowmanPartCount() { return Data().GetOwnedSnowmanPartCount(); }

int GameXmas23Manager::GetOwnedSnowmanPartCount(SnowmanPartType partType) {
    int count = 0;
    // Ids the catalogue does not know are skipped, as their kind cannot be told.
    for (const auto& id : Data().OwnedSnowmanPartIds())
        if (const SnowmanPart* part = GetSnowmanPart(id); part && part->PartType == partType) ++count;
    return count;
}

// Returns the first gift in list order that is reached and unclaimed, or index -1 without an item.
// With milestones 3 and 6, 6 parts owned and gift 0 claimed, the result is gift 1. Several reached
// gifts come out one per call, as each is marked claimed.
std::pair<int, std::optional<GameItem>> GameXmas23Manager::GetClaimableGift() {
    const int owned = GetOwnedSnowmanPartCount();
    const auto& milestones = _config.giftMilestones;
    // Stops at the shorter list, so a milestone without a reward is never offered.
    for (size_t i = 0; i < milestones.size() && i < _config.giftRewards.size(); ++i) {
        const int index = static_cast<int>(i);
        if (owned >= milestones[i] && !Data().IsGiftClaimed(index)) return {index, _config.giftRewards[i]};
    }
    return {-1, std::nullopt};
}

void GameXmas23Manager::MarkGiftAsClaimed(int index) {
    Data().SetIsGiftClaimed(index, true);
    SaveData();
}

bool GameXmas23Manager::IsAllCalendarDayClaimed() { return GetUnclaimedCalendarDays().empty(); }

bool GameXmas23Manager::CanClaimCalendar(int day) { return !Data().IsCalendarDayClaimed(day); }

std::vector<int> GameXmas23Manager::GetUnclaimedCalendarDays() {
    std::vector<int> days;
    for (int day = 1; day <= CalendarLastDay; ++day)
        if (!Data().IsCalendarDayClaimed(day)) days.push_back(day);
    return days;
}

GameItem GameXmas23Manager::GetCalendarReward(int day) {
    const CurrencyItemGenerator& generator = day == 25   ? _config.day25CalendarRewardGenerator
                                             : day == 24 ? _config.day24CalendarRewardGenerator
                                                         : _config.normalCalendarRewardGenerator;
    // Generated anew on each call, so a caller that shows the reward and then pays it should keep
    // the one result.
    return generator.GenerateCurrencyItem(Rng());
}

GameItem GameXmas23Manager::GetCalendarReward(const std::vector<int>& days) {
    GameItem reward;
    for (int day : days) reward.Merge(GetCalendarReward(day));
    return reward;
}

void GameXmas23Manager::MarkCalendarDaysClaimed(const std::vector<int>& days) {
    bool changed = false;
    // The setter stands left of || so that it runs for every day; the other way round, the first
    // change would short-circuit the rest.
    for (int day : days) changed = Data().SetCalendarDayAsClaimed(day) || changed;
    if (changed) SaveData();
}

Xmas23CalDayState GameXmas23Manager::GetCalendarDayState(int day) {
    if (Data().IsCalendarDayClaimed(day)) return Xmas23CalDayState::Claimed;
    const engine::DateTime date = December(day);
    const engine::DateTime now = EventNow();
    // Must come before the comparison below: today's date is its midnight, already past, and would
    // otherwise count as a missed day. On 10 December, unclaimed day 10 is free, day 12 is locked
    // and day 8 needs an ad.
    if (DateTimeExtension::IsSameDay(now, date)) return Xmas23CalDayState::ClaimableFree;
    return date > now ? Xmas23CalDayState::Locked : Xmas23CalDayState::ClaimableAds;
}

Xmas23CalClaimState GameXmas23Manager::GetCalendarClaimState() {
    if (EventNow() < December(1)) return Xmas23CalClaimState::Preparing;
    if (IsAllCalendarDayClaimed()) return Xmas23CalClaimState::Finished;
    // Also Ready when no later day is left to wait for: missed days can still be claimed, and a
    // cooldown would have no end.
    if (GetCalendarDayState(EventNow().Day()) == Xmas23CalDayState::ClaimableFree || !GetNextCalendarClaimDateTime())
        return Xmas23CalClaimState::Ready;
    return Xmas23CalClaimState::Cooldown;
}

std::optional<engine::DateTime> GameXmas23Manager::GetNextCalendarClaimDateTime() {
    // Starts at tomorrow's midnight, so today is never returned even when it is unclaimed.
    for (engine::DateTime date = EventNow().Date().AddDays(1); date <= CalendarMaxDateTime(); date = date.AddDays(1))
        if (!Data().IsCalendarDayClaimed(date.Day())) return date;
    return std::nullopt;
}

int GameXmas23Manager::GetNextCalendarClaimCooldown() {
    auto next = GetNextCalendarClaimDateTime();
    if (!next) return -1;
    // Whole seconds until that midnight: at 22:00 with tomorrow unclaimed, 7200. The -1 above
    // means there is nothing to wait for.
    return static_cast<int>((*next - EventNow()).TotalSeconds());
}

}  // namespace kinloom
