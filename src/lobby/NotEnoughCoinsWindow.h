#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MessageBus.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class GameService;
class Localizable;
class LocalizerService;
class ShopService;

// The lobby's window for a coin price that falls short (the registry's NotEnoughCoins): how many coins are
// missing, the shop at its coin packs, or the next level to earn them.
class NotEnoughCoinsWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "NotEnoughCoins";
    static constexpr const char* kMissingTextId = "missing.coins.text";
    static constexpr const char* kDefaultPlacement = "out-of-coins";

    engine::Ref<engine::ui::Text> missingCoinsText;
    engine::Ref<engine::ui::Button> playLevels;
    engine::Ref<engine::ui::Button> shopBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Inject(engine::di::Resolver& resolver) override;

    void SetUp(int missing, const std::string& placement);
    void SetActive(bool state);
    void OpenShop();
    void PlayLevels();
    void OnClose() { SetActive(false); }
    void Localize();
    const std::string& CurrentPlacement() const { return currentPlacement; }

    static void Register(engine::Registry& registry);
    static NotEnoughCoinsWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }
    void OnDestroy() override { languageChanged_ = {}; }

private:
    GameService* gameService = nullptr;
    LocalizerService* localizerService = nullptr;
    ShopService* shopService = nullptr;
    std::string currentPlacement;
    int missing_ = 0;
    // The window stays built between showings, so a language change while it is away or open redraws it.
    engine::Subscription languageChanged_;
};

}  // namespace kinloom
