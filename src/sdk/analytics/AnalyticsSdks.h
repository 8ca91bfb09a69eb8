#pragma once
#include <optional>
#include <string>

#include "engine/Json.h"

namespace engine {
class Engine;
}

namespace sdk::analytics {

// The three analytics SDKs the game reports to, worked locally: each call is one JSON line
// {"op": ..., "args": {...}} of its file under "<data>/logs/analytics/" (and of the in-memory recorder).
// Player ids are never among the arguments.

// The game analytics SDK: progression, design and error events.
class GameAnalyticsSdk {
public:
    static constexpr const char* kFile = "game.jsonl";
    enum class ProgressionStatus { Start, Complete, Fail };

    explicit GameAnalyticsSdk(engine::Engine&) {}
    static GameAnalyticsSdk& Current();

    void Initialize(const std::string& gameKey);
    bool IsInitialized() const { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2 = {},
                             const std::string& p3 = {}, std::optional<int> score = {});
    void AddDesignEvent(const std::string& id, std::optional<float> value = {});
    void AddErrorEvent(const std::string& severity, const std::string& message);

private:
    bool initialized_ = false;
};

// The publisher's analytics SDK: named operations with their argument records.
class PublisherAnalyticsSdk {
public:
    static constexpr const char* kFile = "publisher.jsonl";
    explicit PublisherAnalyticsSdk(engine::Engine&) {}
    static PublisherAnalyticsSdk& Current();
    void Call(const std::string& op, const engine::Json& args);
};

// The mobile analytics SDK's events: a name and typed parameters (text, whole numbers, doubles).
class MobileAnalyticsSdk {
public:
    static constexpr const char* kFile = "mobile.jsonl";
    explicit MobileAnalyticsSdk(engine::Engine&) {}
    static MobileAnalyticsSdk& Current();
    void LogEvent(const std::string& name, const engine::Json& parameters);
};

}  // namespace sdk::analytics
