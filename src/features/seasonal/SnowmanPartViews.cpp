/*
 * Holds the small views of the snowman builder: tabs, part boxes, slots on the snowman and the buy
 * button. The clickable ones hook their button in Awake and pass the press on through
 * ClickedCallback, deciding nothing themselves. State flows the other way, through setters that
 * the owner calls, and unset image or text references are skipped.
 */
#include "features/seasonal/SnowmanPartViews.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

engine::Sprite SnowmanPartSprite(const std::string& address) {
    // The prefix is 6 characters long, so the size test turns away an address with nothing after
    // it. An emoji address loses its prefix, while a shape address such as "shape/circle" is
    // passed whole.
    if (address.rfind("emoji/", 0) == 0 && address.size() > 6) return engine::Sprite::Emoji(address.substr(6));
    if (address.rfind("shape/", 0) == 0 && address.size() > 6) return engine::Sprite::Shape(address);
    engine::Log::Warning("Xmas23", "snowman part art \"" + address + "\" is not known; the default art is shown");
    return engine::Sprite::Emoji("\u2744\uFE0F");
}

void SnowmanPartTab::Awake() {
    // The tab passes itself along, so one listener can serve several tabs and still tell them
    // apart.
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.Invoke(this); });
}

void SnowmanPartTab::SetTabActive(bool value) {
    _isTabActive = value;
    if (auto* bg = _backgroundImage.Get()) {
        engine::Color c = bg->GetColor();
        // Only the alpha changes; the background keeps its tint and its place for when the tab
        // becomes inactive again.
        c.a = value ? 0.f : 1.f;
        bg->SetColor(c);
    }
    if (auto* icon = _iconImage.Get()) icon->SetColor(value ? _iconActiveColor : _iconInactiveColor);
}

void SnowmanPartItem::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.Invoke(this); });
}

void SnowmanPartItem::SetViewState(SnowmanPartState state) {
    _state = state;
    const bool locked = state == SnowmanPartState::Locked;
    if (auto* box = _boxImage.Get())
        box->SetSprite(locked ? _boxLockedSprite : state == SnowmanPartState::Used ? _boxUsedSprite : _boxUnlockedSprite);
    if (auto* mark = _questionMark.Get()) mark->GetSceneObject().SetActive(locked);
    SetIconImageEnabled(!locked);
    if (auto* used = _usedImage.Get()) used->GetSceneObject().SetActive(state == SnowmanPartState::Used);
}

void SnowmanPartItem::SetIconSprite(const engine::Sprite& sprite) {
    if (auto* icon = _iconImage.Get()) {
        icon->SetSprite(sprite);
        // Called after the sprite is set, because the native size is that of the current sprite.
        icon->SetNativeSize();
    }
}

engine::RectTransform* SnowmanPartItem::IconRectTransform() const {
    auto* icon = _iconImage.Get();
    return icon ? icon->GetSceneObject().GetRectTransform() : nullptr;
}

void SnowmanPartItem::SetIconImageEnabled(bool value) {
    if (auto* icon = _iconImage.Get()) icon->GetSceneObject().SetActive(value);
}

bool SnowmanPartItem::IsIconImageEnabled() const {
    auto* icon = _iconImage.Get();
    return icon && icon->GetSceneObject().IsActiveSelf();
}

void SnowmanPartSlot::SetPartSprite(const engine::Sprite* sprite) {
    auto* image = _partImage.Get();
    if (!image) return;
    // Activity is set before the early return, so a null sprite also hides a picture shown
    // earlier.
    image->GetSceneObject().SetActive(sprite != nullptr);
    if (!sprite) return;
    image->SetSprite(*sprite);
    image->SetNativeSize();
}

bool SnowmanPartSlot::IsPartImageEnabled() const {
    auto* image = _partImage.Get();
    return image && image->GetSceneObject().IsActiveSelf();
}

tw::Sequence SnowmanPartSlot::AnimateHighlight() {
    auto s = tw::MakeSequence(*this);
    // With the default 0.45 seconds each half takes 0.225: up to 1.7 with a slight overshoot, then
    // back to 1.
    const float half = _highlightDuration / 2;
    s.Append(tw::Scale(GetTransform(), _highlightScale, half).SetEase(tw::Ease::OutBack));
    s.Append(tw::Scale(GetTransform(), 1.f, half).SetEase(tw::Ease::InSine));
    return s;
}

bool SnowmanPartSlot::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // The fields to copy are listed by hand, so a new field of the slot has to be added here to
    // reach its clones.
    engine::CloneFields(*this, copy, remap, &SnowmanPartSlot::_partType, &SnowmanPartSlot::_partImage,
                        &SnowmanPartSlot::_highlightScale, &SnowmanPartSlot::_highlightDuration);
    return true;
}

void SnowmanPartBuyButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.Invoke(); });
}

void SnowmanPartBuyButton::SetCost(int cost) {
    if (auto* text = _costText.Get()) text->SetText(IntExtension::FormatNumber(cost, "."));
    // A new cost can change the width of the text, so the listed layouts are rebuilt at once, in
    // list order.
    for (const auto& r : _recalRectTransforms)
        if (auto* rect = r.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
}

}  // namespace kinloom
