#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class CanvasGroup;
class Registry;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class Localizable;
class LocalizerService;
class SimpleGameItemView;

// The lobby's modal list of rewards with a continue button. It grants nothing: the flow that shows it does.
// Made on first use from its key and kept, transparent and without input, between shows.
class GenericRewardWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "GenericRewardWindow";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> popupRect;
    std::vector<engine::Ref<SimpleGameItemView>> rewardItems;
    engine::Ref<engine::ui::Button> continueButton;
    float buttonShowDelay = 0.5f;
    float buttonShowTime = 0.4f;
    float showFade = 0.3f;
    float popupScaleUpTime = 0.6f;
    float popupScaleOvershoot = 2;
    float hideFade = 0.45f;
    std::vector<engine::Ref<Localizable>> _localizables;
    std::function<void()> ContinueCallback;

    void Inject(engine::di::Resolver& resolver) override;

    // Completes at once.
    engine::Task<> SetupView(std::vector<SimpleGameItem> rewards);
    engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateHide();
    const std::vector<SimpleGameItem>& Rewards() const { return rewards; }

    static void Register(engine::Registry& registry);
    static GenericRewardWindow& BuildInto(engine::SceneObject& root);

protected:
    // What a window of this look shows besides its rewards.
    struct Look {
        const char* titleId;
        const char* title;
        const char* badge;  // an emoji over the card
        int rewardViews;
    };
    // Lays the window's card out on `root` and binds it to `window`, a component of `root`.
    static void BuildLayout(GenericRewardWindow& window, engine::SceneObject& root, const Look& look);

    void Awake() override;
    void OnEnable() override;

private:
    void OnContinue();
    void CompleteRunning();
    void Localize();

    LocalizerService* localizer = nullptr;
    std::vector<SimpleGameItem> rewards;
    std::function<void()> hideCallback;
    engine::tween::Sequence tween;
};

}  // namespace kinloom
