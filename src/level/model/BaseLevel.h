#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

class GameItem;

// What every kind of level keeps: the rewards of the level, the event currency its drops paid, and the
// completion state the play loops wait on.
class BaseLevel : public engine::Component {
public:
    int EventCurrencyReward() const { return _eventCurrencyReward; }
    const std::vector<SimpleGameItem>& Rewards() const { return rewards; }
    void SetRewards(std::vector<SimpleGameItem> items) { rewards = std::move(items); }
    // One item, or none.
    void SetRewards(const std::optional<SimpleGameItem>& item);
    // The event-currency part of a slot's reward.
    void AddReward(const GameItem& slotReward);

    // Ignored once completed, and a loss is ignored once the win is certain; otherwise raises
    // CompletedCallback once.
    void CompleteLevel(bool isWin);
    // A revive: the level plays on.
    void ResetCompletion();

    // The scene the level is played in.
    virtual std::string SceneName() const = 0;

    // Authoring commands.
    void LogHintsContext() { InternalLogHintsContext(); }
    void FillHintsL10NId() { InternalFillHintsL10NId(); }

    int _eventCurrencyReward = 0;
    std::vector<SimpleGameItem> rewards;
    bool IsCompleted = false;
    bool WillWin = false;
    bool IsWin = false;
    engine::Callback<BaseLevel&, bool> CompletedCallback;

protected:
    virtual void InternalLogHintsContext() {}
    virtual void InternalFillHintsL10NId() {}
    // Sets the outcome and tells CompletedCallback.
    void Complete(bool isWin);
};

}  // namespace kinloom
