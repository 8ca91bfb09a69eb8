#pragma once
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class NoAdsService;

// A reminder line shown once after the lobby flagged a no-ads reminder: the countdown while less than
// 72 hours of temporary no-ads are left, then the expired line.
class NoAdsExpireReminder : public engine::Component {
public:
    static constexpr const char* Key = "NoAdsExpireReminder";
    static constexpr int64_t kSoonSeconds = 72 * 3600;

    engine::Ref<engine::SceneObject> parentObject;
    engine::Ref<engine::ui::Text> willExpireText;
    engine::Ref<engine::ui::Text> expiredText;
    // "{0}" takes the time left.
    std::string willExpireId = "noads.reminder.will_expire", willExpireDefault = "Your No Ads ends in {0}";
    std::string expiredId = "noads.reminder.expired", expiredDefault = "Your No Ads has ended";

    bool IsCounting() const { return expireCounter; }

    static void Register(engine::Registry& registry);
    static NoAdsExpireReminder& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowReminder(bool shown, bool soon);
    void SetExpireText(engine::TimeSpan remaining);
    NoAdsService* Service();

    bool expireCounter = false;
    int64_t lastSecond = -1;
    NoAdsService* noAdsService = nullptr;
};

// A badge with the temporary no-ads time left; a tap opens the "TemporaryNoAds" offers.
class TemporaryNoAdsView : public engine::Component {
public:
    static constexpr const char* Key = "TemporaryNoAdsView";
    static constexpr const char* kPlacement = "TemporaryNoAds";

    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _plusIcon;
    engine::Ref<engine::ui::Image> _noAdsImage;
    engine::Sprite _noAdsActiveSprite;
    engine::Sprite _noAdsDisabledSprite;

    bool IsActive() const { return _isActive; }

    static void Register(engine::Registry& registry);
    static TemporaryNoAdsView& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(bool active);

    NoAdsService* _noAdsService = nullptr;
    bool _isActive = false;
    engine::Callback<bool>::Connection statusChanged_;
};

}  // namespace kinloom
