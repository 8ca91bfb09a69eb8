/*
 * Records analytics calls as lines in the event log, for three SDK classes that are reached as
 * modules of the current engine. Each call becomes one JSON object with the method's name under
 * "op" and its arguments under "args", written with the kFile of its class. The publisher methods
 * collect their arguments in an Args chain, which drops what is absent or empty, and pass the
 * result to Write. The other two classes build their JSON directly and follow their own rules on
 * what is left out.
 */
#include "sdk/analytics/AnalyticsSdks.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/core/EventLog.h"

namespace sdk::analytics {
using engine::Json;

// The three accessors ask the current engine on each call and cache nothing here, so they need an
// engine to be current.
GameAnalyticsSdk& GameAnalyticsSdk::Current() { return engine::Engine::Current().Module<GameAnalyticsSdk>(); }
PublisherAnalyticsSdk& PublisherAnalyticsSdk::Current() { return engine::Engine::Current().Module<PublisherAnalyticsSdk>(); }
MobileAnalyticsSdk& MobileAnalyticsSdk::Current() { return engine::Engine::Current().Module<MobileAnalyticsSdk>(); }

// Only the first call writes a line. Later ones return at the flag, even with a different key.
void GameAnalyticsSdk::Initialize(const std::string& gameKey) {
    if (initialized_) return;
    initialized_ = true;
    // The key is a setting of the build; it is not written anywhere.
    EventLog::Current().Write(kFile, Json{{"op", "Initialize"}, {"args", Json::object()}});
}

// The first part is written even when empty. The second and third are dropped independently, so a
// line can hold progression03 without progression02.
void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                           const std::string& p3, std::optional<int> score) {
    // Indexed by the numeric value of the status, so the order here must match the enumerators and
    // a new status needs a name too.
    static constexpr const char* names[] = {"Start", "Complete", "Fail"};
    Json args{{"status", names[static_cast<int>(status)]}, {"progression01", p1}};
    if (!p2.empty()) args["progression02"] = p2;
    if (!p3.empty()) args["progression03"] = p3;
    // Tests whether a score was given, not its value: a score of 0 is written.
    if (score) args["score"] = *score;
    EventLog::Current().Write(kFile, Json{{"op", "AddProgressionEvent"}, {"args", args}});
}

// A given value of 0 is written; only an absent one leaves the key out.
void GameAnalyticsSdk::AddDesignEvent(const std::string& id, std::optional<float> value) {
    Json args{{"eventId", id}};
    if (value) args["value"] = *value;
    EventLog::Current().Write(kFile, Json{{"op", "AddDesignEvent"}, {"args", args}});
}

void GameAnalyticsSdk::AddErrorEvent(const std::string& severity, const std::string& message) {
    // The inner braces become an object because each element is a pair that starts with a string.
    // Empty texts stay in this line, while PublisherAnalyticsSdk::ErrorEvent drops them.
    EventLog::Current().Write(kFile, Json{{"op", "AddErrorEvent"}, {"args", {{"severity", severity}, {"message", message}}}});
}

namespace {

// A line's arguments: absent optionals, empty texts and empty data are left out.
class Args {
public:
    // The overload that stores; the other two end up here. Null, {} and "" are skipped, while 0,
    // false and an empty array are kept: Add("score", 0) sets the key, Add("failReason", "") does
    // not. A repeated key takes the later value, unless that value is skipped, in which case the
    // earlier one stays.
    Args& Add(const char* key, Json value) {
        // The type tests must come first: empty() is also true for an empty array, and get_ref
        // throws on a value that is not a string.
        if (!value.is_null() && !(value.is_object() && value.empty()) && !(value.is_string() && value.get_ref<const std::string&>().empty()))
            json_[key] = std::move(value);
        return *this;
    }
    template <class T>
    Args& Add(const char* key, const std::optional<T>& value) {
        // An optional that holds 0 or false is passed on and kept; only one without a value is
        // skipped here.
        return value ? Add(key, Json(*value)) : *this;
    }
    // Not a template, so overload resolution prefers it to the one above for an optional Reward,
    // and the reward goes through its own ToJson.
    Args& Add(const char* key, const std::optional<Reward>& reward) { return reward ? Add(key, reward->ToJson()) : *this; }
    // Moves the object out, so it must be the last call on a builder. The result is a value of its
    // own and outlives the temporary Args it came from.
    Json Take() { return std::move(json_); }

private:
    // Starts as an object, so a line whose arguments were all skipped still carries {} and not
    // null.
    Json json_ = Json::object();
};

}  // namespace

