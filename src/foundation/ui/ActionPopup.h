#pragma once
#include <string>

#include "engine/Callback.h"
#include "foundation/ui/FadePopup.h"

namespace kinloom {

// A one-button popup with a close button: the action button raises ActionCallback, the close button
// CloseCallback; both hide it unless the popup leaves that to its caller. The app-wide offer and notice popups of the old generation build on it.
class ActionPopup : public FadePopup {
public:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _titleText;

    engine::Callback<> ActionCallback;
    engine::Callback<> CloseCallback;
    // Whether the two buttons also hide it (a popup whose caller hides it says no).
    bool _hidesOnButtons = true;
    // Whether the close button hides it even when the action button leaves that to the caller.
    bool _hidesOnClose = false;

    void Localize() override;
    void SetTitleText(const std::string& value);

protected:
    void Start() override;

    struct Texts {
        std::string name;
        std::string icon;  // an emoji
        std::string titleId, title;
        std::string contentId, content;
        std::string buttonId, button;
    };
    // A popup of type T, hidden, over the whole of `parent`, each text localised by its id with its English
    // default.
    template <class T>
    static T& MakeActionPopup(engine::SceneObject& parent, const Texts& texts) {
        engine::BuildHold hold;
        auto& popup = engine::SceneObject::CreateUI(texts.name, &parent);
        auto& view = popup.AddComponent<T>();
        BuildActionView(popup, view, texts);
        view.ImmediateHide();
        return view;
    }

    // The same popup as a window: T on `root` itself, as a window prefab builds it.
    template <class T>
    static T& MakeActionWindow(engine::SceneObject& root, const Texts& texts) {
        auto& view = root.AddComponent<T>();
        BuildActionView(root, view, texts);
        view.ImmediateHide();
        return view;
    }

private:
    static void BuildActionView(engine::SceneObject& popup, ActionPopup& view, const Texts& texts);
};

}  // namespace kinloom
