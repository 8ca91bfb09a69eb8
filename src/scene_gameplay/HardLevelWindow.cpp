/*
 * Builds the window that opens a hard level and runs its entrance and exit. Build creates the
 * objects and fills the refs of the window and its countdown, Awake ties the button to
 * AnimateHide, and AnimateShow hands the time to the countdown before fading in. Both animations
 * return their sequence and also keep it in _showHideTween, so the last one started is the one
 * remembered.
 */
#include "scene_gameplay/HardLevelWindow.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "gameplay/CountdownTimer.h"

namespace kinloom {

namespace tw = engine::tween;

void HardLevelWindow::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
}

tw::Sequence HardLevelWindow::AnimateShow(int timeValue, std::optional<float> duration) {
    if (CountdownTimer* timer = Timer()) timer->SetTime(timeValue);
    const float d = duration.value_or(_defShowDuration);
    tw::Sequence s = tw::MakeSequence(*this);
    // Activation is the first step because the fade and scale need an active object to be seen.
    // Input opens here too, so the button can already be tapped during the fade.
    s.AppendCallback(*this, [this] {
        GetSceneObject().SetActive(true);
        SetInput(true);
    });
    s.Append(Fade(1, d));
    // Join runs the scale beside the fade, so the entrance lasts d and not twice d.
    if (auto* rect = _rectTransform.Get()) s.Join(ScaleFromZero(*rect, d, 3));
    _showHideTween = s;
    return s;
}

tw::Sequence HardLevelWindow::AnimateHide(std::optional<float> duration) {
    const float d = duration.value_or(_defHideDuration);
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, d);
    // Switching off comes last; done earlier, it would cut the fade short.
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    _showHideTween = s;
    return s;
}

void HardLevelWindow::Build(engine::SceneObject& root) {
    auto& window = root.AddComponent<HardLevelWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window);
    b.Panel("Card", engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({560, 560});
    // Last() is the element just added, so the card's rect has to be taken before the next element
    // is created.
    window._rectTransform = b.Last().GetRectTransform();
    b.Image("Icon", engine::Sprite::Emoji("🔥")).Anchor({0.5f, 1}).Pos({0, -120}).Size({150, 150}).RaycastTarget(false);
    b.Text("Title", "Hard Level", 54).Anchor({0.5f, 1}).Pos({0, -250}).Size({520, 80}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(window._titleText);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(window, b.Last(), "hard_level.title", "Hard Level");
    b.Panel("Timer").Anchor({0.5f, 1}).Pos({0, -340}).Size({300, 70});
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    timer._safeTextColor = PopupLook::Ink;
    b.Text("Time", "0:00", 48).Stretch().Color(PopupLook::Ink).RaycastTarget(false).Bind(timer._timeText);
    // Closes the Timer panel, so the button below lands in the card and not beside the time text.
    // The End after the button closes the card.
    b.End();
    window._timer = &timer;
    b.Button("Button", "Play").Anchor({0.5f, 0}).Pos({0, 90}).Size({300, 100}).Color(PopupLook::Accent).Bind(window._button);
    TranslateLabel(window, b.Last(), "general.play", "Play");
    b.End();
}

}  // namespace kinloom
