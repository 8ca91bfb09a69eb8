/*
 * Turns the game's named analytic events into calls on two SDKs. Each client's Send looks for the
 * event name in a small table first and then in a map of handlers built on first use; a name found
 * in neither sends nothing. The handlers read the event's JSON parameters through shared helpers,
 * so both clients agree on scores, flags, power-up names and gift names. The game client packs
 * details into colon-separated ids and zero-padded progression names, while the mobile client
 * sends named parameters and adds a companion event where a rewarded video paid.
 */
#include "analytics/AnalyticClients.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "analytics/AnalyticMilestones.h"
#include "engine/Log.h"
#include "game/GameItem.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {
using engine::Json;
namespace json = engine::json;
using B = BaseAnalyticClient;

// Puts an underscore before a capital that starts a word, then lowers every letter. A run of
// capitals stays one word until its last capital, if a lower-case letter follows that one:
// "RVShow" gives "rv_show" and "LevelID" gives "level_id". A digit counts as neither case, so a
// capital right after one gets no underscore: "Day2Start" gives "day2start".
std::string SnakeCase(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // The casts to unsigned char are required: the <cctype> functions are undefined for
        // negative values, which a plain char can hold for bytes above 127.
        bool upper = std::isupper(static_cast<unsigned char>(c));
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
        bool prevUpper = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1]));
        // The first test splits "levelStart" before the S; the second splits "IAPFail" before the
        // F, where the previous letter is a capital too but the next one is small.
        if (upper && i > 0 && (prevLower || (prevUpper && nextLower))) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {

// The width is a minimum, not a limit: with width 3, 7 becomes "007" and 1234 stays "1234". A
// minus sign counts towards the width, so -1 becomes "-01".
std::string Padded(std::string_view prefix, int n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return std::string(prefix) + buf;
}

// "level_complete_{0}" with 25 -> "level_complete_25".
std::string Format(std::string_view format, std::string_view value) {
    // Only the first "{0}" is replaced; a format without one comes back unchanged, and the value
    // is then not in the result at all.
    std::string out(format);
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}
std::string Format(std::string_view format, int value) { return Format(format, std::to_string(value)); }

int Int(const Json& p, const char* key) { return json::GetInt(p, key); }
std::string Text(const Json& p, const char* key) { return json::GetString(p, key); }
// Only a JSON true counts. An absent key, a null, the number 1 or the text "true" all give false,
// so an event must carry its flags as real booleans.
bool Flag(const Json& p, const char* key) {
    auto it = p.find(key);
    return it != p.end() && it->is_boolean() && it->get<bool>();
}
// An absent score counts as 0.
int Score(const Json& p) {
    // A null and a value that TryInt cannot take count as 0 as well, so each event with a score
    // parameter still carries one.
    auto it = p.find("score");
    if (it == p.end() || it->is_null()) return 0;
    return json::TryInt(*it).value_or(0);
}
// A price travels as a float: widened through its shortest text, 1.99 stays 1.99 rather than 1.9900000095.
double Price(const Json& p, const char* key) {
    const float f = static_cast<float>(json::GetDouble(p, key));
    char buf[32];
    // to_chars writes no terminator, so one byte is held back for the one strtod needs. The
    // shortest text of a float is far below 31 characters, so the conversion does not run out of
    // room.
    auto end = std::to_chars(buf, buf + sizeof buf - 1, f).ptr;
    *end = '\0';
    return std::strtod(buf, nullptr);
}
// The mode travels as the enum's number. Anything other than Graph, an unknown number included, is
// treated as a plain story by the helpers that build names from it.
bool IsGraph(const Json& p) { return Int(p, "storyMode") == static_cast<int>(StoryMode::Graph); }
// Serves both as the prefix of the level value and as the level name in the mobile events, and
// matches the mode names PowerUp accepts.
const char* StoryPrefix(const Json& p) { return IsGraph(p) ? "story_graph" : "story"; }
// Reads a bundle of items stored under the key. The temp_no_ads count is set in a step of its own
// from the same object, so that GetGameItemParams can report it with the rest.
GameItem Bag(const Json& p, const char* key) {
    const Json& j = json::GetObject(p, key);
    GameItem item(j);
    item.SetTempNoAds(json::GetInt(j, "temp_no_ads"));
    return item;
}

// The power-up event names of a gameplay mode (by its analytics name); none in a challenge or any other mode.
struct PowerUpNames {
    // The placement names the same get event for the ad companion, but with its words in another
    // order outside the main mode.
    std::string use, get, placement;
};
// For the item "tip", mode "main" gives "use_tip", "get_tip" and the placement "get_tip". Mode
// "story" gives "use_story_tip" and "get_story_tip" but the placement "get_tip_story". Callers
// must test the result, since a mode without names sends no event.
std::optional<PowerUpNames> PowerUp(const std::string& mode, const char* item) {
    const std::string word(item);
    if (mode == "main") return PowerUpNames{"use_" + word, "get_" + word, "get_" + word};
    if (mode == "story" || mode == "story_graph" || mode == "daily_challenge")
        return PowerUpNames{"use_" + mode + "_" + word, "get_" + mode + "_" + word, "get_" + word + "_" + mode};
    return std::nullopt;
}
// Tells the item from the end of the event name, so "UseSolve" and "GetSolve" both give "tip".
// Whatever ends in neither Solve nor Eraser is taken as freeze, so a new power-up needs its own
// test before the last return.
const char* PowerUpItem(std::string_view event) {
    if (event.ends_with("Solve")) return "tip";
    if (event.ends_with("Eraser")) return "eraser";
    return "freeze";
}

// The calendar gift's event: by payment and doubling, "xmas" or the calendar event's key in the name.
std::string GiftEvent(int paymentType, bool doubled, const std::string& key) {
    // With the key "xmas", a gift paid with real currency gives "collect_all_xmas_gift", a doubled
    // one paid by an ad gives "double_prev_xmas_gift", and a plain one gives "collect_xmas_gift".
    // Payments other than these two add no word.
    const char* kind = paymentType == static_cast<int>(PaymentType::RealCurrency) ? "all_"
                       : paymentType == static_cast<int>(PaymentType::Ads)        ? "prev_"
                                                                                  : "";
    return std::string(doubled ? "double_" : "collect_") + kind + key + "_gift";
}

// The names become part of the JoinRace design id, so changing a text here changes the id that is
// sent.
std::string PaymentName(int type) {
    switch (static_cast<PaymentType>(type)) {
    case PaymentType::None: return "None";
    case PaymentType::TownCurrency: return "TownCurrency";
    case PaymentType::HardCurrency: return "HardCurrency";
    case PaymentType::SolveCurrency: return "SolveCurrency";
    case PaymentType::EraserCurrency: return "EraserCurrency";
    case PaymentType::FreezeCurrency: return "FreezeCurrency";
    case PaymentType::Ads: return "Ads";
    case PaymentType::RealCurrency: return "RealCurrency";
    case PaymentType::Custom1: return "Custom1";
    case PaymentType::Custom2: return "Custom2";
    }
    // A number outside the listed values still gives a usable name, its digits: 99 becomes "99".
    return std::to_string(type);
}

// Every event, by name: what it hands the client's SDK. Events not listed send nothing.
template <class Client>
using Handlers = std::unordered_map<std::string_view, void (*)(Client&, const Json&)>;

}  // namespace

// ---- Game analytics ------------------------------------------------------------------------------------

