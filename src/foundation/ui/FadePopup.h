#pragma once
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// What the one-button information popups of both generations share: a group that fades and gates input, a
// panel that pops in and out by scale, a message, one button that closes it, and their localisable texts.
class FadePopup : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::ui::Text> _contentText;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _buttonText;
    float _showDuration = 0.4f;
    float _hideDuration = 0.4f;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::tween::Sequence _showHideTween;

    virtual engine::tween::Sequence AnimateShow() { return Show(false); }
    virtual engine::tween::Sequence AnimateHide() { return Hide(false); }
    // Hidden at once; the object stays active.
    void ImmediateHide();
    void SetContentText(const std::string& value);
    void SetButtonText(const std::string& value);
    virtual void Localize() = 0;

protected:
    void Start() override;
    // The show and hide animations; `activation` also switches the popup's object on first / off last.
    engine::tween::Sequence Show(bool activation);
    engine::tween::Sequence Hide(bool activation);
    void SetGroupInput(bool on);
    // Builds the popup's view into `popup`: a dimmed backdrop, a card ("Content") with the message
    // ("ContentText") and the button ("Button", label "Button/Label"), each text localised by its id.
    static void BuildView(engine::SceneObject& popup, FadePopup& view, const std::string& contentId,
                          const std::string& buttonId);
    // A popup of type T named `name`, built hidden over the whole of `parent`.
    template <class T>
    static T& MakePopup(engine::SceneObject& parent, std::string name, const std::string& contentId,
                        const std::string& buttonId) {
        engine::BuildHold hold;
        auto& popup = engine::SceneObject::CreateUI(std::move(name), &parent);
        auto& view = popup.AddComponent<T>();
        BuildView(popup, view, contentId, buttonId);
        view.ImmediateHide();
        return view;
    }

private:
    void OnButtonClicked() { AnimateHide(); }
    void CompleteRunning();
};

}  // namespace kinloom