// The single way out for the publisher events; a change to the shape of the line here reaches all
// of them.
void PublisherAnalyticsSdk::Write(const char* op, Json args) {
    EventLog::Current().Write(kFile, Json{{"op", op}, {"args", std::move(args)}});
}

void PublisherAnalyticsSdk::SetEventWhitelistPriority(int level) {
    Write("SetEventWhitelistPriority", Args().Add("level", level).Take());
}
// Passes an empty object so that "args" is present here as in the other lines.
void PublisherAnalyticsSdk::GameStart() { Write("GameStart", Json::object()); }
void PublisherAnalyticsSdk::ABCohort(const std::string& experiment, const std::string& cohort, const Data& data) {
    Write("ABCohort", Args().Add("experimentName", experiment).Add("cohortName", cohort).Add("data", data).Take());
}

// With level 3, no attempt, score 0, c1 "w1" and the rest empty or absent, the arguments are
// {"level":3,"score":0,"collection1":"w1"}. A tutorial flag of false is written; only an absent
// one is left out.
void PublisherAnalyticsSdk::LevelStart(int level, std::optional<int> attempt, std::optional<int> score, const std::string& c1,
                                       const std::string& c2, const std::string& type, const std::string& name,
                                       const Data& data, std::optional<bool> tutorial) {
    Write("LevelStart", Args().Add("level", level).Add("attempt", attempt).Add("score", score).Add("collection1", c1)
                            .Add("collection2", c2).Add("missionType", type).Add("missionName", name).Add("data", data)
                            .Add("isTutorial", tutorial).Take());
}
// The second argument is the score here but the attempt in LevelStart, LevelComplete, LevelFail
// and LevelAbandoned. Both are integers, so a swap compiles and ends up under the wrong key.
void PublisherAnalyticsSdk::LevelStep(int level, int score, const std::string& c1, const std::string& c2,
                                      const std::string& type, const std::string& name, std::optional<int> attempt,
                                      const Data& data, const std::optional<Reward>& reward) {
    Write("LevelStep", Args().Add("level", level).Add("score", score).Add("collection1", c1).Add("collection2", c2)
                           .Add("missionType", type).Add("missionName", name).Add("attempt", attempt).Add("data", data)
                           .Add("reward", reward).Take());
}
// Attempt and reward are required here, but the reward key still disappears if its ToJson gives an
// empty object.
void PublisherAnalyticsSdk::LevelComplete(int level, int attempt, std::optional<int> score, const Reward& reward,
                                          const std::string& c1, const std::string& c2, const std::string& type,
                                          const std::string& name, const Data& data, std::optional<bool> tutorial) {
    Write("LevelComplete", Args().Add("level", level).Add("attempt", attempt).Add("score", score).Add("reward", reward.ToJson())
                               .Add("collection1", c1).Add("collection2", c2).Add("missionType", type)
                               .Add("missionName", name).Add("data", data).Add("isTutorial", tutorial).Take());
}
void PublisherAnalyticsSdk::LevelFail(int level, std::optional<int> attempt, std::optional<int> score, const std::string& c1,
                                      const std::string& c2, const std::string& type, const std::string& name,
                                      const std::string& failReason, const Data& data) {
    Write("LevelFail", Args().Add("level", level).Add("attempt", attempt).Add("score", score).Add("collection1", c1)
                           .Add("collection2", c2).Add("missionType", type).Add("missionName", name)
                           .Add("failReason", failReason).Add("data", data).Take());
}
// Takes name before type, the reverse of the other level methods. Both are strings, so the
// compiler does not catch a swap.
void PublisherAnalyticsSdk::LevelAbandoned(int level, int attempt, std::optional<int> score, const std::string& c1,
                                           const std::string& c2, const std::string& name, const std::string& type,
                                           const Data& data) {
    Write("LevelAbandoned", Args().Add("level", level).Add("attempt", attempt).Add("score", score).Add("collection1", c1)
                                .Add("collection2", c2).Add("missionName", name).Add("missionType", type).Add("data", data)
                                .Take());
}