std::string GameAnalyticClient::GetProgression1(int levelNum) { return Padded("level_", levelNum, 3); }
// Two digits, so sublevel 3 is "sublevel_03" here, whereas the mobile client writes "sublevel_3"
// for the same one.
std::string GameAnalyticClient::GetSublevelString(int sublevelNum) { return Padded("sublevel_", sublevelNum, 2); }
std::string GameAnalyticClient::GetChallengeProgression1(int levelNum) { return Padded("challenge_", levelNum, 2); }
std::string GameAnalyticClient::GetDailyChallengeProgression1(int levelNum) {
    return Padded("daily_challenge_", levelNum, 2);
}
// Level 5 gives "story_graph_05" in graph mode and "story_05" in any other mode.
std::string GameAnalyticClient::GetStoryProgression1(StoryMode storyMode, int levelNum) {
    return Padded(storyMode == StoryMode::Graph ? "story_graph_" : "story_", levelNum, 2);
}
// Month 3 of year 2030 gives "03_2030". The mobile client's chest event calls this too, so both
// report a chest's month in the same form.
std::string GameAnalyticClient::GetMonthYearKey(int month, int year) {
    return Padded("", month, 2) + "_" + Padded("", year, 4);
}

// Repeated calls do nothing. The flag is set after the SDK call, so if that call throws, a later
// call tries again.
void GameAnalyticClient::Initialize() {
    if (_isInitialized) return;
    sdk::analytics::GameAnalyticsSdk::Current().Initialize(sdk::PlatformSettings::Current().Get("game_analytics", "GameKey"));
    _isInitialized = true;
}

