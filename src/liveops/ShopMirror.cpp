/*
 * Flips a built view in place between the two reading directions. Follow puts the component on the
 * view's root and compares the language with the stored flag; a difference mirrors the root's own
 * content and then walks down through its children. The root's own rect is not moved. Each step
 * undoes itself when repeated, so the same walk also turns a view back, and the flag must
 * therefore match the layout.
 */
#include "liveops/ShopMirror.h"

#include <string>
#include <utility>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

using engine::ui::TextAnchor;

// Centred anchors have no side and come back unchanged.
TextAnchor Mirrored(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
        case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
        case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
        default: return a;
    }
}

// A label that is only an arrow points the other way.
void TurnArrow(engine::ui::Text& text) {
    // The whole label has to equal an arrow; one with further characters stays as it is.
    static constexpr std::pair<const char*, const char*> kArrows[] = {{"\u25B6", "\u25C0"}, {"\u2192", "\u2190"}};
    for (const auto& [right, left] : kArrows) {
        if (text.GetText() == right) text.SetText(left);
        else if (text.GetText() == left) text.SetText(right);
        else continue;
        return;
    }
}

// The rect's mirror image across its parent's vertical centre line.
void MirrorRect(engine::RectTransform& rect) {
    const engine::Vec2 min = rect.GetAnchorMin(), max = rect.GetAnchorMax(), pivot = rect.GetPivot();
    const engine::Vec2 at = rect.GetAnchoredPosition();
    // The edges trade roles, so the minimum stays below the maximum: anchors 0 to 0.25 become 0.75
    // to 1.
    rect.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    // Pivot and offset flip together: pivot 0 at x 20 becomes pivot 1 at x -20, the same distance
    // from the opposite side.
    rect.SetPivot({1 - pivot.x, pivot.y});
    rect.SetAnchoredPosition({-at.x, at.y});
}

// What the object draws or arranges itself, not its own place.
void MirrorContent(engine::SceneObject& object) {
    if (auto* text = object.GetComponent<engine::ui::Text>()) {
        text->SetAlignment(Mirrored(text->GetAlignment()));
        TurnArrow(*text);
    }
    if (auto* group = object.GetComponent<engine::ui::LayoutGroup>()) {
        engine::ui::Padding padding = group->GetPadding();
        std::swap(padding.left, padding.right);
        group->SetPadding(padding).SetChildAlignment(Mirrored(group->GetChildAlignment()));
    }
    // A row's items in the reverse order; a column keeps its order.
    if (object.GetComponent<engine::ui::HorizontalLayoutGroup>()) {
        engine::Transform& t = object.GetTransform();
        const int count = t.ChildCount();
        // Moves the last child to each place in turn: A B C becomes C A B, then C B A. With no
        // child or one the loop does not run.
        for (int i = 0; i + 1 < count; ++i) t.GetChild(count - 1)->SetSiblingIndex(i);
    }
}

void MirrorBelow(engine::SceneObject& parent) {
    // A layout group places its children itself, whichever side they were built on.
    const bool placed = parent.GetComponent<engine::ui::LayoutGroup>() != nullptr;
    for (engine::Transform* child : parent.GetTransform().Children()) {
        engine::SceneObject& object = child->GetSceneObject();
        // Skips the entire subtree, not just this object, because the descent below is skipped
        // too.
        if (object.GetComponent<ShopMirror>()) continue;
        if (engine::RectTransform* rect = object.GetRectTransform(); rect && !placed) MirrorRect(*rect);
        // Comes before the descent, so a row's children are already reordered when the next call
        // walks them.
        MirrorContent(object);
        MirrorBelow(object);
    }
}

}  // namespace

bool ShopMirror::ReadsRightToLeft() {
    const std::string& locale = sdk::liveops::ConfigService::Instance().Locale();
    // "ar-EG" gives "ar"; without a separator the search returns npos and the whole locale is
    // kept. The comparison is case-sensitive.
    const std::string language = locale.substr(0, locale.find_first_of("-_"));
    return language == "ar" || language == "he" || language == "iw" || language == "fa" || language == "ur";
}

ShopMirror& ShopMirror::Follow(engine::SceneObject& object) {
    ShopMirror& mirror = object.GetOrAddComponent<ShopMirror>();
    mirror.SetRightToLeft(ReadsRightToLeft());
    return mirror;
}

void ShopMirror::SetRightToLeft(bool rightToLeft) {
    // Mirroring is a toggle: running it again for the same direction would undo it.
    if (rightToLeft == rightToLeft_) return;
    rightToLeft_ = rightToLeft;
    MirrorContent(GetSceneObject());
    MirrorBelow(GetSceneObject());
}

bool ShopMirror::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // The copy needs the flag along with the layout, or a later Follow would mirror it a second
    // time.
    engine::CloneFields(*this, copy, remap, &ShopMirror::rightToLeft_);
    return true;
}

}  // namespace kinloom