namespace {
// Holds the four keys shared by the flat mission events. isTutorial is a plain bool and so is
// written even when false; empty texts are dropped. Callers chain onto the returned temporary,
// which lives until the end of that statement, so Take has to be called within it.
Args MissionArgs(bool tutorial, const std::string& type, const std::string& name, const std::string& id) {
    Args a;
    a.Add("isTutorial", tutorial).Add("missionType", type).Add("missionName", name).Add("missionId", id);
    return a;
}
}  // namespace

// The only flat mission event without a userScore.
void PublisherAnalyticsSdk::MissionStarted(bool tutorial, const std::string& type, const std::string& name,
                                           const std::string& id, std::optional<int> attempt, const Data& data) {
    Write("MissionStarted", MissionArgs(tutorial, type, name, id).Add("attempt", attempt).Add("data", data).Take());
}
void PublisherAnalyticsSdk::MissionStep(bool tutorial, const std::string& type, const std::string& name, const std::string& id,
                                        int userScore, std::optional<int> attempt, const Data& data,
                                        const std::optional<Reward>& reward) {
    Write("MissionStep", MissionArgs(tutorial, type, name, id).Add("userScore", userScore).Add("attempt", attempt)
                             .Add("data", data).Add("reward", reward).Take());
}
// Same arguments as MissionStep; only the op tells the two lines apart.
void PublisherAnalyticsSdk::MissionCompleted(bool tutorial, const std::string& type, const std::string& name,
                                             const std::string& id, int userScore, std::optional<int> attempt,
                                             const Data& data, const std::optional<Reward>& reward) {
    Write("MissionCompleted", MissionArgs(tutorial, type, name, id).Add("userScore", userScore).Add("attempt", attempt)
                                  .Add("data", data).Add("reward", reward).Take());
}
// failReason comes after data here, while LevelFail takes it before.
void PublisherAnalyticsSdk::MissionFailed(bool tutorial, const std::string& type, const std::string& name, const std::string& id,
                                          int userScore, std::optional<int> attempt, const Data& data,
                                          const std::string& failReason) {
    Write("MissionFailed", MissionArgs(tutorial, type, name, id).Add("userScore", userScore).Add("attempt", attempt)
                               .Add("data", data).Add("failReason", failReason).Take());
}
void PublisherAnalyticsSdk::MissionAbandoned(bool tutorial, const std::string& type, const std::string& name,
                                             const std::string& id, int userScore, std::optional<int> attempt,
                                             const Data& data) {
    Write("MissionAbandoned", MissionArgs(tutorial, type, name, id).Add("userScore", userScore).Add("attempt", attempt)
                                  .Add("data", data).Take());
}
// The overloads that take a Mission put its whole JSON under "mission" instead of spreading the
// keys. The same op can therefore have two shapes in the log, and a reader has to accept both.
void PublisherAnalyticsSdk::MissionStarted(const Mission& m, const Data& data) {
    Write("MissionStarted", Args().Add("mission", m.ToJson()).Add("data", data).Take());
}
void PublisherAnalyticsSdk::MissionStep(const Mission& m, const Data& data) {
    Write("MissionStep", Args().Add("mission", m.ToJson()).Add("data", data).Take());
}
void PublisherAnalyticsSdk::MissionCompleted(const Mission& m, const Data& data) {
    Write("MissionCompleted", Args().Add("mission", m.ToJson()).Add("data", data).Take());
}
// Adds no failReason key of its own, unlike the flat overload.
void PublisherAnalyticsSdk::MissionFailed(const Mission& m, const Data& data) {
    Write("MissionFailed", Args().Add("mission", m.ToJson()).Add("data", data).Take());
}