namespace {
using G = GameAnalyticClient;
using Status = sdk::analytics::GameAnalyticsSdk::ProgressionStatus;

// Asks for the current SDK at each use instead of keeping a reference, so a handler does not hold
// on to an earlier instance.
sdk::analytics::GameAnalyticsSdk& Ga() { return sdk::analytics::GameAnalyticsSdk::Current(); }
void Design(const std::string& id) { Ga().AddDesignEvent(id); }
// The value goes out as a float, which holds whole numbers exactly up to 16,777,216; larger ones
// may be rounded.
void Design(const std::string& id, int value) { Ga().AddDesignEvent(id, static_cast<float>(value)); }
// Sends the counted event only when the count is one of the milestones, so a count that skips over
// a milestone value does not send it later.
void GaMilestone(const milestones::Milestones& counts, const char* format, int count) {
    if (counts.Has(count)) Design(Format(format, count));
}
// Level and mode are read from the event together, so the start, step, complete and fail events of
// one story share the same progression name.
std::string Story(const Json& p) { return G::GetStoryProgression1(static_cast<StoryMode>(Int(p, "storyMode")), Int(p, "levelNum")); }
std::string Sub(const Json& p) { return G::GetSublevelString(Int(p, "sublevelNum")); }
// The flag picks the get or the use name. The third name, the placement, plays no part here
// because this client sends no ad companion.
void GaPowerUp(const char* event, const Json& p, bool get) {
    if (auto names = PowerUp(Text(p, "mode"), PowerUpItem(event))) Design(get ? names->get : names->use);
}
// The id carries the kind of payment and the doubling; the items of the gift are not reported by
// this client.
void GaGift(const Json& p, const std::string& key) {
    Design(GiftEvent(Int(p, "paymentType"), Flag(p, "isRewardDoubled"), key));
}

// The events whose design event is one fixed id.
const std::pair<const char*, const char*> kFixedDesignEvents[] = {
    {"UseRevive", B::EventRevive},
    {"DeclineRevive", B::EventDeclineRevive},
    {"UseDoubleLevelReward", B::EventDoubleLevelReward},
    {"UseDoubleChallengeReward", B::EventDoubleChallengeReward},
    {"UseExtendChallengeTime", B::EventExtendChallengeTime},
    {"UseReviveChallenge", B::EventReviveChallenge},
    {"DeclineChallengeRevive", B::EventDeclineChallengeRevive},
    {"DailyChallengePlayPrev", B::EventDailyChallengePlayPrev},
    {"UseDoubleDailyChallengeReward", B::EventDoubleDailyChallengeReward},
    {"UseDailyChallengeRevive", B::EventUseDailyChallengeRevive},
    {"DeclineDailyChallengeRevive", B::EventDeclineDailyChallengeRevive},
    {"SkipRaceCooldown", B::EventSkipRaceCooldown},
    {"IAPFail", B::EventIAPFail},
    {"ClaimShopHardCurrency", B::EventClaimShopHardCurrency},
};

// Built once, on the first call, and shared from then on. The keys are string views, so each must
// be a literal or other text that outlives the map. The handlers are plain function pointers, so a
// lambda here cannot capture. An event listed in kFixedDesignEvents is answered before this map is
// searched, so an entry for it here would not run.
const Handlers<G>& GameHandlers() {
    static const Handlers<G> handlers = {
        {"LevelStart", [](G&, const Json& p) { Ga().AddProgressionEvent(Status::Start, G::GetProgression1(Int(p, "levelNum"))); }},
        {"LevelStep", [](G&, const Json& p) {
             // For level 4, sublevel 2 the id ends in ":level_004:sublevel_02", and the score
             // travels as the event's value rather than in the id.
             Design(std::string(B::EventCompleteSublevel) + ":" + G::GetProgression1(Int(p, "levelNum")) + ":" + Sub(p), Score(p));
         }},
        {"LevelComplete", [](G&, const Json& p) {
             // The empty second and third parts keep the score in its position: a whole level has
             // no sublevel to name.
             Ga().AddProgressionEvent(Status::Complete, G::GetProgression1(Int(p, "levelNum")), {}, {}, Score(p));
             // The level number itself is the count, so the milestone goes out each time a level
             // with such a number is completed.
             GaMilestone(milestones::kLevels, B::EventLevelCompleteCountFormat, Int(p, "levelNum"));
         }},
        {"LevelFail", [](G&, const Json& p) {
             // A failure names the sublevel it happened in as the second part, which the start and
             // complete events leave out.
             Ga().AddProgressionEvent(Status::Fail, G::GetProgression1(Int(p, "levelNum")), Sub(p), {}, Score(p));
         }},
        {"ChallengeUnlock", [](G&, const Json& p) {
             Design(std::string(B::EventUnlockChallenge) + ":" + G::GetChallengeProgression1(Int(p, "levelNum")));
         }},
        {"ChallengeRetry", [](G&, const Json& p) {
             Design(std::string(B::EventRetryChallenge) + ":" + G::GetChallengeProgression1(Int(p, "levelNum")));
         }},
        {"ChallengeStart", [](G&, const Json& p) {
             // The attempt is the second part of a challenge's progression in the start, complete
             // and fail events alike, so the three line up for one attempt.
             Ga().AddProgressionEvent(Status::Start, G::GetChallengeProgression1(Int(p, "levelNum")),
                                      G::GetAttemptCountKey(Int(p, "attemptNum")));
         }},
        {"ChallengeStep", [](G&, const Json& p) {
             Design(std::string(B::EventCompleteChallengeSublevel) + ":" + G::GetChallengeProgression1(Int(p, "levelNum")) + ":" +
                        Sub(p),
                    Score(p));
         }},
        {"ChallengeComplete", [](G&, const Json& p) {
             Ga().AddProgressionEvent(Status::Complete, G::GetChallengeProgression1(Int(p, "levelNum")),
                                      G::GetAttemptCountKey(Int(p, "attemptNum")), G::GetIsExtendKey(Flag(p, "isExtend")), Score(p));
             GaMilestone(milestones::kChallenges, B::EventChallengeCompleteCountFormat, Int(p, "levelNum"));
         }},
        {"ChallengeFail", [](G&, const Json& p) {
             // With the attempt in the second part, only the third is left for two flags, so the
             // extend key and the quit key are joined by "-".
             Ga().AddProgressionEvent(Status::Fail, G::GetChallengeProgression1(Int(p, "levelNum")),
                                      G::GetAttemptCountKey(Int(p, "attemptNum")),
                                      G::GetIsExtendKey(Flag(p, "isExtend")) + "-" + G::GetIsQuitKey(Flag(p, "isQuit")), Score(p));
         }},
        {"DailyChallengeProgress", [](G&, const Json& p) {
             Design(std::string(B::EventDailyChallengeProgress) + ":" + G::GetCountKey(Int(p, "totalCount")));
         }},
        {"DailyChallengeStart", [](G&, const Json& p) {
             Ga().AddProgressionEvent(Status::Start, G::GetDailyChallengeProgression1(Int(p, "levelNum")));
         }},
        {"DailyChallengeComplete", [](G&, const Json& p) {
             Ga().AddProgressionEvent(Status::Complete, G::GetDailyChallengeProgression1(Int(p, "levelNum")), {}, {}, Score(p));
         }},
        {"DailyChallengeFail", [](G&, const Json& p) {
             // A daily challenge has no attempt in its progression, so the quit key moves up to
             // the second part.
             Ga().AddProgressionEvent(Status::Fail, G::GetDailyChallengeProgression1(Int(p, "levelNum")),
                                      G::GetIsQuitKey(Flag(p, "isQuit")), {}, Score(p));
         }},
        {"ClaimDailyChallengeChest", [](G&, const Json& p) {
             // The month and year form one segment, with an underscore between them, and the
             // chest's index is the next one.
             Design(std::string(B::EventClaimDailyChallengeChest) + ":" + G::GetMonthYearKey(Int(p, "chestMonth"), Int(p, "chestYear")) +
                    ":" + G::GetIndexKey(Int(p, "chestIndex")));
         }},
        {"StoryUnlock", [](G&, const Json& p) {
             Design(std::string(IsGraph(p) ? B::EventUnlockStoryGraph : B::EventUnlockStory) + ":" + Story(p) + ":" +
                    G::GetIsOfferKey(Flag(p, "isOffer")));
         }},
        {"StoryUnlockProgress", [](G&, const Json& p) {
             // One event can report several modes: each list entry is handled by itself, and an
             // empty list sends nothing.
             for (const auto& entry : json::GetArray(p, "modeUnlockCountList")) {
                 const int mode = Int(entry, "storyMode"), count = Int(entry, "count");
                 // An entry with the mode None is reported only at the unlock milestones. An entry
                 // for a real mode goes out for every count, with the count in the id.
                 if (mode == static_cast<int>(StoryMode::None)) GaMilestone(milestones::kUnlockedStories, B::EventUnlockStoriesFormat, count);
                 else
                     Design(std::string(mode == static_cast<int>(StoryMode::Graph) ? B::EventProgressUnlockStoryGraph
                                                                                    : B::EventProgressUnlockStory) +
                            ":" + G::GetCountKey(count));
             }
         }},
        {"StoryStart", [](G&, const Json& p) { Ga().AddProgressionEvent(Status::Start, Story(p)); }},
        {"StoryStep", [](G&, const Json& p) {
             // The mode shows twice, in the event name and in the progression segment, and both
             // come from the same storyMode value.
             Design(std::string(IsGraph(p) ? B::EventCompleteStoryGraphSublevel : B::EventCompleteStorySublevel) + ":" + Story(p) +
                        ":" + Sub(p),
                    Score(p));
         }},
        {"StoryComplete", [](G&, const Json& p) { Ga().AddProgressionEvent(Status::Complete, Story(p), {}, {}, Score(p)); }},
        {"StoryFail", [](G&, const Json& p) {
             Ga().AddProgressionEvent(Status::Fail, Story(p), G::GetIsQuitKey(Flag(p, "isQuit")), {}, Score(p));
         }},
        {"UseStoryRevive", [](G&, const Json& p) { Design(IsGraph(p) ? B::EventReviveStoryGraph : B::EventReviveStory); }},
        {"DeclineStoryRevive", [](G&, const Json& p) {
             Design(IsGraph(p) ? B::EventDeclineStoryGraphRevive : B::EventDeclineStoryRevive);
         }},
        {"UseDoubleStoryReward", [](G&, const Json& p) {
             Design(IsGraph(p) ? B::EventDoubleStoryGraphReward : B::EventDoubleStoryReward);
         }},
        {"UseSolve", [](G&, const Json& p) { GaPowerUp("UseSolve", p, false); }},
        {"GetSolve", [](G&, const Json& p) { GaPowerUp("GetSolve", p, true); }},
        {"UseEraser", [](G&, const Json& p) { GaPowerUp("UseEraser", p, false); }},
        {"GetEraser", [](G&, const Json& p) { GaPowerUp("GetEraser", p, true); }},
        {"UseFreeze", [](G&, const Json& p) { GaPowerUp("UseFreeze", p, false); }},
        {"GetFreeze", [](G&, const Json& p) { GaPowerUp("GetFreeze", p, true); }},
        {"ClaimChallengeStarReward", [](G&, const Json& p) {
             Design(std::string(B::EventClaimChallengeStarReward) + ":" + Text(p, "milestoneId"));
         }},
        {"BuildBuilding", [](G&, const Json& p) {
             // The segments run from general to specific, town before building, like the level
             // before its sublevel elsewhere.
             Design(std::string(B::EventBuildBuilding) + ":" + Text(p, "townId") + ":" + Text(p, "buildingId"));
         }},
        {"ReshuffleTownPersonChoices", [](G&, const Json& p) {
             Design(std::string(B::EventReshuffleTownPersonChoices) + ":" + Text(p, "townId"));
         }},
        {"PickAdTownPerson", [](G&, const Json& p) { Design(std::string(B::EventPickAdTownPerson) + ":" + Text(p, "townId")); }},
        {"PickBuildingModel", [](G&, const Json& p) {
             // The flag sits inside the nested model object, not on the event itself; an exclusive
             // model is reported under the ad name.
             const bool exclusive = Flag(json::GetObject(p, "model"), "isExclusive");
             Design(std::string(exclusive ? B::EventPickAdBuilding : B::EventPickBuilding) + ":" + Text(p, "townId"));
         }},
        {"AddTownPerson", [](G&, const Json& p) {
             // Here the person's number becomes a segment, so person 3 gives "person_03"; the
             // mobile client sends it as a number.
             Design(std::string(B::EventAddTownPerson) + ":" + Text(p, "townId") + ":" + Padded("person_", Int(p, "personNumber"), 2));
         }},
        {"ProgressTown", [](G&, const Json& p) {
             Design(std::string(B::EventProgressTown) + ":" + Text(p, "townId") + ":" + Padded("building_", Int(p, "builtCount"), 2));
         }},
        {"CompleteTown", [](G&, const Json& p) {
             // Finishing the last town sends two events: the town's own, and then one without any
             // town id.
             Design(std::string(B::EventCompleteTown) + ":" + Text(p, "townId"));
             if (Flag(p, "isAllTownCompleted")) Design(B::EventCompletedAllTowns);
         }},
        {"BuySkin", [](G&, const Json& p) { Design(std::string(B::EventBuySkin) + ":" + Text(p, "skinId")); }},
        {"ProgressSkin", [](G&, const Json& p) { Design(std::string(B::EventProgressSkin) + ":" + G::GetCountKey(Int(p, "ownCount"))); }},
        {"ClaimSkin", [](G&, const Json& p) {
             Design(std::string(B::EventClaimSkin) + ":" + Text(p, "skinId") + ":" + G::GetIsOfferKey(Flag(p, "isOffer")));
         }},
        {"CollectDailyReward", [](G&, const Json& p) {
             Design(std::string(B::EventCollectDailyReward) + ":" + G::GetIsFinalDay(Flag(p, "isFinalDay")));
         }},
        {"DoubleDailyReward", [](G&, const Json& p) {
             Design(std::string(B::EventDoubleDailyReward) + ":" + G::GetIsFinalDay(Flag(p, "isFinalDay")));
         }},
        {"JoinRace", [](G&, const Json& p) {
             // The payment goes into the id by name, so joins by coins and by ads are counted
             // apart, while the milestone below counts the joins of all kinds together.
             Design(std::string(B::EventJoinRace) + ":" + PaymentName(Int(p, "paymentType")));
             GaMilestone(milestones::kRaceJoins, B::EventJoinRacesCountFormat, Int(p, "joinCount"));
         }},
        {"FinishRace", [](G&, const Json& p) {
             // The rank is part of the id and the duration is the value. RaceExpired has the same
             // shape, but its value is the number of levels.
             Design(std::string(B::EventFinishRace) + ":" + G::GetRankKey(Int(p, "rank")), Int(p, "duration"));
         }},
        {"RaceExpired", [](G&, const Json& p) {
             Design(std::string(B::EventRaceExpired) + ":" + G::GetRankKey(Int(p, "rank")), Int(p, "levelCount"));
         }},
        {"RefillEnergy", [](G&, const Json& p) {
             Design(std::string(B::EventRefillEnergy) + ":" + G::GetCountKey(Int(p, "startingEnergy")));
         }},
        {"UseEnergy", [](G&, const Json& p) {
             Design(std::string(B::EventUseEnergy) + ":" + Text(p, "mode") + ":" + Text(p, "usageType"));
         }},
        {"ProgressSnowmanPart", [](G&, const Json& p) {
             Design(std::string(B::EventProgressSnowmanPart) + ":" + G::GetCountKey(Int(p, "partCount")));
         }},
        {"ClaimXmasMilestone", [](G&, const Json& p) {
             Design(std::string(B::EventClaimXmasMilestone) + ":" + G::GetIndexKey(Int(p, "milestoneIndex")));
         }},
        {"CollectXmasCalendarGift", [](G&, const Json& p) { GaGift(p, "xmas"); }},
        {"ClaimCalendarMilestone", [](G&, const Json& p) {
             // The calendar event's key fills the placeholder in the name, so each calendar event
             // gets a design id of its own, followed by the milestone's index.
             Design(Format(B::EventClaimCalendarEventMilestone, Text(p, "key")) + ":" + G::GetIndexKey(Int(p, "milestoneIndex")));
         }},
        {"CollectCalendarEventGift", [](G&, const Json& p) { GaGift(p, Text(p, "key")); }},
        {"IAPPurchase", [](G&, const Json& p) { Design("iap_purchase:" + Text(p, "productId")); }},
        {"EnterShop", [](G&, const Json& p) { Design(std::string(B::EventEnterShop) + ":" + Text(p, "location")); }},
        {"InterstitialShow", [](G&, const Json& p) {
             // An interstitial sends the plain event each time and the counted one at milestones.
             // A rewarded video, two entries on, sends only the counted one.
             Design(B::EventWatchInt);
             GaMilestone(milestones::kInterstitials, B::EventWatchIntCountFormat, Int(p, "showCount"));
         }},
        {"RVShow", [](G&, const Json& p) { GaMilestone(milestones::kRewarded, B::EventWatchRVCountFormat, Int(p, "showCount")); }},
        {"UIInteraction", [](G&, const Json& p) {
             Design(std::string(B::EventUIInteraction) + ":" + Text(p, "uiName") + ":" + Text(p, "uiAction"));
         }},
        {"DebugError", [](G&, const Json& p) { Ga().AddErrorEvent("debug", Text(p, "errorMessage")); }},
        {"ReshuffleAdPerson", [](G&, const Json& p) { Design(std::string(B::EventReshufflePerson) + ":" + Text(p, "townId")); }},
    };
    return handlers;
}
}  // namespace

