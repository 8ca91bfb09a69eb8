/*
 * Offers the next level in a popup that fades in and out through a single stored sequence. Build
 * creates it hidden and binds the fields, Awake connects the two buttons, and AnimateShow writes
 * the level number before the entrance starts. Showing, hiding and immediate hiding each stop
 * whatever animation is still running, so two never compete for the same canvas group.
 */
#include "features/town/RecommendPlayPopup.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"

namespace kinloom {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

// The component is added before its buttons exist, and Awake skips a null button silently. Without
// the hold the clicks would stay unconnected.
RecommendPlayPopup& RecommendPlayPopup::Build(engine::SceneObject& parent) {
    // Awake sees the bound fields.
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("RecommendPlayPopup", &parent);
    auto& popup = root.AddComponent<RecommendPlayPopup>();
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    popup._canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    b.Image("Backdrop", PopupLook::Dim).Stretch();
    b.Panel("Popup", Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({520, 440}).Bind(popup._popupRectTransform);
    b.Image("Hammers", Sprite::Emoji("\U0001F528")).Anchor({0.5f, 1}).Pos({-70, -150}).Size({150, 150}).RaycastTarget(false);
    b.Image("Levels", Sprite::Emoji("\U0001F3AF")).Anchor({0.5f, 1}).Pos({90, -150}).Size({120, 120}).RaycastTarget(false);
    b.Button("PlayButton", "Lv. 1").Anchor({0.5f, 0}).Pos({0, 100}).Size({280, 100}).Color(PopupLook::Accent).Bind(popup._playButton);
    // The label is a child made by the button, so it is looked up by name once the button is
    // bound.
    popup._playButtonText = ui::FindChildChecked<ui::Text>(popup._playButton->GetSceneObject(), "Label");
    b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-46, -46}).Size({72, 72}).Color(Color::FromBytes(234, 120, 152)).Bind(popup._closeButton);
    b.End();
    PopupLook::HideNow(popup._canvasGroup);
    return popup;
}

void RecommendPlayPopup::Awake() {
    if (auto* b = _playButton.Get()) b->onClick.Add(*this, [this] { PlayCallback.Invoke(); });
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] {
            // CloseCallback waits for the hide sequence to complete, so the owner hears of it
            // after the popup has gone.
            AnimateHide().OnComplete(*this, [this] { CloseCallback.Invoke(); });
        });
}

// The new sequence is already created when this is called; the old one is killed before its handle
// is overwritten, as it could not be stopped afterwards.
tw::Sequence RecommendPlayPopup::Replace(tw::Sequence s) {
    showHide.Kill();
    showHide = s;
    return s;
}

// With the default text "Lv. {0}", level 12 gives "Lv. 12". The text is formatted anew at each
// show, so the "Lv. 1" from Build is just a placeholder.
tw::Sequence RecommendPlayPopup::AnimateShow(int levelNumber) {
    // A remote text with a broken placeholder is shown as it stands.
    if (auto* text = _playButtonText.Get()) text->SetText(engine::Format(_playButtonL10N.GetRunningTranslateValue(), levelNumber));
    return Replace(PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(), EntranceTimings()));
}

tw::Sequence RecommendPlayPopup::AnimateHide() { return Replace(PopupLook::Exit(*this, _canvasGroup, _hideDuration)); }

void RecommendPlayPopup::ImmediateHide() {
    // Killed first, since a sequence still running would go on changing the canvas group after
    // HideNow.
    showHide.Kill();
    PopupLook::HideNow(_canvasGroup);
}

void RecommendPlayPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
