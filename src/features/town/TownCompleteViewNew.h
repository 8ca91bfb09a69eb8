#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class AudioManager;
class HapticService;
class SimpleGameItemView;
class Town;

// The lobby's celebration of a finished town: a box grows in over a dimmed backdrop and rays, opens on a tap
// to show the town's rewards, and the claim hands the town to the town section.
class TownCompleteViewNew : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* kCollectSound = "TownCollect";

    engine::Ref<engine::RectTransform> boxParent;
    engine::Ref<engine::RectTransform> rays;
    engine::Ref<engine::RectTransform> glow;
    engine::Ref<engine::RectTransform> rewardsParent;
    std::vector<engine::Ref<SimpleGameItemView>> rewards;
    engine::Ref<engine::ui::Image> grayImg;
    engine::Ref<engine::RectTransform> boxStart;
    float startScale = 0.3f;
    engine::Ref<engine::ui::Button> actionBtn;
    engine::Ref<engine::ui::Button> claimBtn;
    float bgAlpha = 0.6f;
    float moveTime = 0.5f;
    float raysTime = 0.3f;
    float glowScaleGoal = 5;
    float glowScaleTime = 0.5f;
    float rewardTime = 0.3f;

    // Raised by the claim with the finished town; the town section takes it from there.
    engine::Callback<Town*> ClaimCallback;

    void Inject(engine::di::Resolver& resolver) override;
    // The whole view over `parent`, inactive.
    static TownCompleteViewNew& Build(engine::SceneObject& parent);

    engine::tween::Sequence AnimateStart(std::vector<SimpleGameItem> items, Town* completeTown);
    void SetActive(bool state);
    void SetStartState();
    void SetRewards(const std::vector<SimpleGameItem>& items);
    void OnAction();
    void OnClaim();
    engine::Task<> AnimateOpenBox();

    Town* CompleteTown() const { return town.Get(); }

protected:
    void Awake() override;

private:
    // The icon only once it is found: a reward without one shows its count alone.
    engine::Task<> ShowIcon(engine::Ref<SimpleGameItemView> view, SimpleGameItem item);

    AudioManager* audioManager = nullptr;
    HapticService* hapticService = nullptr;
    engine::Ref<Town> town;
    engine::tween::Sequence sequence;
};

}  // namespace kinloom