// The fixed ids are tried first, and their parameters are ignored. The rest go to the handler map,
// where an unknown name falls through without a log line or an error.
void GameAnalyticClient::Send(const AnalyticEvent& e) {
    for (const auto& [event, id] : kFixedDesignEvents)
        if (e.name == event) return Design(id);
    const auto& handlers = GameHandlers();
    if (auto it = handlers.find(e.name); it != handlers.end()) it->second(*this, e.params);
}

// ---- Mobile analytics ----------------------------------------------------------------------------------

std::string MobileAnalyticClient::GetLevelParamValue(const std::string& prefix, int levelNum) {
    // No zero padding here: prefix "main" and level 7 give "main_7", where the game client writes
    // "level_007".
    return prefix + "_" + std::to_string(levelNum);
}
std::string MobileAnalyticClient::GetLevelStageParamValue(int sublevelNum) { return "sublevel_" + std::to_string(sublevelNum); }

// Lists what an item bundle holds, one parameter per kind. With 50 coins and 2 tips, the result is
// prefix + "coin" = 50 and prefix + "tip" = 2. An empty bundle gives an empty list, and Revive
// relies on that to tell that nothing was paid.
MobileParameters MobileAnalyticClient::GetGameItemParams(const GameItem& item, const std::string& prefix) {
    MobileParameters out;
    // Zero and negative counts are left out rather than sent as 0.
    auto count = [&](const std::string& word, int32_t n) {
        if (n > 0) out.push_back({prefix + word, int64_t{n}});
    };
    count("coin", item.HardCurrency());
    count("hammer", item.TownCurrency());
    // The event currency's word comes from a call, unlike the fixed words around it, so the
    // parameter's name follows whatever GameItem reports at that moment.
    count(GameItem::EventCurrencyName(), item.EventCurrency());
    count("tip", item.SolveCurrency());
    count("eraser", item.EraserCurrency());
    count("freeze", item.FreezeCurrency());
    // Each skin is a parameter of its own with the value 1, its id being part of the name; BuySkin
    // and ClaimSkin below build the same form by hand.
    for (const auto& skin : item.SkinIds()) out.push_back({prefix + "skin_" + skin, int64_t{1}});
    if (item.NoAds()) out.push_back({prefix + "no_ads", int64_t{1}});
    count("temp_no_ads", item.TempNoAds());
    return out;
}

// An unlocked challenge is reported like an item of a reward: with the reward prefix, level 4
// gives that prefix followed by "challenge_4", value 1.
MobileParameter MobileAnalyticClient::GetChallengeParamValue(int levelNum, const std::string& prefix) {
    return {prefix + "challenge_" + std::to_string(levelNum), int64_t{1}};
}

