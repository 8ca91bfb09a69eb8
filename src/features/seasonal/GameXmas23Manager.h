#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "features/seasonal/Xmas23Config.h"
#include "features/seasonal/Xmas23PersonalData.h"

namespace engine {
class Random;
}

namespace kinloom {

class GameCurrencyManager;

// The Christmas event of the old generation: the snowman builder's shop and gifts, the advent calendar's
// day rules and the candy-cane slots of levels, over the "Xmas23.dat" record and the event-currency balance.
// Its dates are read on the device clock in local time.
class GameXmas23Manager {
public:
    static constexpr int CalendarLastDay = 25;
    static constexpr const char* kPrefKeyIsTutorialPopupShown = "PrefKey_IsTutorialPopupShown";

    engine::Lifetime& GetLifetime() { return _lifetime; }

    // The authored data; a refused configuration keeps the event off.
    void SetConfig(Xmas23Config config);
    const Xmas23Config& Config() const { return _config; }
    void SetCurrencyManager(GameCurrencyManager* currencyManager);
    // The device clock; the game clock when unset. Must outlive its use.
    void SetClock(const engine::Clock* clock) { _clock = clock; }
    // The draws of the shop, the slots and the calendar gifts; the engine's when unset.
    void SetRandom(engine::Random* random) { _random = random; }

    // Reads the tutorial flag and reports owned ids the catalogue lacks.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // From 00:00 of the start day of December of the event's year, for the duration in days.
    bool IsEventOngoing() const { return IsEventOngoing(EventNow()); }
    bool IsEventOngoing(const engine::DateTime& dateTime) const;
    engine::DateTime EventStart() const;
    // The first moment after the event.
    engine::DateTime EventEnd() const;
    // Clamped to 1..31.
    void SetEventStartDate(int day);
    // Days, not below 0.
    void SetEventDuration(int days);
    int EventStartDate() const { return _startDay; }
    int EventDuration() const { return _duration; }
    // Logs when the window [start, end) of the calendar event shares time with this event's (they share the
    // one event-currency balance, which a new calendar occurrence resets). True when they overlap.
    bool WarnIfOverlapsCalendarEvent(const engine::DateTime& start, const engine::DateTime& end) const;

    engine::DateTime EventNow() const;
    // 25 December 23:59:59.999 of the event's year.
    engine::DateTime CalendarMaxDateTime() const;

    bool IsTutorialPopupShown() const { return _isTutorialPopupShown; }
    void SetIsTutorialPopupShown(bool value);

    // Candy-cane slots for a level of that many puttable slots; the remainder carries to the next level.
    int GetLevelEventSlotCount(int levelSlotCount) { return GetLevelEventSlotCount(levelSlotCount, Rng()); }
    // With the level's own draws, so that a seeded level deals the same slots.
    int GetLevelEventSlotCount(int levelSlotCount, engine::Random& random);
    int RemainSlotCount() const { return _remainSlotCount; }

    std::vector<SnowmanPart> GetSnowmanParts(SnowmanPartType partType) const { return _config.snowmanRepo.GetParts(partType); }
    const SnowmanPart* GetSnowmanPart(const std::string& partId) const { return _config.snowmanRepo.GetPart(partId); }
    SnowmanPartState GetSnowmanPartState(const std::string& partId);
    const SnowmanPart* GetUsedSnowmanPart(SnowmanPartType partType);
    void UseSnowmanPart(const std::string& partId);
    void UnuseSnowmanPart(SnowmanPartType partType);
    int GetSnowmanPartCost();
    bool IsAllSnowmanPartsOwned();
    bool CanBuySnowmanPart();
    std::string GetRandomBuyableSnowmanPartId();
    bool BuySnowmanPart(const std::string& partId);
    int GetOwnedSnowmanPartCount();
    // Owned ids the catalogue lacks count for no kind.
    int GetOwnedSnowmanPartCount(SnowmanPartType partType);

    // The first gift reached and not claimed, or (-1, none).
    std::pair<int, std::optional<GameItem>> GetClaimableGift();
    void MarkGiftAsClaimed(int index);

    bool IsAllCalendarDayClaimed();
    bool CanClaimCalendar(int day);
    std::vector<int> GetUnclaimedCalendarDays();
    // A fresh draw each call: a caller shows and grants the item it got once.
    GameItem GetCalendarReward(int day);
    GameItem GetCalendarReward(const std::vector<int>& days);
    void MarkCalendarDaysClaimed(const std::vector<int>& days);
    Xmas23CalDayState GetCalendarDayState(int day);
    Xmas23CalClaimState GetCalendarClaimState();
    std::optional<engine::DateTime> GetNextCalendarClaimDateTime();
    // Whole seconds to the next claim date; -1 when there is none.
    int GetNextCalendarClaimCooldown();

    Xmas23PersonalData& Data();
    void SaveData();

private:
    engine::Random& Rng() const;
    engine::DateTime December(int day) const;

    Xmas23Config _config;
    engine::WeakHandle<GameCurrencyManager> _currencyManager;
    const engine::Clock* _clock = nullptr;
    engine::Random* _random = nullptr;
    int _startDay = 1;
    int _duration = 33;
    int _remainSlotCount = 0;
    bool _isTutorialPopupShown = false;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
