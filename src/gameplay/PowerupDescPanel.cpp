/*
 * Slides a description panel in and out of a clipping strip fixed to one edge of its parent, and
 * dresses it in a skin. Showing and hiding move the same anchored y, between endValueDistance and
 * HiddenY, through one tween slot, so a new move takes the place of the one running. The side
 * chosen in Build decides the anchors, the pivots and the sign of both end positions.
 */
#include "gameplay/PowerupDescPanel.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SkinPanel.h"

namespace kinloom {

namespace {
using engine::Color;

// Any draw mode other than sliced or tiled is shown as a simple image.
engine::ui::Image::Type ImageTypeOf(engine::SpriteDrawMode mode) {
    switch (mode) {
        case engine::SpriteDrawMode::Sliced: return engine::ui::Image::Type::Sliced;
        case engine::SpriteDrawMode::Tiled: return engine::ui::Image::Type::Tiled;
        default: return engine::ui::Image::Type::Simple;
    }
}

// A sprite 20 high at 200 pixels per unit gives 0.1. A pixelsPerUnit of 0 or less gives 0 and
// avoids the division.
float WorldHeight(const engine::Sprite& sprite) { return sprite.pixelsPerUnit > 0 ? sprite.size.y / sprite.pixelsPerUnit : 0; }
}  // namespace

float PowerupDescPanel::HiddenY() const {
    const auto* rect = _rectTransform.Get();
    // For the panel of 128 that Build makes and the default extra of 15 this is 143: up by 143
    // when the panel hangs below the bar, down by 143 when it stands above.
    const float away = (rect ? rect->GetSize().y : 0) + _extraHideDistance;
    return _side == Side::Below ? away : -away;
}

engine::tween::Tween PowerupDescPanel::AnimateShow() {
    _tween.Stop();
    // Flips as the move starts, so IsShown tells where the panel is heading while it still slides.
    _shown = true;
    auto* rect = _rectTransform.Get();
    // An empty sequence, so the caller still gets a tween to wait on or chain.
    if (!rect) return engine::tween::MakeSequence(*this);
    return _tween.Replace(engine::tween::AnchorPosY(*rect, endValueDistance, _showDuration));
}

engine::tween::Tween PowerupDescPanel::AnimateHide() {
    _tween.Stop();
    _shown = false;
    auto* rect = _rectTransform.Get();
    if (!rect) return engine::tween::MakeSequence(*this);
    return _tween.Replace(engine::tween::AnchorPosY(*rect, HiddenY(), _hideDuration));
}

void PowerupDescPanel::ImmediateHide() {
    _tween.Stop();
    _shown = false;
    if (auto* rect = _rectTransform.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, HiddenY()});
}

void PowerupDescPanel::SetTitleText(const std::string& value) {
    if (auto* t = _titleText.Get()) t->SetText(value);
}

void PowerupDescPanel::SetDescText(const std::string& value) {
    if (auto* t = _descText.Get()) t->SetText(value);
}

void PowerupDescPanel::ApplySkinPanel(const SkinPanel& skin) {
    if (auto* background = _backgroundImage.Get()) {
        background->SetType(ImageTypeOf(skin.BGDrawMode()));
        background->SetSprite(skin.BGSprite());
        background->SetColor(skin.BGColor());
    }
    auto* line = _lineImage.Get();
    if (line) {
        line->SetType(ImageTypeOf(skin.LineTopDrawMode()));
        line->SetSprite(skin.LineTopSprite());
    }
    if (auto* parent = _lineParentRectTransform.Get()) {
        // A line sprite with a WorldHeight of 0.1 makes the line's parent 10 high.
        const float height = WorldHeight(skin.LineTopSprite()) * 100;
        parent->SetSizeDelta({parent->GetSizeDelta().x, height});
        // Half the height stands the line on the panel's top edge, as Build does with 8 high at y
        // 4, and the skin's offset then lowers it: height 10 with offset 2 gives 3.
        parent->SetAnchoredPosition({parent->GetAnchoredPosition().x, height / 2 - skin.LineTopOffsetYPx()});
    }
    if (line) line->SetColor(skin.LineTopColor());
}

PowerupDescPanel& PowerupDescPanel::Build(engine::SceneObject& parent, Side side) {
    engine::BuildHold hold;
    namespace ui = engine::ui;
    // The strip's edge on the bar, and the panel's edge on the strip's far side from the bar.
    const float barEdge = side == Side::Below ? 0.f : 1.f, panelEdge = 1 - barEdge;
    auto& strip = engine::SceneObject::CreateUI("PowerupDescArea", &parent);
    auto* stripRect = strip.GetRectTransform();
    stripRect->SetAnchors({0, barEdge}, {1, barEdge});
    // With its pivot on the opposite edge from its anchors, the strip lies wholly outside the
    // parent: its top on the parent's bottom edge for Below, its bottom on the parent's top edge
    // for Above.
    stripRect->SetPivot({0.5f, panelEdge});
    stripRect->SetSizeDelta({40, 150});
    // Clips the panel, which is what makes it vanish at HiddenY although its object stays active.
    strip.AddComponent<ui::RectMask>();

    auto& root = engine::SceneObject::CreateUI("PowerupDescPanel", &strip);
    auto& panel = root.AddComponent<PowerupDescPanel>();
    panel._side = side;
    ui::ViewBuilder b(root);
    auto* rect = root.GetRectTransform();
    rect->SetAnchors({0.5f, panelEdge}, {0.5f, panelEdge});
    rect->SetPivot({0.5f, panelEdge});
    rect->SetSizeDelta({440, 128});
    panel._rectTransform = rect;
    // At rest the panel sits 6 in from the strip's bar edge, and 6 + 128 = 134 fits the strip's
    // height of 150.
    panel.endValueDistance = side == Side::Below ? -6 : 6;
    b.Image("Background", engine::Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 248, 236)).Stretch().Bind(panel._backgroundImage);
    panel._backgroundImage->SetPreserveAspect(false);
    b.Panel("LineParent").Anchor({0, 1}, {1, 1}).Size({-40, 8}).Pos({0, 4});
    panel._lineParentRectTransform = b.Last().GetRectTransform();
    b.Image("Line", engine::Sprite::Shape("shape/rounded?r=4"), Color::FromBytes(200, 179, 147)).Stretch().Bind(panel._lineImage);
    panel._lineImage->SetPreserveAspect(false);
    b.End();
    b.Text("Title", "", 32).Anchor({0, 1}, {1, 1}).Pos({0, -30}).Size({-40, 40}).Color(Color::FromBytes(70, 52, 44)).Bind(panel._titleText);
    b.Text("Desc", "", 26).Anchor({0, 0}, {1, 1}).Pos({0, -22}).Size({-40, -56}).Color(Color::FromBytes(110, 92, 80)).Bind(panel._descText);
    // HiddenY reads the rect, its size and the side, so this waits until all three are set.
    panel.ImmediateHide();
    return panel;
}

}  // namespace kinloom