// Appends in order and keeps both entries when a name occurs in both lists; such a clash is
// settled later, in SendEvent.
MobileParameters MobileAnalyticClient::MergeArrays(const MobileParameters& first, const MobileParameters& second) {
    MobileParameters out = first;
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

void MobileAnalyticClient::SendEvent(const std::string& eventName, const MobileParameters& parameters) {
    // Starting from an empty object means an event without parameters sends {} and not null.
    Json sent = Json::object();
    // Each value keeps its own type in the JSON, whole number, decimal or text. If two parameters
    // share a name, the later one overwrites the earlier.
    for (const auto& p : parameters) std::visit([&](const auto& v) { sent[p.name] = v; }, p.value);
    sdk::analytics::MobileAnalyticsSdk::Current().LogEvent(eventName, sent);
    // The logged count is the length of the list, which is larger than what was sent if a name
    // occurred twice.
    if (_isDebug)
        engine::Log::Info("Mobile Analytic: Send event " + eventName + " with param count " + std::to_string(parameters.size()));
}

namespace {
using M = MobileAnalyticClient;
using Sdk = sdk::analytics::MobileAnalyticsSdk;
using P = MobileParameters;

MobileParameter I(const char* name, int64_t v) { return {name, v}; }
MobileParameter T(const char* name, std::string v) { return {name, std::move(v)}; }
// The prefix tells the kinds of level apart within one parameter: "main_7", "challenge_7" and
// "daily_challenge_7" are three different values.
MobileParameter Level(const std::string& prefix, const Json& p) { return T(Sdk::kParamLevel, M::GetLevelParamValue(prefix, Int(p, "levelNum"))); }
MobileParameter Stage(const Json& p) { return T(B::ParameterLevelStage, M::GetLevelStageParamValue(Int(p, "sublevelNum"))); }
MobileParameter Attempt(const Json& p) { return I(B::ParamAttemptCount, Int(p, "attemptNum")); }
MobileParameter ScoreParam(const Json& p) { return I(Sdk::kParamScore, Score(p)); }
// Flags go out as the numbers 1 and 0, and an absent flag is sent as 0 instead of being left out.
MobileParameter BoolParam(const char* name, const Json& p, const char* key) { return I(name, Flag(p, key) ? 1 : 0); }
// Most events keep the bundle under "itemReward"; the calendar gifts use "reward", hence the key
// argument.
P Reward(const Json& p, const char* key = "itemReward") { return M::GetGameItemParams(Bag(p, key), M::PrefixItemReward); }
// An absent price and a price of zero look the same to the callers: both add no parameters.
P Cost(const Json& p) { return M::GetGameItemParams(Bag(p, "itemCost"), M::PrefixItemCost); }
P Join(P first, const P& second) { return M::MergeArrays(first, second); }

// The companion of what a rewarded video paid for.
void RvCollect(M& c, const std::string& placement, const P& before = {}, const P& after = {}) {
    // The placement always goes out; a caller can put the context, such as a town id, before it
    // and the reward after it. The order matters only if names repeat.
    c.SendEvent(B::EventRVCollect, Join(Join(before, {T(B::ParamAdPlacement, placement)}), after));
}
void Milestone(M& c, const milestones::Milestones& counts, const char* format, int count) {
    // The count is already in the event's name, so no parameters go with it.
    if (counts.Has(count)) c.SendEvent(Format(format, count), {});
}
// A revive's event, and when nothing was paid (the video paid) its companion.
void Revive(M& c, const std::string& event, MobileParameter level, const Json& p) {
    // Worked case: with a cost of 100 coins, one event goes out carrying that cost. With no cost,
    // the same event goes out bare, followed by the companion whose placement is the event's own
    // name.
    const P cost = Cost(p);
    c.SendEvent(event, Join({level}, cost));
    if (cost.empty()) RvCollect(c, event);
}
// A reward a video doubled: the event with the reward, and the companion with it again.
void Doubled(M& c, const std::string& event, P params, const Json& p, const char* key = "itemReward") {
    // Read once and used twice, so that the event and its companion report exactly the same items.
    const P reward = Reward(p, key);
    c.SendEvent(event, Join(std::move(params), reward));
    RvCollect(c, event, {}, reward);
}
// The mode doubles as the level's prefix, so level 3 in mode "story" gives "story_3".
void PowerUpUse(M& c, const char* event, const Json& p) {
    // A challenge level has no power-up events of its own: nothing goes out rather than an event without a name.
    if (auto names = PowerUp(Text(p, "mode"), PowerUpItem(event)))
        c.SendEvent(names->use, Join({Level(Text(p, "mode"), p)}, Cost(p)));
}
void PowerUpGet(M& c, const char* event, const Json& p) {
    // The item's word is used twice, for the event names and for the reward parameter, and it
    // matches the words GetGameItemParams uses for the same items.
    const char* item = PowerUpItem(event);
    if (auto names = PowerUp(Text(p, "mode"), item)) {
        // One item is reported for each get event, whatever the event's parameters say about
        // amounts.
        const P got = {{std::string(M::PrefixItemReward) + item, int64_t{1}}};
        c.SendEvent(names->get, Join({Level(Text(p, "mode"), p)}, got));
        // In mode "story" with a tip, the event is "get_story_tip" while the companion's placement
        // is "get_tip_story". The two spellings are different strings and must not be swapped.
        RvCollect(c, names->placement, {}, got);
    }
}
// Covers all ad types: the SDK's event name is shared between them, and the ad type parameter
// tells a banner from a video.
void Ad(M& c, const char* event, const char* type, const Json& p, bool placement) {
    P params = {T(B::ParamAdType, type)};
    if (placement) params.push_back(T(B::ParamAdPlacement, Text(p, "placement")));
    c.SendEvent(event, params);
}
void Gift(M& c, const Json& p, const std::string& key) {
    // No companion follows, even when an ad paid for the gift; the payment shows only in the
    // event's name.
    c.SendEvent(GiftEvent(Int(p, "paymentType"), Flag(p, "isRewardDoubled"), key), Reward(p, "reward"));
}

// The advertisement life-cycle events: the event, its SDK name, the ad type, and whether the placement goes too.
struct AdEvent {
    // The game's name for the event, compared with the incoming name in Send.
    const char* event;
    const char* name;
    const char* adType;
    // False for the load events, whose entries report no placement; true for those about showing,
    // ending or clicking.
    bool placement;
};
// Send searches this table before the handlers. InterstitialShow and RVShow are left to the
// handlers because they also count milestones; a row for either here would stop those from being
// sent.
const AdEvent kAdEvents[] = {
    {"BannerLoad", B::EventAdLoad, "banner", false},
    {"BannerLoadFail", B::EventAdLoadFail, "banner", false},
    {"BannerShow", B::EventAdShow, "banner", true},
    {"BannerShowFail", B::EventAdShowFail, "banner", true},
    {"InterstitialLoad", B::EventAdLoad, "interstitial", false},
    {"InterstitialLoadFail", B::EventAdLoadFail, "interstitial", false},
    {"InterstitialShowFail", B::EventAdShowFail, "interstitial", true},
    {"InterstitialEnd", B::EventAdEnd, "interstitial", true},
    {"InterstitialClick", B::EventAdClick, "interstitial", true},
    {"IntOpenLoad", B::EventAdLoad, "app_open", false},
    {"IntOpenLoadFail", B::EventAdLoadFail, "app_open", false},
    {"IntOpenShow", B::EventAdShow, "app_open", true},
    {"IntOpenShowFail", B::EventAdShowFail, "app_open", true},
    {"IntOpenEnd", B::EventAdEnd, "app_open", true},
    {"IntOpenClick", B::EventAdClick, "app_open", true},
    {"RVLoad", B::EventAdLoad, "rewarded_video", false},
    {"RVLoadFail", B::EventAdLoadFail, "rewarded_video", false},
    {"RVShowFail", B::EventAdShowFail, "rewarded_video", true},
    {"RVEnd", B::EventAdEnd, "rewarded_video", true},
    {"RVClick", B::EventAdClick, "rewarded_video", true},
};

// Built once on first use, with the same demands as the game client's map: keys that outlive it
// and lambdas without captures. The two maps do not cover the same events: TownStart,
// BuySnowmanPart and TrackAdRevenue are handled only here, and DebugError only there. A new event
// therefore needs an entry for each client that should report it.
const Handlers<M>& MobileHandlers() {
    static const Handlers<M> handlers = {
        {"LevelStart", [](M& c, const Json& p) {
             // The start of every kind of level uses the SDK's own event name; the level value and
             // the level name tell the kinds apart.
             c.SendEvent(Sdk::kEventLevelStart, {Level("main", p), T(Sdk::kParamLevelName, Text(p, "levelMainType"))});
         }},
        {"LevelStep", [](M& c, const Json& p) {
             c.SendEvent(B::EventCompleteSublevel,
                         {Level("main", p), T(Sdk::kParamLevelName, Text(p, "levelMainType")), Stage(p), ScoreParam(p)});
         }},
        {"LevelComplete", [](M& c, const Json& p) {
             // The reward's parameters follow the fixed ones, and their number varies: a level
             // without a reward adds none.
             c.SendEvent(B::EventLevelComplete,
                         Join({Level("main", p), T(Sdk::kParamLevelName, Text(p, "levelMainType")), ScoreParam(p)}, Reward(p)));
             Milestone(c, milestones::kLevels, B::EventLevelCompleteCountFormat, Int(p, "levelNum"));
         }},
        {"LevelFail", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelFail,
                         {Level("main", p), T(Sdk::kParamLevelName, Text(p, "levelMainType")), Stage(p), ScoreParam(p)});
         }},
        {"UseRevive", [](M& c, const Json& p) { Revive(c, B::EventRevive, Level("main", p), p); }},
        {"DeclineRevive", [](M& c, const Json& p) { c.SendEvent(B::EventDeclineRevive, {Level("main", p)}); }},
        {"UseDoubleLevelReward", [](M& c, const Json& p) { Doubled(c, B::EventDoubleLevelReward, {Level("main", p)}, p); }},
        {"ChallengeUnlock", [](M& c, const Json& p) {
             // The challenge itself counts as the thing received, next to what was paid for it.
             c.SendEvent(B::EventUnlockChallenge,
                         Join({Level("challenge", p), M::GetChallengeParamValue(Int(p, "levelNum"), M::PrefixItemReward)}, Cost(p)));
         }},
        {"ChallengeRetry", [](M& c, const Json& p) {
             // A retry is always reported as paid by a video; unlike in Revive, no cost is looked
             // at.
             c.SendEvent(B::EventRetryChallenge, {Level("challenge", p)});
             RvCollect(c, B::EventRetryChallenge);
         }},
        {"ChallengeStart", [](M& c, const Json& p) {
             c.SendEvent(Sdk::kEventLevelStart, {Level("challenge", p), T(Sdk::kParamLevelName, "challenge"), Attempt(p)});
         }},
        {"ChallengeStep", [](M& c, const Json& p) {
             c.SendEvent(B::EventCompleteChallengeSublevel,
                         {Level("challenge", p), T(Sdk::kParamLevelName, "challenge"), Stage(p), Attempt(p), ScoreParam(p)});
         }},
        {"ChallengeComplete", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelComplete, Join({Level("challenge", p), T(Sdk::kParamLevelName, "challenge"), Attempt(p),
                                                      BoolParam(B::ParamIsExtend, p, "isExtend"), ScoreParam(p)},
                                                     Reward(p)));
             Milestone(c, milestones::kChallenges, B::EventChallengeCompleteCountFormat, Int(p, "levelNum"));
         }},
        {"ChallengeFail", [](M& c, const Json& p) {
             // A failure carries everything at once, as separate parameters, where the game client
             // has to join the two flags into one text.
             c.SendEvent(B::EventLevelFail, {Level("challenge", p), T(Sdk::kParamLevelName, "challenge"), Stage(p), Attempt(p),
                                             BoolParam(B::ParamIsExtend, p, "isExtend"), BoolParam(B::ParamIsQuit, p, "isQuit"),
                                             ScoreParam(p)});
         }},
        {"UseDoubleChallengeReward", [](M& c, const Json& p) {
             Doubled(c, B::EventDoubleChallengeReward, {Level("challenge", p)}, p);
         }},
        {"UseExtendChallengeTime", [](M& c, const Json& p) {
             c.SendEvent(B::EventExtendChallengeTime, {Level("challenge", p)});
             RvCollect(c, B::EventExtendChallengeTime);
         }},
        {"UseReviveChallenge", [](M& c, const Json& p) { Revive(c, B::EventReviveChallenge, Level("challenge", p), p); }},
        {"DeclineChallengeRevive", [](M& c, const Json& p) { c.SendEvent(B::EventDeclineChallengeRevive, {Level("challenge", p)}); }},
        {"DailyChallengePlayPrev", [](M& c, const Json&) {
             // The parameters are not read: neither this event nor its companion says which day
             // was played.
             c.SendEvent(B::EventDailyChallengePlayPrev, {});
             RvCollect(c, B::EventDailyChallengePlayPrev);
         }},
        {"DailyChallengeProgress", [](M& c, const Json& p) {
             c.SendEvent(B::EventDailyChallengeProgress, {I(B::ParamCount, Int(p, "totalCount"))});
             // The plain event goes out for every count, and the milestone event in addition when
             // the total is a listed one. The game client sends no milestone for this event.
             Milestone(c, milestones::kDailyWins, B::EventUnlockDailyChallengesFormat, Int(p, "totalCount"));
         }},
        {"DailyChallengeStart", [](M& c, const Json& p) {
             c.SendEvent(Sdk::kEventLevelStart, {Level("daily_challenge", p), T(Sdk::kParamLevelName, "daily_challenge"), Attempt(p)});
         }},
        {"DailyChallengeComplete", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelComplete,
                         Join({Level("daily_challenge", p), T(Sdk::kParamLevelName, "daily_challenge"), Attempt(p), ScoreParam(p)},
                              Reward(p)));
         }},
        {"DailyChallengeFail", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelFail, {Level("daily_challenge", p), T(Sdk::kParamLevelName, "daily_challenge"), Attempt(p),
                                             BoolParam(B::ParamIsQuit, p, "isQuit"), ScoreParam(p)});
         }},
        {"UseDoubleDailyChallengeReward", [](M& c, const Json& p) {
             Doubled(c, B::EventDoubleDailyChallengeReward, {Level("daily_challenge", p)}, p);
         }},
        {"UseDailyChallengeRevive", [](M& c, const Json& p) {
             Revive(c, B::EventUseDailyChallengeRevive, Level("daily_challenge", p), p);
         }},
        {"DeclineDailyChallengeRevive", [](M& c, const Json& p) {
             c.SendEvent(B::EventDeclineDailyChallengeRevive, {Level("daily_challenge", p)});
         }},
        {"ClaimDailyChallengeChest", [](M& c, const Json& p) {
             // The month and year are one text parameter, while the chest's index stays a number.
             c.SendEvent(B::EventClaimDailyChallengeChest,
                         Join({I(Sdk::kParamIndex, Int(p, "chestIndex")),
                               T(B::ParamMonthYear, GameAnalyticClient::GetMonthYearKey(Int(p, "chestMonth"), Int(p, "chestYear")))},
                              Reward(p)));
         }},
        {"StoryUnlock", [](M& c, const Json& p) {
             // Kept in a variable because the companion below uses the same name as its placement.
             const char* event = IsGraph(p) ? B::EventUnlockStoryGraph : B::EventUnlockStory;
             c.SendEvent(event, {Level(StoryPrefix(p), p), BoolParam(B::ParamIsOffer, p, "isOffer")});
             RvCollect(c, event);
         }},
        {"StoryUnlockProgress", [](M& c, const Json& p) {
             // The same split as in the game client: None counts towards the milestones, and real
             // modes send their count every time, here as a parameter instead of an id segment.
             for (const auto& entry : json::GetArray(p, "modeUnlockCountList")) {
                 const int mode = Int(entry, "storyMode"), count = Int(entry, "count");
                 if (mode == static_cast<int>(StoryMode::None)) Milestone(c, milestones::kUnlockedStories, B::EventUnlockStoriesFormat, count);
                 else
                     c.SendEvent(mode == static_cast<int>(StoryMode::Graph) ? B::EventProgressUnlockStoryGraph : B::EventProgressUnlockStory,
                                 {I(B::ParamCount, count)});
             }
         }},
        {"StoryStart", [](M& c, const Json& p) {
             // The prefix gives both the level value and the level name, for example
             // "story_graph_2" and "story_graph".
             c.SendEvent(Sdk::kEventLevelStart, {Level(StoryPrefix(p), p), T(Sdk::kParamLevelName, StoryPrefix(p)), Attempt(p)});
         }},
        {"StoryStep", [](M& c, const Json& p) {
             c.SendEvent(IsGraph(p) ? B::EventCompleteStoryGraphSublevel : B::EventCompleteStorySublevel,
                         {Level(StoryPrefix(p), p), T(Sdk::kParamLevelName, StoryPrefix(p)), Stage(p), Attempt(p), ScoreParam(p)});
         }},
        {"StoryComplete", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelComplete,
                         Join({Level(StoryPrefix(p), p), T(Sdk::kParamLevelName, StoryPrefix(p)), Attempt(p), ScoreParam(p)}, Reward(p)));
         }},
        {"StoryFail", [](M& c, const Json& p) {
             c.SendEvent(B::EventLevelFail, {Level(StoryPrefix(p), p), T(Sdk::kParamLevelName, StoryPrefix(p)), Stage(p), Attempt(p),
                                             BoolParam(B::ParamIsQuit, p, "isQuit"), ScoreParam(p)});
         }},
        {"UseStoryRevive", [](M& c, const Json& p) {
             // Whether a companion follows depends on the cost, as in the other revives, and its
             // placement differs between the two story kinds.
             Revive(c, IsGraph(p) ? B::EventReviveStoryGraph : B::EventReviveStory, Level(StoryPrefix(p), p), p);
         }},
        {"DeclineStoryRevive", [](M& c, const Json& p) {
             c.SendEvent(IsGraph(p) ? B::EventDeclineStoryGraphRevive : B::EventDeclineStoryRevive, {Level(StoryPrefix(p), p)});
         }},
        {"UseDoubleStoryReward", [](M& c, const Json& p) {
             Doubled(c, IsGraph(p) ? B::EventDoubleStoryGraphReward : B::EventDoubleStoryReward, {Level(StoryPrefix(p), p)}, p);
         }},
        {"UseSolve", [](M& c, const Json& p) { PowerUpUse(c, "UseSolve", p); }},
        {"GetSolve", [](M& c, const Json& p) { PowerUpGet(c, "GetSolve", p); }},
        {"UseEraser", [](M& c, const Json& p) { PowerUpUse(c, "UseEraser", p); }},
        {"GetEraser", [](M& c, const Json& p) { PowerUpGet(c, "GetEraser", p); }},
        {"UseFreeze", [](M& c, const Json& p) { PowerUpUse(c, "UseFreeze", p); }},
        {"GetFreeze", [](M& c, const Json& p) { PowerUpGet(c, "GetFreeze", p); }},
        {"ClaimChallengeStarReward", [](M& c, const Json& p) {
             c.SendEvent(B::EventClaimChallengeStarReward, Join({T(B::ParamMilestoneId, Text(p, "milestoneId"))}, Reward(p)));
         }},
        {"TownStart", [](M& c, const Json& p) { c.SendEvent(B::EventStartTown, {T(B::ParamTownId, Text(p, "townId"))}); }},
        {"BuildBuilding", [](M& c, const Json& p) {
             c.SendEvent(B::EventBuildBuilding,
                         Join({T(B::ParamTownId, Text(p, "townId")), T(B::ParamBuildingId, Text(p, "buildingId"))}, Reward(p)));
         }},
        {"ReshuffleTownPersonChoices", [](M& c, const Json& p) {
             // The cost is added only if there is one, so a free reshuffle carries just the town.
             c.SendEvent(B::EventReshuffleTownPersonChoices, Join({T(B::ParamTownId, Text(p, "townId"))}, Cost(p)));
         }},
        {"PickAdTownPerson", [](M& c, const Json& p) {
             c.SendEvent(B::EventPickAdTownPerson, {T(B::ParamTownId, Text(p, "townId"))});
             // The town goes on the companion too, placed ahead of the placement.
             RvCollect(c, B::EventPickAdTownPerson, {T(B::ParamTownId, Text(p, "townId"))});
         }},
        {"PickBuildingModel", [](M& c, const Json& p) {
             // For an exclusive model the event itself is bare and the town goes on the companion;
             // for an ordinary one there is no companion, so the town goes on the event.
             if (Flag(json::GetObject(p, "model"), "isExclusive")) {
                 c.SendEvent(B::EventPickAdBuilding, {});
                 RvCollect(c, B::EventPickAdBuilding, {T(B::ParamTownId, Text(p, "townId"))});
             } else {
                 c.SendEvent(B::EventPickBuilding, {T(B::ParamTownId, Text(p, "townId"))});
             }
         }},
        {"AddTownPerson", [](M& c, const Json& p) {
             c.SendEvent(B::EventAddTownPerson,
                         Join({T(B::ParamTownId, Text(p, "townId")), I(B::ParamCount, Int(p, "personNumber"))}, Cost(p)));
         }},
        {"ProgressTown", [](M& c, const Json& p) {
             // The tutorial flag is reported only by this client; the game client's id has just
             // the town and the count.
             c.SendEvent(B::EventProgressTown, {T(B::ParamTownId, Text(p, "townId")), I(B::ParamCount, Int(p, "builtCount")),
                                                BoolParam(B::ParamIsTutorial, p, "isTutorial")});
         }},
        {"CompleteTown", [](M& c, const Json& p) {
             c.SendEvent(B::EventCompleteTown,
                         Join({T(B::ParamTownId, Text(p, "townId")), I(B::ParamCount, Int(p, "builtCount"))}, Reward(p)));
             // Sent after the town's own event and without parameters, as it concerns all towns.
             if (Flag(p, "isAllTownCompleted")) c.SendEvent(B::EventCompletedAllTowns, {});
         }},
        {"BuySkin", [](M& c, const Json& p) {
             // The skin is what was received and the cost what was given, so both sides of the
             // purchase are in one event.
             c.SendEvent(B::EventBuySkin, Join({{std::string(M::PrefixItemReward) + "skin_" + Text(p, "skinId"), int64_t{1}}}, Cost(p)));
         }},
        {"ProgressSkin", [](M& c, const Json& p) { c.SendEvent(B::EventProgressSkin, {I(B::ParamCount, Int(p, "ownCount"))}); }},
        {"ClaimSkin", [](M& c, const Json& p) {
             // Built once for the event and its companion. The companion is sent whether or not
             // the skin came from an offer.
             const P skin = {{std::string(M::PrefixItemReward) + "skin_" + Text(p, "skinId"), int64_t{1}}};
             c.SendEvent(B::EventClaimSkin, Join({BoolParam(B::ParamIsOffer, p, "isOffer")}, skin));
             RvCollect(c, B::EventClaimSkin, {}, skin);
         }},
        {"CollectDailyReward", [](M& c, const Json& p) {
             c.SendEvent(B::EventCollectDailyReward, Join({BoolParam(B::ParamIsFinalDay, p, "isFinalDay")}, Reward(p)));
         }},
        {"DoubleDailyReward", [](M& c, const Json& p) {
             Doubled(c, B::EventDoubleDailyReward, {BoolParam(B::ParamIsFinalDay, p, "isFinalDay")}, p);
         }},
        {"JoinRace", [](M& c, const Json& p) {
             const int payment = Int(p, "paymentType");
             P params;
             // A price is reported only for coins. Other payments, ads included, send the event
             // without cost parameters.
             if (payment == static_cast<int>(PaymentType::HardCurrency)) {
                 // The number is wrapped in a bundle so that its name is made by the same code as
                 // every other cost; a cost of 0 therefore adds no parameter.
                 GameItem coins;
                 coins.SetHardCurrency(Int(p, "cost"));
                 params = M::GetGameItemParams(coins, M::PrefixItemCost);
             }
             c.SendEvent(B::EventJoinRace, params);
             // Only a join paid by an ad has a companion, and the milestone is checked after it
             // for every kind of payment.
             if (payment == static_cast<int>(PaymentType::Ads)) RvCollect(c, B::EventJoinRace);
             Milestone(c, milestones::kRaceJoins, B::EventJoinRacesCountFormat, Int(p, "joinCount"));
         }},
        {"FinishRace", [](M& c, const Json& p) {
             // Rank and duration are separate number parameters here, and the prize is added,
             // which the game client does not report.
             c.SendEvent(B::EventFinishRace, Join({I(B::ParamRank, Int(p, "rank")), I(B::ParamDuration, Int(p, "duration"))}, Reward(p)));
         }},
        {"RaceExpired", [](M& c, const Json& p) {
             c.SendEvent(B::EventRaceExpired, Join({I(B::ParamRank, Int(p, "rank")), I(B::ParamCount, Int(p, "levelCount"))}, Reward(p)));
         }},
        {"SkipRaceCooldown", [](M& c, const Json&) {
             c.SendEvent(B::EventSkipRaceCooldown, {});
             RvCollect(c, B::EventSkipRaceCooldown);
         }},
        {"RefillEnergy", [](M& c, const Json& p) {
             c.SendEvent(B::EventRefillEnergy, Join({I(B::ParamCount, Int(p, "startingEnergy"))}, Cost(p)));
         }},
        {"UseEnergy", [](M& c, const Json& p) {
             // This parameter's name is a literal in place, unlike the mode's, so a change has to
             // be made here.
             c.SendEvent(B::EventUseEnergy, {T(B::ParamMode, Text(p, "mode")), T("usage", Text(p, "usageType"))});
         }},
        {"BuySnowmanPart", [](M& c, const Json& p) { c.SendEvent(B::EventBuySnowmanPart, Cost(p)); }},
        {"ProgressSnowmanPart", [](M& c, const Json& p) {
             c.SendEvent(B::EventProgressSnowmanPart, {I(B::ParamCount, Int(p, "partCount"))});
         }},
        {"ClaimXmasMilestone", [](M& c, const Json& p) {
             c.SendEvent(B::EventClaimXmasMilestone, Join({I(Sdk::kParamIndex, Int(p, "milestoneIndex"))}, Reward(p)));
         }},
        {"CollectXmasCalendarGift", [](M& c, const Json& p) { Gift(c, p, "xmas"); }},
        {"ClaimCalendarMilestone", [](M& c, const Json& p) {
             // The key is part of the event's name, so an event arriving without one yields a name
             // with nothing in the placeholder's spot, unless the text helper supplies a value.
             c.SendEvent(Format(B::EventClaimCalendarEventMilestone, Text(p, "key")),
                         Join({I(Sdk::kParamIndex, Int(p, "milestoneIndex"))}, Reward(p)));
         }},
        {"CollectCalendarEventGift", [](M& c, const Json& p) { Gift(c, p, Text(p, "key")); }},
        {"IAPPurchase", [](M& c, const Json& p) {
             // Uses the SDK's purchase event. The price goes through Price, so 1.99 is sent as
             // 1.99, and the items received are added after the purchase details.
             c.SendEvent(Sdk::kEventPurchase,
                         Join({T(B::ParamName, Text(p, "purchaseName")), T(Sdk::kParamLocation, Text(p, "purchaseLocation")),
                               T(B::ParamProductId, Text(p, "productId")), T(Sdk::kParamCurrency, Text(p, "itemCurrency")),
                               {Sdk::kParamPrice, Price(p, "itemPrice")},
                               T(Sdk::kParamTransactionId, Text(p, "transactionId"))},
                              Reward(p)));
         }},
        {"IAPFail", [](M& c, const Json& p) {
             // A failed purchase has no price, transaction or reward to report, only what was
             // tried and where.
             c.SendEvent(B::EventIAPFail, {T(B::ParamName, Text(p, "purchaseName")), T(Sdk::kParamLocation, Text(p, "purchaseLocation")),
                                           T(B::ParamProductId, Text(p, "productId"))});
         }},
        {"ClaimShopHardCurrency", [](M& c, const Json& p) {
             const P reward = Reward(p);
             c.SendEvent(B::EventClaimShopHardCurrency, reward);
             // The placement is a fixed word and not the event's name, as it is in most other
             // companions.
             RvCollect(c, "shop_coin", {}, reward);
         }},
        {"EnterShop", [](M& c, const Json& p) { c.SendEvent(B::EventEnterShop, {T(B::ParamLocation, Text(p, "location"))}); }},
        {"InterstitialShow", [](M& c, const Json& p) {
             // Up to three events for one interstitial: the general ad event with its placement,
             // the plain watch event, and the counted one if the count is a milestone.
             Ad(c, B::EventAdShow, "interstitial", p, true);
             c.SendEvent(B::EventWatchInt, {});
             Milestone(c, milestones::kInterstitials, B::EventWatchIntCountFormat, Int(p, "showCount"));
         }},
        {"RVShow", [](M& c, const Json& p) {
             // A rewarded video has no plain watch event; what the video paid for is reported by
             // the companion events.
             Ad(c, B::EventAdShow, "rewarded_video", p, true);
             Milestone(c, milestones::kRewarded, B::EventWatchRVCountFormat, Int(p, "showCount"));
         }},
        {"TrackAdRevenue", [](M& c, const Json& p) {
             // The details sit in the nested adInfo object. The revenue is passed on as a full
             // double, not shortened through Price, since the amount for one impression can be a
             // tiny fraction; the platform and the currency are fixed texts.
             const Json& info = json::GetObject(p, "adInfo");
             c.SendEvent(Sdk::kEventAdImpression,
                         {T(Sdk::kParamAdPlatform, "mediation"), T(Sdk::kParamAdSource, Text(info, "networkName")),
                          T(Sdk::kParamAdUnitName, Text(info, "adUnitIdentifier")), T(Sdk::kParamAdFormat, Text(info, "adFormat")),
                          {Sdk::kParamValue, json::GetDouble(info, "revenue")}, T(Sdk::kParamCurrency, "USD")});
         }},
        {"UIInteraction", [](M& c, const Json& p) {
             c.SendEvent(B::EventUIInteraction, {T(B::ParamName, Text(p, "uiName")), T(B::ParamAction, Text(p, "uiAction"))});
         }},
        {"ReshuffleAdPerson", [](M& c, const Json& p) {
             c.SendEvent(B::EventReshufflePerson, {T(B::ParamTownId, Text(p, "townId"))});
             // The placement is spelled out here and differs from the event's name, so renaming
             // the event leaves it as it is.
             RvCollect(c, "reshuffle_ad_town_person", {T(B::ParamTownId, Text(p, "townId"))});
         }},
    };
    return handlers;
}
}  // namespace

// The ad table comes first and settles the event if a row matches; all other names go to the
// handlers. Nothing is sent for a name in neither, and only SendEvent reaches the SDK from here.
void MobileAnalyticClient::Send(const AnalyticEvent& e) {
    for (const auto& ad : kAdEvents)
        if (e.name == ad.event) return Ad(*this, ad.name, ad.adType, e.params, ad.placement);
    const auto& handlers = MobileHandlers();
    if (auto it = handlers.find(e.name); it != handlers.end()) it->second(*this, e.params);
}

}  // namespace kinloom
