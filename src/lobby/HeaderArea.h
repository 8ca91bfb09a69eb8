#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "liveops/NoAdsPanel.h"

namespace engine {
class CanvasGroup;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class CurrencyView;
class HeaderHandler;
class SettingsHandler;

// The lobby's header (the registry's Header): coins and hammers, each opening the shop at its packs, the
// no-ads panel and the settings button. It keeps nothing: HeaderHandler tells it what to show.
class HeaderArea : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<NoAdsPanel> noAdsPanel;
    engine::Ref<CurrencyView> coinView;
    engine::Ref<CurrencyView> hammerView;
    engine::Ref<engine::ui::Button> settingsBtn;

    void Inject(engine::di::Resolver& resolver) override;

    // A counter of the header or the shop's: at once, or counting from the number shown.
    static void SetCounter(const engine::Ref<CurrencyView>& counter, int value, bool immediate);
    void SetCoins(int value, bool immediate);
    void SetHammers(int value, bool immediate);
    void SetNoAdsActive(bool visible);
    void SetUpNoAds(NoAdsPanel::ExpireTime source);
    void Localize();
    void SetSettingsButton(bool visible);
    void SetInteractable(bool state);

    // Laid out along the top of the lobby's 720x1280 canvas.
    static HeaderArea& Build(engine::SceneObject& canvas);

protected:
    void Awake() override;

private:
    void OpenSettings();

    SettingsHandler* settingsHandler = nullptr;
    HeaderHandler* headerHandler = nullptr;
};

}  // namespace kinloom