// Location, productId and transactionId are neighbouring strings, so their order at the call
// decides which key each one gets. An empty one leaves its key out.
void PublisherAnalyticsSdk::EconomyEvent(const std::string& purchaseName, const Product& spent, const Product& received,
                                         const std::string& location, const std::string& productId,
                                         const std::string& transactionId, const Data& data, const std::string& receiptStatus) {
    // A receipt never reaches the line: only its status.
    Write("EconomyEvent", Args().Add("purchaseName", purchaseName).Add("spent", spent.ToJson()).Add("received", received.ToJson())
                              .Add("location", location).Add("productId", productId).Add("transactionId", transactionId)
                              .Add("data", data).Add("receiptStatus", receiptStatus).Take());
}
void PublisherAnalyticsSdk::RewardedVideoCollect(const std::string& placement, const Reward& reward, std::optional<int> level,
                                                 const Data& data) {
    Write("RewardedVideoCollect",
          Args().Add("placement", placement).Add("reward", reward.ToJson()).Add("level", level).Add("data", data).Take());
}
// The attempt is stored as "missionAttempt", not as "attempt" as in the mission events.
void PublisherAnalyticsSdk::PowerUpUsed(const std::string& missionId, const std::string& missionType, int attempt,
                                        const std::string& name, const Data& data) {
    Write("PowerUpUsed", Args().Add("missionId", missionId).Add("missionType", missionType).Add("missionAttempt", attempt)
                             .Add("powerUpName", name).Add("data", data).Take());
}
// This and the next method record the number exactly as passed, 0 included; no balance is kept or
// added up here.
void PublisherAnalyticsSdk::SetSoftCurrency(int value) { Write("SetSoftCurrency", Args().Add("value", value).Take()); }
void PublisherAnalyticsSdk::SetHardCurrency(int value) { Write("SetHardCurrency", Args().Add("value", value).Take()); }
void PublisherAnalyticsSdk::ShopEntered(const std::string& name, const std::string& id, const std::string& type,
                                        const Data& data) {
    Write("ShopEntered", Args().Add("shopName", name).Add("shopId", id).Add("shopType", type).Add("data", data).Take());
}
void PublisherAnalyticsSdk::ErrorEvent(const std::string& severity, const std::string& message, const Data& data) {
    Write("ErrorEvent", Args().Add("severity", severity).Add("message", message).Add("data", data).Take());
}

// Filters each parameter by itself: {"a":1,"b":true} is sent as {"a":1}, with an error logged for
// b. The event is written even if nothing is left. Parameters that are not an object give an empty
// object and no error.
void MobileAnalyticsSdk::LogEvent(const std::string& name, const Json& parameters) {
    Json sent = Json::object();
    if (parameters.is_object())
        for (const auto& [key, value] : parameters.items()) {
            // Texts, floats and integers within the signed 64-bit range pass; booleans, nulls,
            // arrays and objects do not. The unsigned test must come before is_number_integer,
            // which is true for unsigned values as well and would let through those above
            // INT64_MAX: 9223372036854775807 passes, 9223372036854775808 is left out.
            const bool fits = value.is_string() || value.is_number_float() ||
                              (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(INT64_MAX)
                                                          : value.is_number_integer());
            if (fits) sent[key] = value;
            else engine::Log::Error("SDK", "Event " + name + ": parameter " + key + " is not a text or a number; left out");
        }
    EventLog::Current().Write(kFile, Json{{"op", "LogEvent"}, {"args", {{"name", name}, {"parameters", sent}}}});
}

}  // namespace sdk::analytics
