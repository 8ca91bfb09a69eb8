#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "analytics/BaseAnalyticClient.h"
#include "sdk/analytics/Product.h"

namespace kinloom {

// Kind 2: every game event as the publisher SDK's typed operations. Main levels are its levels, with an
// attempt counted here per level number; challenges, daily challenges, stories, towns, races and the
// calendar event are missions; spending and receiving outside a purchase is an economy event; what a
// rewarded video paid for is a video collection; a power-up use is an economy event and a power-up event.
// Level events carry the statistics of the level being played at that moment.
class PublisherAnalyticClient : public BaseAnalyticClient {
public:
    static constexpr const char* ParamLevelCollection1 = "level_collection1";
    static constexpr const char* ParamMissionData = "mission_data";
    static constexpr const char* MissionTypeRace = "race";
    static constexpr const char* MissionTypeTown = "town";
    static constexpr const char* PlacementRevive = "revive";
    static constexpr const char* PlacementCurrencyMultiplier = "currency_multiplier";
    static constexpr const char* PlacementRetry = "retry";
    static constexpr const char* PlacementPowerUp = "power_up";
    static constexpr const char* PlacementPremiumLevel = "premium_level";
    static constexpr const char* PlacementHint = "hint";
    static constexpr const char* PlacementEraser = "hint";
    static constexpr const char* PlacementFreeze = "freeze";
    static constexpr const char* PlacementPickAdTownPerson = "pick_ad_town_person";
    static constexpr const char* PlacementReshuffleAdTownPerson = "reshuffle_ad_town_person";
    static constexpr const char* PlacementPickAdBuilding = "pick_ad_building";
    static constexpr const char* PlacementShopUnlock = "shop_unlock";
    static constexpr const char* PlacementCurrency = "currency";
    static constexpr const char* PlacementDailyReward = "daily_reward";
    static constexpr const char* PlacementPrevDailyChallenge = "prev_daily_challenge";
    static constexpr const char* PlacementJoinRace = "join_race";
    static constexpr const char* PlacementSkip = "skip";
    static constexpr const char* PlacementOpenPrevXmasCalendar = "open_prev_xmas_calendar";
    static constexpr const char* PlacementOpenPrevCalendarFormat = "open_prev_{0}_calendar";

    AnalyticType Type() const override { return AnalyticType::Publisher; }
    // Whitelist priority 5, then a game start.
    void Initialize() override;

    // The statistics of the level being played; the game's run statistics unless a test sets its own.
    std::function<engine::Json()> additionalData;

    // "main_07": the prefix, "_" and the number padded to 2 digits.
    static std::string GetLevelCollection1(const std::string& prefix, int levelNum);
    // "main_07_02".
    static std::string GetLevelCollection2(const std::string& prefix, int levelNum, int sublevelNum);
    // {"mission_data": {"is_tutorial", then type, name and id when not empty, the attempt when given}}.
    static engine::Json GetMissionData(bool isTutorial, const std::string& missionType, const std::string& missionName,
                                       const std::string& missionId, std::optional<int> attemptNum = {});
    // {"live_ops_data": {"step", the milestone when not empty, the double flag when given}}.
    static engine::Json GetAdditionalData(int step, const std::string& milestone = {}, std::optional<bool> doubleReward = {});

    // The attempt counter of main levels: a start counts on; any other event of a level never started reads 1;
    // a completion clears it.
    int RecordLevelAttempt(int levelNum);
    int GetLevelAttempt(int levelNum);
    bool ClearLevelAttempt(int levelNum);

    static sdk::analytics::Product GetChallengeItem(int levelNum);
    static sdk::analytics::Product GetStoryItem(int levelNum);

protected:
    void Send(const AnalyticEvent& event) override;

private:
    struct Event;
    void Level(const Event& e);
    void Mission(const Event& e);
    void PowerUp(const Event& e);
    void Town(const Event& e);
    void Race(const Event& e);
    void CalendarGift(const Event& e);
    void Other(const Event& e);
    engine::Json Stats() const;

    // Key: the level number in decimal, shared by main and couple levels of that number.
    std::map<std::string, int> _levelAttempMap;
};

}  // namespace kinloom
