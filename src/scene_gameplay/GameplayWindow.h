#pragma once
#include "engine/di/LifetimeScope.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class AudioManager;
class BaseOfferBannerHolder;
class GeneralHandler;

// What the gameplay scene's result windows share: the services their buttons and texts use, the canvas group that
// fades and gates input, the texts localised on every activation, the offer banner area, and the one show or hide
// sequence that is completed before the next starts.
class GameplayWindow : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<BaseOfferBannerHolder> offerArea;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::tween::Sequence _showHideTween;

    void Inject(engine::di::Resolver& resolver) override;
    void Localize();

protected:
    // Localises, and from the first activation on follows the language while shown.
    void OnEnable() override;
    // Texts a window words itself (titles set up for what it shows): worded again at a language change.
    virtual void ShowTranslatedTexts() {}
    // Completes and forgets the running show or hide.
    void EndShowHide();
    // Interactable and catching rays, or neither.
    void SetInput(bool on);
    engine::tween::Tween Fade(float alpha, float duration);
    // The transform's vertical (or whole) scale from 0 to what it has, easing out-back.
    static engine::tween::Tween ScaleYFromZero(engine::RectTransform& rect, float duration);
    static engine::tween::Tween ScaleFromZero(engine::RectTransform& rect, float duration, float overshoot);
    void PlayClip(const char* id);
    bool HasOffers() const;
    void SetOfferArea(bool shown);

    // Lays the window out over the whole of `root`: a dim backdrop and the canvas group; the builder is left
    // inside the root.
    static void BuildFrame(engine::ui::ViewBuilder& b, GameplayWindow& window);
    // A text that `window` localises by its id, with `english` as shown before.
    static void Translate(GameplayWindow& window, engine::SceneObject& textObject, const char* id, const char* english);
    // The same for the "Label" of a button; a button without one is logged and keeps its text.
    static void TranslateLabel(GameplayWindow& window, engine::SceneObject& button, const char* id, const char* english);
    // The offer banner area of `placement` under the builder's container.
    static void BuildOfferArea(engine::ui::ViewBuilder& b, GameplayWindow& window, const char* placement, float y);

    AudioManager* audioManager = nullptr;
    GeneralHandler* generalHandler = nullptr;
    LocalizerService* localizer = nullptr;

private:
    bool _followsLanguage = false;
};

}  // namespace kinloom
