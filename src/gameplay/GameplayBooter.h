#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/Task.h"
#include "game/GameplayMode.h"
#include "game/ProgressionMode.h"

namespace kinloom {

// Switches on, two frames after the gameplay scene starts, the one object group whose play loop fits the
// progression mode and the gameplay mode; the others stay off, so their objects never start.
class GameplayBooter : public engine::Component {
public:
    enum class Group { Default, Challenge, Story, StoryGraph, DailyChallenge, Time, GeneratedTime };
    // What the modes pick: a group, the blend check (Default or Time by the entry's node), or nothing.
    struct Choice {
        std::optional<Group> group;
        bool blendCheck = false;
        bool operator==(const Choice&) const = default;
    };
    static Choice Choose(ProgressionMode progressionMode, GameplayMode gameplayMode);

    std::vector<engine::Ref<engine::SceneObject>> _defaultGOs;
    std::vector<engine::Ref<engine::SceneObject>> _challengeGOs;
    std::vector<engine::Ref<engine::SceneObject>> _storyGOs;
    std::vector<engine::Ref<engine::SceneObject>> _storyGraphGOs;
    std::vector<engine::Ref<engine::SceneObject>> _dailyChallengeGOs;
    std::vector<engine::Ref<engine::SceneObject>> _timeGOs;
    std::vector<engine::Ref<engine::SceneObject>> _generateTimeGOs;

    std::vector<engine::Ref<engine::SceneObject>>& GroupObjects(Group group);
    void SetGroupActive(Group group, bool active);
    // The group switched on, once chosen.
    std::optional<Group> ChosenGroup() const { return _chosen; }

    // Once the current main level's entry is ready: the time group for a hard node, else the default group.
    void CheckBlendNormalGameplay();

protected:
    void Start() override;

private:
    engine::Task<> Boot();
    void Apply(ProgressionMode progressionMode, GameplayMode gameplayMode);
    void SwitchOn(Group group);

    std::optional<Group> _chosen;
};

}  // namespace kinloom
