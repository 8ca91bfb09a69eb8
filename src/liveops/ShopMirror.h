#pragma once
#include "engine/Component.h"

namespace kinloom {

// Lays a view of the shop out in the reading direction of the shop's language. Read from right to left, the
// view is its own mirror image: every part's rect on the other side, texts aligned to the other edge, rows of
// items in the reverse order and arrows turned, so icons stand on the right and buttons on the left. Drawn
// left to right the view is left exactly as it was built. A part that holds a ShopMirror of its own (a row
// made later, a header) follows its own and is passed over.
class ShopMirror : public engine::Component {
public:
    // Whether the shop's texts are in a language read from right to left (Arabic, Hebrew).
    static bool ReadsRightToLeft();
    // The view on `object` in the shop's reading direction (a ShopMirror added when it has none).
    static ShopMirror& Follow(engine::SceneObject& object);

    bool IsRightToLeft() const { return rightToLeft_; }
    // Mirrors the view when it is not yet laid out in that direction.
    void SetRightToLeft(bool rightToLeft);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

private:
    bool rightToLeft_ = false;
};

}  // namespace kinloom
