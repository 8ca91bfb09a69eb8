#pragma once
#include <vector>

#include "engine/Component.h"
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

// The lobby's window for a birth short of hammers (the registry's NotEnoughHammers): how many are missing,
// and the next level, which earns them.
class NotEnoughHammersWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "NotEnoughHammers";
    static constexpr const char* kMissingTextId = "missing.hammers.text";

    engine::Ref<engine::ui::Text> missingHammersText;
    engine::Ref<engine::ui::Button> playLevels;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Inject(engine::di::Resolver& resolver) override;

    void SetUp(int missing);
    void SetActive(bool state);
    // Launches the current main level and stays open for the scene change to take away.
    void PlayLevels();
    void OnClose() { SetActive(false); }
    void Localize();

    static void Register(engine::Registry& registry);
    static NotEnoughHammersWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }

private:
    GameService* gameService = nullptr;
    LocalizerService* localizerService = nullptr;
};

}  // namespace kinloom
