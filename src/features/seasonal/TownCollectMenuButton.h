#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/events/IEventButton.h"
#include "features/seasonal/EndCountdown.h"

namespace engine {
class Animator;
class Registry;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The egg hunt's button on the home screen: the time left, a badge while a reward waits, and the eggs found
// since it last showed flying onto it.
class TownCollectMenuButton : public engine::Component, public IEventButton {
public:
    static constexpr const char* kAssetKey = "towncollect_btn";
    static constexpr const char* Trigger = "Trigger";
    static constexpr const char* Pop = "Pop";
    // The steps of the fly-in, in seconds.
    static constexpr float kGrowTime = 0.5f, kHoldTime = 0.3f, kFlyTime = 0.3f, kPopDelay = 0.09f, kPunchTime = 0.5f;
    static constexpr float kPunch = 0.15f;
    static constexpr int kPunchVibrato = 5;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> notificationBadge, addEggContainer;
    engine::Ref<engine::ui::Text> addEggCount, timerText;
    engine::Ref<engine::Transform> eggFlyTarget;
    engine::Ref<engine::Animator> eggAnim, badgeAnim;
    std::function<void()> OnClickCallback;
    // Told each time the button shows again, so eggs found meanwhile can fly in.
    std::function<void()> OnShown;

    void SetButton(const config::LiveGameEvent& data) override;
    void SetUp(int64_t endsIn, bool notification);
    void SetTimer();
    void SetNotificationActive(bool active);
    void SetActive(bool state);
    engine::Task<> AddEggs(int count);
    void CancelAlert();
    void Reset();
    void OnClickButton();
    bool IsAnimating() const { return addEggSource.has_value(); }
    bool HasEnded() const { return countdown.hasEnded; }

    static TownCollectMenuButton& BuildInto(engine::SceneObject& root);
    static void Register(engine::Registry& registry);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<engine::CancelSource> addEggSource;
    EndCountdown countdown;
};

}  // namespace kinloom
