#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticEvents.h"
#include "engine/Json.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "game/GameplayMode.h"
#include "game/PaymentType.h"
#include "game/energy/EnergyUsageType.h"

namespace kinloom {

class BuildingModel;
class GameItem;
}  // namespace kinloom
namespace sdk::ads {
struct AdInfo;
}  // namespace sdk::ads
namespace kinloom {

// The kinds of analytics clients, by the service they report to.
enum class AnalyticType { Game = 0, Attribution = 1, Publisher = 2, Mobile = 3 };

// One game event as the clients receive it: its name, its arguments by name in call order, and which play
// it belongs to (level, challenge, daily challenge, story) when it belongs to one.
struct AnalyticEvent {
    enum class Play { None, Level, Challenge, DailyChallenge, Story };
    enum class Stage { None, Start, Step, Complete, Fail };
    std::string name;
    engine::Json params;
    Play play = Play::None;
    Stage stage = Stage::None;
};

// The game's analytics vocabulary: one operation per game event (the table of AnalyticEvents.h, in its order);
// each turns its arguments into one AnalyticEvent that the client's Send maps to its SDK. Scores are
// optional; costs and rewards are GameItems (an empty one: nothing paid or granted).
class BaseAnalyticClient {
public:
#define KINLOOM_ANALYTIC_NAME(constant, value) static constexpr const char* constant = value;
    KINLOOM_ANALYTIC_NAMES(KINLOOM_ANALYTIC_NAME)
#undef KINLOOM_ANALYTIC_NAME

    virtual ~BaseAnalyticClient() = default;
    virtual AnalyticType Type() const = 0;
    virtual void Initialize() {}

#define KINLOOM_ANALYTIC_DECLARE(name, play, stage, params, args) void name params;
    KINLOOM_ANALYTIC_EVENTS(KINLOOM_ANALYTIC_DECLARE)
#undef KINLOOM_ANALYTIC_DECLARE

    // The event this client was last handed, for the front ends' failure lines.
    const char* LastEvent() const { return lastEvent_; }

protected:
    // The client's SDK calls for the event.
    virtual void Send(const AnalyticEvent& event) = 0;

private:
    void Emit(AnalyticEvent event);
    const char* lastEvent_ = "";
};

// Every event name, in the vocabulary's order.
inline constexpr const char* kAnalyticEventNames[] = {
#define KINLOOM_ANALYTIC_NAME_OF(name, play, stage, params, args) #name,
    KINLOOM_ANALYTIC_EVENTS(KINLOOM_ANALYTIC_NAME_OF)
#undef KINLOOM_ANALYTIC_NAME_OF
};

// The shared name constants with their values, in the table's order.
inline constexpr std::pair<const char*, const char*> kAnalyticNames[] = {
#define KINLOOM_ANALYTIC_NAME_PAIR(constant, value) {#constant, value},
    KINLOOM_ANALYTIC_NAMES(KINLOOM_ANALYTIC_NAME_PAIR)
#undef KINLOOM_ANALYTIC_NAME_PAIR
};

}  // namespace kinloom
