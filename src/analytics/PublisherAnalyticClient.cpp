/*
 * Turns each game event into calls on the publisher SDK, reading the event's arguments by name
 * from its JSON. Send is the way in: a table keyed by event name picks the handler, names outside
 * the table go to Mission when they belong to a challenge, daily challenge or story, and the rest
 * go to Other. Handlers read arguments through Event, build names and mission data with the static
 * helpers, and send through Out, often by way of Economy or Video. The state they share is the
 * attempt map, so the order of level events matters: a start counts up, later events read the
 * count, and a completion removes it. Event names that no handler matches send nothing.
 */
#include "analytics/PublisherAnalyticClient.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "sdk/analytics/AnalyticsSdks.h"

namespace kinloom {
using engine::Json;
using sdk::analytics::Product;
using sdk::analytics::Reward;
using Sdk = sdk::analytics::PublisherAnalyticsSdk;
using Play = AnalyticEvent::Play;
using Stage = AnalyticEvent::Stage;

namespace {

// The current SDK is asked for on every call and not kept, so a handler holds no reference to an
// instance from an earlier event.
Sdk& Out() { return Sdk::Current(); }

// The width is a minimum, so longer numbers are not cut: 7 at width 2 gives "07", while 123 at
// width 2 stays "123".
std::string Padded(int n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

// "{0}" of a format filled with the value.
std::string Format(std::string_view format, const std::string& value) {
    // Only the first "{0}" is replaced, and a format without one comes back unchanged. With the
    // value "spring", "open_prev_{0}_calendar" becomes "open_prev_spring_calendar".
    std::string out(format);
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

// Every economy event of this client: no product or transaction id, and a receipt nobody validated.
void Economy(const std::string& name, const Product& spent, const Product& received, const std::string& location,
             const Json& data = {}) {
    Out().EconomyEvent(name, spent, received, location, {}, {}, data, Sdk::kReceiptNotValidated);
}

// The placement is sent twice, as the video's own placement and as the name inside the Reward.
// Callers that need a different reward name, or none, call RewardedVideoCollect directly.
void Video(const std::string& placement, const Product& product, std::optional<int> level, const Json& data) {
    Out().RewardedVideoCollect(placement, Reward{product, placement}, level, data);
}

// The data is taken by value, so the caller's object keeps its content and can still be sent
// without the extra key. A key that is already there is overwritten.
Json With(Json data, const char* key, Json value) {
    data[key] = std::move(value);
    return data;
}

// A product with a single entry of quantity 1, for things that are not held in a GameItem, such as
// an unlocked challenge or story.
Product One(std::string name, const char* type) {
    Product p;
    p.items.push_back({std::move(name), type, 1});
    return p;
}

}  // namespace

// One event's arguments, read by name.
struct PublisherAnalyticClient::Event {
    // A reference, not a copy: an Event is valid only while the AnalyticEvent given to Send lives,
    // so handlers must not store it or capture it for later.
    const AnalyticEvent& e;

    const std::string& Name() const { return e.name; }
    int Int(const char* key) const { return engine::json::GetInt(e.params, key); }
    bool Flag(const char* key) const { return engine::json::GetBool(e.params, key); }
    std::string Text(const char* key) const { return engine::json::GetString(e.params, key); }
    int N() const { return Int("levelNum"); }
    std::string Id() const { return std::to_string(N()); }
    // A missing or null score gives nullopt, which keeps "no score" apart from a real score of 0.
    // Callers whose SDK call takes a plain number turn it into 0 themselves.
    std::optional<int> Score() const {
        auto it = e.params.find("score");
        if (it == e.params.end() || it->is_null()) return std::nullopt;
        return engine::json::TryInt(*it);
    }
    // A key that is not in the arguments gives a default GameItem, so handlers can ask for a cost
    // or reward without checking first that the event has one.
    GameItem Bag(const char* key) const {
        auto it = e.params.find(key);
        return it == e.params.end() ? GameItem() : GameItem(*it);
    }
    Product Of(const char* key) const { return GameItemExtension::ToAnalyticsProduct(Bag(key)); }
    // The mission type of a play: "challenge", "daily_challenge", "story" or "story_graph".
    std::string PlayType() const {
        // The default branch also serves events with no play set, which is how StoryUnlock in
        // Other gets its type from the storyMode argument alone.
        switch (e.play) {
        case Play::Challenge: return "challenge";
        case Play::DailyChallenge: return "daily_challenge";
        default: return Int("storyMode") == static_cast<int>(StoryMode::Graph) ? "story_graph" : "story";
        }
    }
};

std::string PublisherAnalyticClient::GetLevelCollection1(const std::string& prefix, int levelNum) {
    return prefix + "_" + Padded(levelNum, 2);
}

std::string PublisherAnalyticClient::GetLevelCollection2(const std::string& prefix, int levelNum, int sublevelNum) {
    return GetLevelCollection1(prefix, levelNum) + "_" + Padded(sublevelNum, 2);
}

// Empty texts leave their key out instead of writing an empty value. The attempt is tested for
// presence, not for its value, so an attempt of 0 is still written. For town 3 the result holds
// is_tutorial false, mission_type "town", mission_name "town_03" and mission_id "3", with no
// mission_attempt.
Json PublisherAnalyticClient::GetMissionData(bool isTutorial, const std::string& type, const std::string& name,
                                             const std::string& id, std::optional<int> attempt) {
    Json m{{"is_tutorial", isTutorial}};
    if (!type.empty()) m["mission_type"] = type;
    if (!name.empty()) m["mission_name"] = name;
    if (!id.empty()) m["mission_id"] = id;
    if (attempt) m["mission_attempt"] = *attempt;
    return Json{{ParamMissionData, m}};
}

Json PublisherAnalyticClient::GetAdditionalData(int step, const std::string& milestone, std::optional<bool> doubleReward) {
    Json d{{"step", step}};
    if (!milestone.empty()) d["milestone"] = milestone;
    // This tests whether the flag was given, not whether it is true: a given false is written as
    // false, and only an omitted flag leaves the key out.
    if (doubleReward) d["double_reward"] = *doubleReward;
    return Json{{"live_ops_data", d}};
}

// A missing entry starts at 0 and is raised before it is returned, so the first start gives 1. A
// fail or an abandon leaves the entry in place, so the next start of the same level gives 2.
int PublisherAnalyticClient::RecordLevelAttempt(int levelNum) { return ++_levelAttempMap[std::to_string(levelNum)]; }

// Reading can write: a level without an entry gets one holding 1. If a step arrives before any
// start, it reports 1 and the start after it then counts 2.
int PublisherAnalyticClient::GetLevelAttempt(int levelNum) {
    return _levelAttempMap.try_emplace(std::to_string(levelNum), 1).first->second;
}

// Returns whether there was an entry to remove. The next start of this level counts from 1 again.
bool PublisherAnalyticClient::ClearLevelAttempt(int levelNum) { return _levelAttempMap.erase(std::to_string(levelNum)) > 0; }

Product PublisherAnalyticClient::GetChallengeItem(int levelNum) { return One(std::to_string(levelNum), "challenge"); }
Product PublisherAnalyticClient::GetStoryItem(int levelNum) { return One(std::to_string(levelNum), "story"); }

Json PublisherAnalyticClient::Stats() const {
    return additionalData ? additionalData() : RuntimeData::GameplayStats().GetAdditionalData();
}

void PublisherAnalyticClient::Initialize() {
    Out().SetEventWhitelistPriority(5);
    Out().GameStart();
}

void PublisherAnalyticClient::Send(const AnalyticEvent& event) {
    using Handler = void (PublisherAnalyticClient::*)(const Event&);
    // Built once, on the first event. The string_view keys point at string literals, which live as
    // long as the program; keys made from temporary strings would dangle.
    static const std::unordered_map<std::string_view, Handler> kHandlers = [] {
        std::unordered_map<std::string_view, Handler> h;
        for (const char* name : {"LevelStart", "LevelStep", "LevelComplete", "LevelFail", "LevelAbandoned", "UseRevive",
                                 "UseDoubleLevelReward"})
            h[name] = &PublisherAnalyticClient::Level;
        for (const char* name : {"UseSolve", "UseEraser", "UseFreeze", "GetSolve", "GetEraser", "GetFreeze"})
            h[name] = &PublisherAnalyticClient::PowerUp;
        for (const char* name : {"TownStart", "BuildBuilding", "ReshuffleTownPersonChoices", "PickAdTownPerson",
                                 "PickCurrencyTownPerson", "PickBuildingModel", "AddTownPerson", "ProgressTown", "CompleteTown",
                                 "ReshuffleAdPerson"})
            h[name] = &PublisherAnalyticClient::Town;
        for (const char* name : {"JoinRace", "FinishRace", "RaceExpired", "SkipRaceCooldown"}) h[name] = &PublisherAnalyticClient::Race;
        for (const char* name : {"CollectXmasCalendarGift", "CollectCalendarEventGift"}) h[name] = &PublisherAnalyticClient::CalendarGift;
        return h;
    }();
    const Event e{event};
    // The name is looked up before the play is tested, so an event in the table reaches its
    // handler whatever play it carries. A new name for one of these handlers must be added to the
    // table, or it falls through to Mission or Other.
    if (auto it = kHandlers.find(event.name); it != kHandlers.end()) return (this->*it->second)(e);
    // Events of a main level that are not in the table go on to Other, not to Mission.
    if (event.play != Play::None && event.play != Play::Level) return Mission(e);
    Other(e);
}

void PublisherAnalyticClient::Level(const Event& e) {
    const int n = e.N();
    const std::string& name = e.Name();
    const std::string prefix = e.Text("levelMainType");
    const std::string c1 = GetLevelCollection1(prefix, n);
    // The only place where the attempt is raised. Sublevel 0 stands in the second collection, so
    // level 7 with the prefix "main" starts as "main_07" and "main_07_00".
    if (name == "LevelStart") {
        const int attempt = RecordLevelAttempt(n);
        return Out().LevelStart(n, attempt, {}, c1, GetLevelCollection2(prefix, n, 0), "main", c1);
    }
    // A step without a score is sent as 0, whereas complete, fail and abandon keep the attempt and
    // the level's first collection in the same way but do not make up a score.
    if (name == "LevelStep")
        return Out().LevelStep(n, e.Score().value_or(0), c1, GetLevelCollection2(prefix, n, e.Int("sublevelNum")), "main", c1,
                               GetLevelAttempt(n), Stats());
    // The attempt is read for the event before the entry is cleared. Clearing first would make
    // GetLevelAttempt report 1 for any completion and leave a fresh entry behind, so the next
    // start would count 2.
    if (name == "LevelComplete") {
        Out().LevelComplete(n, GetLevelAttempt(n), e.Score(), Reward{e.Of("itemReward"), c1}, c1, {}, "main", c1, Stats());
        ClearLevelAttempt(n);
        return;
    }
    // The attempt entry stays, so a retry continues the count. The fail reason is added to the
    // statistics even when it is empty, while Mission leaves an empty one out.
    if (name == "LevelFail")
        return Out().LevelFail(n, GetLevelAttempt(n), e.Score(), c1, GetLevelCollection2(prefix, n, e.Int("sublevelNum")), "main",
                               c1, {}, With(Stats(), "fail_reason", e.Text("failReason")));
    if (name == "LevelAbandoned") return Out().LevelAbandoned(n, GetLevelAttempt(n), {}, c1, {}, c1, "main", Stats());

    // Revives and doubled rewards name the level by its main word whatever its kind.
    const std::string main = GetLevelCollection1("main", n);
    const Json data = GetMissionData(false, "main", main, e.Id());
    if (name == "UseDoubleLevelReward")
        return Out().RewardedVideoCollect(PlacementCurrencyMultiplier, Reward{e.Of("itemReward"), PlacementCurrencyMultiplier}, n, data);
    // Only UseRevive gets this far. An empty cost means the revive was paid for by watching a
    // video; otherwise it is reported as spending, without the mission data.
    if (e.Bag("itemCost").IsEmpty()) return Video(PlacementRevive, {}, n, data);
    Economy("revive", e.Of("itemCost"), {}, main);
}

// Challenges, daily challenges and stories.
void PublisherAnalyticClient::Mission(const Event& e) {
    // The number is used both padded and plain: daily challenge 5 has the collection
    // "daily_challenge_05", which serves as the mission name, and the id "5".
    const int n = e.N();
    const std::string& name = e.Name();
    const std::string type = e.PlayType();
    const std::string c1 = GetLevelCollection1(type, n);
    const std::string id = e.Id();
    const bool challenge = e.e.play == Play::Challenge;
    // Challenges keep no attempt of their own in these events; the others pass theirs.
    const std::optional<int> attempt = e.e.params.contains("attemptNum") ? std::optional(e.Int("attemptNum")) : std::nullopt;
    const int score = e.Score().value_or(0);
    // Events with a stage are finished inside the switch, since each of those cases returns. Only
    // Stage::None goes on to the matching by name below, so an event named there must carry no
    // stage.
    switch (e.e.stage) {
    // A challenge start drops the attempt even if the arguments contain one; the other stages pass
    // on whatever was given.
    case Stage::Start: return Out().MissionStarted(false, type, c1, id, challenge ? std::nullopt : attempt);
    case Stage::Step: return Out().MissionStep(false, type, c1, id, score, attempt, Stats());
    case Stage::Complete: {
        Json stats = Stats();
        if (challenge) stats[ParamIsExtend] = e.Flag("isExtend");
        return Out().MissionCompleted(false, type, c1, id, score, attempt, stats, Reward{e.Of("itemReward"), c1});
    }
    case Stage::Fail: {
        Json stats = Stats();
        if (challenge) stats[ParamIsExtend] = e.Flag("isExtend");
        if (const std::string reason = e.Text("failReason"); !reason.empty()) stats[ParamFailReason] = reason;
        // Quitting arrives as a fail with isQuit set and is sent as abandoned instead of failed,
        // with the same values and statistics.
        if (e.Flag("isQuit")) return Out().MissionAbandoned(false, type, c1, id, score, attempt, stats);
        return Out().MissionFailed(false, type, c1, id, score, attempt, stats);
    }
    case Stage::None: break;
    }

    // Challenges name their mission data without an attempt; the others with it.
    const Json data = GetMissionData(false, type, c1, id, attempt);
    // Copied from data rather than added to it, because a challenge revive is sent without the
    // collection and other revives with it.
    const Json withCollection = With(data, ParamLevelCollection1, c1);
    // The cost is what was spent and the challenge itself, as a one-entry product, is what was
    // received.
    if (name == "ChallengeUnlock") return Economy("unlock_challenge", e.Of("itemCost"), GetChallengeItem(n), c1, data);
    if (name == "ChallengeRetry") return Video(PlacementRetry, GetChallengeItem(n), n, data);
    if (name == "UseExtendChallengeTime") return Video(PlacementPowerUp, {}, n, data);
    if (name == "UseDoubleChallengeReward" || name == "UseDoubleDailyChallengeReward" || name == "UseDoubleStoryReward")
        return Video(PlacementCurrencyMultiplier, e.Of("itemReward"), n, data);
    // The three revive events share one rule: an empty cost is a video, anything else is spending.
    // The purchase name carries the play type, for example "revive_daily_challenge" or
    // "revive_story_graph".
    if (name == "UseReviveChallenge" || name == "UseDailyChallengeRevive" || name == "UseStoryRevive") {
        const Json& revive = challenge ? data : withCollection;
        if (e.Bag("itemCost").IsEmpty()) return Video(PlacementRevive, {}, n, revive);
        return Economy("revive_" + type, e.Of("itemCost"), {}, c1, revive);
    }
    // Declined revives and the daily progress send nothing.
}

void PublisherAnalyticClient::PowerUp(const Event& e) {
    const int n = e.N();
    const std::string& name = e.Name();
    const std::string t = e.Text("mode");
    const std::string c1 = GetLevelCollection1(t, n);
    // Main levels use the count kept by Level, and reading it here can create the entry. Other
    // modes have no count in this client and bring their attempt in the arguments.
    const int attempt = t == "main" ? GetLevelAttempt(n) : e.Int("attemptNum");
    // Daily challenges are treated like stories here: the mode becomes part of the purchase name.
    // Plain challenges are not included.
    const bool story = t == "story" || t == "story_graph" || t == "daily_challenge";
    // Anything that ends in neither Solve nor Freeze is taken to be an eraser, so a further
    // power-up added to the table would need its own test here and in the branches below.
    const bool solve = name.ends_with("Solve"), freeze = name.ends_with("Freeze");
    if (name.starts_with("Use")) {
        const std::string word = solve ? "tip" : freeze ? "freeze" : "eraser";
        // UseSolve in a main level gives "use_tip"; UseFreeze in a graph story gives
        // "use_story_graph_freeze".
        const std::string purchase = t == "main" ? "use_" + word : story ? "use_" + t + "_" + word : std::string();
        Economy(purchase, e.Of("itemCost"), {}, c1);
        // The attempt goes in as its own argument, so it is left out of the mission data. The
        // video sent for the Get events has no such argument and carries the attempt inside the
        // data.
        Out().PowerUpUsed(std::to_string(n), t, attempt, word,
                          With(GetMissionData(false, t, c1, std::to_string(n)), ParamLevelCollection1, c1));
        return;
    }
    const std::string placement = t == "main" || story ? (freeze ? PlacementFreeze : solve ? PlacementHint : PlacementEraser) : "";
    // The Get events reach this point. One unit is put into a GameItem so that it passes through
    // the same product conversion as costs and rewards do.
    GameItem one;
    if (solve) one.AddSolveCurrency(1);
    else if (freeze) one.AddFreezeCurrency(1);
    else one.AddEraserCurrency(1);
    Video(placement, GameItemExtension::ToAnalyticsProduct(one), n,
          With(GetMissionData(false, t, c1, std::to_string(n), attempt), ParamLevelCollection1, c1));
}

void PublisherAnalyticClient::Town(const Event& e) {
    const std::string& name = e.Name();
    const int number = e.Int("townNumber");
    const std::string townId = e.Text("townId");
    // The town number, not the townId, builds the collection and the mission id, so town 3 is
    // "town_03" with the id "3". The townId appears only in the locations of economy events.
    const std::string c1 = GetLevelCollection1(MissionTypeTown, number);
    const std::string id = std::to_string(number);
    const Json data = GetMissionData(false, MissionTypeTown, c1, id);
    if (name == "TownStart") return Out().MissionStarted(false, MissionTypeTown, c1, id, {});
    if (name == "ProgressTown") {
        // The key has to be present, because at() throws when it is missing. A value that is not a
        // boolean counts as false, and the type is checked first because get<bool> would throw on
        // it.
        const auto& tutorial = e.e.params.at("isTutorial");
        return Out().MissionStep(tutorial.is_boolean() && tutorial.get<bool>(), MissionTypeTown, c1, id, e.Int("builtCount"), {});
    }
    // The number of buildings goes where Mission passes its score, as it does for the progress
    // step above.
    if (name == "CompleteTown")
        return Out().MissionCompleted(false, MissionTypeTown, c1, id, e.Int("builtCount"), {}, {}, Reward{e.Of("itemReward"), c1});
    if (name == "BuildBuilding") return Economy("build_building", {}, e.Of("itemReward"), townId + "_" + e.Text("buildingId"), data);
    if (name == "ReshuffleTownPersonChoices") return Economy("reshuffle_town_person_choices", e.Of("itemCost"), {}, "General", data);
    // This event and AddTownPerson share the purchase name "add_town_person"; the location tells
    // them apart, "select_person" here and the town with the person's number below.
    if (name == "PickCurrencyTownPerson") return Economy("add_town_person", e.Of("itemCost"), {}, "select_person", data);
    if (name == "AddTownPerson")
        return Economy("add_town_person", e.Of("itemCost"), {}, townId + "_person" + std::to_string(e.Int("personNumber")), data);
    if (name == "PickAdTownPerson") return Video(PlacementPickAdTownPerson, {}, {}, data);
    if (name == "ReshuffleAdPerson") return Video(PlacementReshuffleAdTownPerson, {}, {}, data);
    // A building model: only an exclusive one was paid by a video.
    if (engine::json::GetBool(engine::json::GetObject(e.e.params, "model"), "isExclusive")) Video(PlacementPickAdBuilding, {}, {}, data);
}

void PublisherAnalyticClient::Race(const Event& e) {
    const std::string& name = e.Name();
    // Races are numbered by how often the player has joined, so the second one is "race_02" with
    // the id "2". The later events of a race must carry the same count to belong to the same
    // mission.
    const int joins = e.Int("joinCount");
    const std::string c1 = GetLevelCollection1(MissionTypeRace, joins);
    const std::string id = std::to_string(joins);
    const Json data = GetMissionData(false, MissionTypeRace, c1, id);
    if (name == "JoinRace") {
        // The mission start is sent whatever the payment was, and before the payment's own event.
        // A payment type that is neither Ads nor HardCurrency sends the start alone.
        Out().MissionStarted(false, MissionTypeRace, c1, id, {});
        const auto payment = static_cast<PaymentType>(e.Int("paymentType"));
        if (payment == PaymentType::Ads) Video(PlacementJoinRace, {}, {}, data);
        // The coins it cost are not sent.
        else if (payment == PaymentType::HardCurrency) Economy("join_race", {}, {}, "join_race", data);
        return;
    }
    // The duration takes the place of the score, and the reward is named "finish_race" instead of
    // after the race's collection.
    if (name == "FinishRace")
        return Out().MissionCompleted(false, MissionTypeRace, c1, id, e.Int("duration"), {}, {}, Reward{e.Of("itemReward"), "finish_race"});
    if (name == "SkipRaceCooldown") return Video(PlacementSkip, {}, {}, data);
    // Expired.
    const int levels = e.Int("levelCount");
    // An expired race ends as an abandoned mission with the level count as its score. The economy
    // event after it is sent only when there was something to grant.
    Out().MissionAbandoned(false, MissionTypeRace, c1, id, levels, {});
    if (!e.Bag("itemReward").IsEmpty())
        Economy("race_expired", {}, e.Of("itemReward"), "race_expired", GetMissionData(false, MissionTypeRace, c1, id, levels));
}

void PublisherAnalyticClient::CalendarGift(const Event& e) {
    const bool xmas = e.Name() == "CollectXmasCalendarGift";
    const std::string key = e.Text("key");
    // Xmas names are fixed words, while the names of other calendar events are formats filled with
    // the event's key. The lambda captures by reference and is used only within this call.
    auto word = [&](const char* xmasWord, const char* eventFormat) { return xmas ? std::string(xmasWord) : Format(eventFormat, key); };
    const std::string openPrev = word(PlacementOpenPrevXmasCalendar, PlacementOpenPrevCalendarFormat);
    const auto payment = static_cast<PaymentType>(e.Int("paymentType"));
    const bool doubled = e.Flag("isRewardDoubled");
    const Product reward = e.Of("reward");
    // The reward is left empty because the gift itself is reported by the event that follows, so
    // it is not counted twice.
    auto openPrevious = [&] { Out().RewardedVideoCollect(openPrev, Reward{}, {}, {}); };
    // A doubled gift is reported as a video and not as an economy event. If an ad also opened the
    // earlier day, two videos are sent: the opening without a reward, then the multiplier with the
    // gift.
    if (doubled) {
        if (payment == PaymentType::Ads) openPrevious();
        Out().RewardedVideoCollect(PlacementCurrencyMultiplier, Reward{reward, {}}, {}, {});
    } else {
        std::string purchase;
        // The payment decides the name: real money buys all gifts, an ad opens a previous day, and
        // any other type is an ordinary collection. The same text then serves as purchase name and
        // location.
        if (payment == PaymentType::RealCurrency) {
            purchase = word(EventCollectAllXmasGift, EventCollectAllEventGift);
        } else if (payment == PaymentType::Ads) {
            openPrevious();
            purchase = word(EventCollectPrevXmasGift, EventCollectPrevEventGift);
        } else {
            purchase = word(EventCollectXmasGift, EventCollectCalendarEventGift);
        }
        Economy(purchase, {}, reward, purchase);
    }
    // Xmas gifts end here; only the other calendar events also count as steps of a live-ops
    // mission.
    if (xmas) return;
    const auto& days = engine::json::GetArray(e.e.params, "days");
    const sdk::analytics::Mission mission{"live_ops", key, e.Text("id"), Reward{reward, {}}};
    // Several days in one event are reported as a single purchase step, and only this step carries
    // the double flag. One day is reported by its own number, marked as opened by an ad or for
    // free.
    if (days.size() > 1) return Out().MissionStep(mission, GetAdditionalData(25, "calendar_purchase", doubled));
    // No day at all counts as step 0 rather than reading past the list.
    const int day = days.empty() ? 0 : engine::json::TryInt(days.front()).value_or(0);
    Out().MissionStep(mission, GetAdditionalData(day, payment == PaymentType::Ads ? "calendar_ad" : "calendar_free"));
}

void PublisherAnalyticClient::Other(const Event& e) {
    const std::string& name = e.Name();
    if (name == "CohortStart") return Out().ABCohort(e.Text("experimentName"), e.Text("experimentCohort"));
    if (name == "SetSoftCurrency") return Out().SetSoftCurrency(e.Int("value"));
    if (name == "SetHardCurrency") return Out().SetHardCurrency(e.Int("value"));
    // The placement also serves as mission name and mission id, since this video belongs to no
    // single numbered challenge.
    if (name == "DailyChallengePlayPrev")
        return Video(PlacementPrevDailyChallenge, {}, {},
                     GetMissionData(false, "daily_challenge", PlacementPrevDailyChallenge, PlacementPrevDailyChallenge));
    if (name == "ClaimDailyChallengeChest") {
        // Chest 2 of March 2024 gives "daily_challenge_chest_chest2_03_2024".
        const std::string location = "daily_challenge_chest_chest" + std::to_string(e.Int("chestIndex")) + "_" +
                                     Padded(e.Int("chestMonth"), 2) + "_" + Padded(e.Int("chestYear"), 4);
        return Economy(EventClaimDailyChallengeChest, {}, e.Of("itemReward"), location);
    }
    if (name == "StoryUnlock") {
        const std::string p = e.PlayType();
        const std::string c1 = GetLevelCollection1(p, e.N());
        // Every unlock, whatever paid for it.
        return Video(PlacementPremiumLevel, GetStoryItem(e.N()), e.N(),
                     With(GetMissionData(false, p, c1, e.Id()), ParamIsOffer, e.Flag("isOffer")));
    }
    if (name == "ClaimChallengeStarReward")
        return Economy(EventClaimChallengeStarReward, {}, e.Of("itemReward"), "challenge_star_reward_" + e.Text("milestoneId"));
    if (name == "BuySkin" || name == "ClaimSkin") {
        // The skin goes through a GameItem so that a bought and a claimed one are described by the
        // same product. Buying is spending; claiming is a video.
        GameItem skin;
        skin.AddSkinId(e.Text("skinId"));
        const Product product = GameItemExtension::ToAnalyticsProduct(skin);
        if (name == "BuySkin") return Economy(EventBuySkin, e.Of("itemCost"), product, "skin");
        return Video(PlacementShopUnlock, product, {}, GetMissionData(false, "skins", "skins_claim", std::to_string(e.Int("levelNum"))));
    }
    if (name == "CollectDailyReward")
        return Economy(EventCollectDailyReward, {}, e.Of("itemReward"), EventCollectDailyReward, Json{{ParamIsFinalDay, e.Flag("isFinalDay")}});
    if (name == "DoubleDailyReward")
        return Video(PlacementDailyReward, e.Of("itemReward"), {}, Json{{ParamIsFinalDay, e.Flag("isFinalDay")}});
    if (name == "RefillEnergy") return Economy(EventRefillEnergy, e.Of("itemCost"), {}, EventRefillEnergy);
    if (name == "BuySnowmanPart") return Economy(EventBuySnowmanPart, e.Of("itemCost"), {}, EventBuySnowmanPart);
    if (name == "ClaimXmasMilestone")
        return Economy(EventClaimXmasMilestone, {}, e.Of("itemReward"),
                       std::string(EventClaimXmasMilestone) + "_" + std::to_string(e.Int("milestoneIndex")));
    if (name == "ClaimShopHardCurrency") return Video(PlacementCurrency, e.Of("itemReward"), {}, {});

    // The base for the three calendar events below, without a reward. Its key and id must match
    // those sent by CalendarGift for the steps to land on the same mission.
    const sdk::analytics::Mission liveOps{"live_ops", e.Text("key"), e.Text("id"), {}};
    if (name == "CalendarEventStart") return Out().MissionStarted(liveOps, GetAdditionalData(0));
    if (name == "CalendarEventFailed") return Out().MissionFailed(liveOps, GetAdditionalData(e.Int("step")));
    // Two events are sent: the economy event for the reward, with the milestone's index added to
    // its location, and then the mission's progress.
    if (name == "ClaimCalendarMilestone") {
        const std::string purchase = Format(EventClaimCalendarEventMilestone, e.Text("key"));
        const int index = e.Int("milestoneIndex");
        Economy(purchase, {}, e.Of("itemReward"), purchase + "_" + std::to_string(index));
        // A copy takes the reward, because the shared mission is constant. The final milestone
        // completes the mission with the same data that an earlier one would send as a step.
        sdk::analytics::Mission claimed = liveOps;
        claimed.reward = Reward{e.Of("itemReward"), {}};
        const Json data = GetAdditionalData(index, "town_milestone");
        if (e.Flag("final")) return Out().MissionCompleted(claimed, data);
        return Out().MissionStep(claimed, data);
    }
    // The other events (purchases, shops, advertisements, interface answers, errors) send nothing here.
}

}  // namespace kinloom
