/*
 * Lays out the popup's card, wires its two buttons and prepares its texts for localisation.
 * BuildActionView fills the view's references and the _localizables list; Start later attaches the
 * click handlers to those references, and Localize walks that list.
 */
#include "foundation/ui/ActionPopup.h"

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void ActionPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void ActionPopup::SetTitleText(const std::string& value) {
    if (auto* t = _titleText.Get()) t->SetText(value);
}

void ActionPopup::Start() {
    // The base Start is skipped when the caller does the hiding, so _hidesOnButtons has to be set
    // before Start runs; a later change reaches only the close handler below.
    if (_hidesOnButtons) FadePopup::Start();
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ActionCallback.InvokeCatching(); });
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] {
            // With _hidesOnButtons false and _hidesOnClose true, only this button hides the popup.
            // The hide begins before CloseCallback is raised.
            if (_hidesOnButtons || _hidesOnClose) AnimateHide();
            CloseCallback.InvokeCatching();
        });
}

void ActionPopup::BuildActionView(engine::SceneObject& popup, ActionPopup& view, const Texts& texts) {
    engine::ui::ViewBuilder b(popup);
    view._contentRectTransform = PopupLook::OpenCard(b, {600, 560});
    b.Text("Title", texts.title, 44).Anchor({0.5f, 1}).Pos({0, -64}).Size({520, 70}).Color(PopupLook::Ink).Bind(view._titleText);
    b.Image("Icon", engine::Sprite::Emoji(texts.icon)).Anchor({0.5f, 1}).Pos({0, -180}).Size({120, 120}).RaycastTarget(false);
    b.Text("ContentText", texts.content, 32).Stretch({40, 40, 260, 170}).Color(PopupLook::Ink).Bind(view._contentText);
    b.Button("Button", texts.button).Anchor({0.5f, 0}).Pos({0, 88}).Size({300, 96}).Color(PopupLook::Accent).Bind(view._button)
        .Bind(view._buttonText, "Label");
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-44, -44}).Size({64, 64}).Color(PopupLook::Mark).Bind(view._closeButton);
    b.End();

    // A window is built on an existing root, which may already have a CanvasGroup.
    view._canvasGroup = &popup.GetOrAddComponent<engine::CanvasGroup>();
    for (auto [text, id] : {std::pair{view._titleText, texts.titleId}, std::pair{view._contentText, texts.contentId},
                            std::pair{view._buttonText, texts.buttonId}}) {
        // A text without an id gets no localiser and keeps the wording it was built with.
        if (!text || id.empty()) continue;
        auto& label = text->GetSceneObject().AddComponent<TextLocalizable>();
        label._uiText = text;
        label._overrideL10NId = id;
        // Taken after the builder has set the text, so it holds the default wording.
        label._origTextValue = text->GetText();
        view._localizables.push_back(engine::Ref<Localizable>(&label));
    }
}

}  // namespace kinloom
