#pragma once
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/di/LifetimeScope.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// What the lobby's home popups share: a canvas group that fades and gates input, a card that flies in, the
// labels localised on every activation and language change, and one show or hide at a time. A window is switched on by its show
// and off by its hide, before the hide callback runs, so the registry no longer counts it as open then.
class LobbyPopupWindow : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> popupRect;
    PopupLook::Entrance entrance;
    float hideFade = 0.45f;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Inject(engine::di::Resolver& resolver) override;
    void Localize();
    // The window prefab under the window's Key, built by its BuildInto.
    template <class W>
    static void Register(engine::Registry& registry) {
        registry.AddWindow({.key = W::Key, .build = [](engine::SceneObject& root) { W::BuildInto(root); }});
    }
    // Between a show and the start of its hide.
    bool IsShow() const { return isShow; }

protected:
    void OnEnable() override { Localize(); }
    // At each language change, open or not: texts a show formats are formatted again here.
    virtual void Relocalize() { Localize(); }
    // Keeps `onHide` (also an empty one), then switches the window on and plays the entrance.
    engine::tween::Sequence Enter(std::function<void()> onHide);
    // Input off and the fade out; then the window goes off and the kept hide callback runs once.
    engine::tween::Sequence Exit();
    // Completes the running show or hide, its callbacks included, so a flow waiting on a hide is never left.
    void EndShowHide();

    // The window over the whole of the builder's root, hidden, with a card of `size`; the builder is left
    // inside the card.
    static void BuildFrame(engine::ui::ViewBuilder& b, LobbyPopupWindow& window, engine::Vec2 size);
    // The last text of the builder (a button's label), translated by `id` with its present text as the English one.
    static void Translate(engine::ui::ViewBuilder& b, LobbyPopupWindow& window, const char* id);

    LocalizerService* localizer = nullptr;
    engine::tween::Sequence showHide;

private:
    std::function<void()> hideCallback;
    bool isShow = false;
};

}  // namespace kinloom
