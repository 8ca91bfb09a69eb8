#pragma once
#include <functional>

#include "engine/di/LifetimeScope.h"
#include "gameplay/BoosterPurchaseView.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class LocalizerService;
class PowerUpHandler;

// The in-level offer of a power-up the player has run out of: the old popup's look and rules, its buttons
// sent to the power-up handler, and a close callback that runs on every hide (the handler resumes the timer).
class BoosterPurchaseWindow : public BoosterPurchaseView, public engine::di::Injectable {
public:
    static constexpr const char* Key = "BoosterPurchase";
    static constexpr const char* NewCurrencyAtlas = "new_currency";

    LocalizerService* localizer = nullptr;
    PowerUpHandler* powerUpHandler = nullptr;
    std::function<void()> onClose;

    void Inject(engine::di::Resolver& resolver) override;
    void SetUp(GameItemType booster, int amount, int rvCap, bool canAfford, std::function<void()> closeCallback);
    // Hiding runs the close callback.
    void SetActive(bool state) override;
    void OnPurchaseClicked();
    void OnAdClicked();

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace kinloom
