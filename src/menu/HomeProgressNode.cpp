/*
 * Switches a path node between its per-type looks and dresses the matching one for its state.
 * ResetNodeView first sets every look's visibility, then applies sprites, scale, glow, text and
 * coin to the match. The active flag picks the sprites, while the highlight flag drives scale and
 * glow. Parts left unset in a look are skipped.
 */
#include "menu/HomeProgressNode.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void HomeProgressNode::SetGOActive(bool value) { GetSceneObject().SetActive(value); }

void HomeProgressNode::ResetNodeView(ProgressNodeType type, bool isActive, bool isHighlight, const std::string& text,
                                     bool isCoin) {
    Node* match = nullptr;
    for (auto& node : _nodes) {
        if (node._nodeTransform) node._nodeTransform->SetActive(node._nodeType == type);
        if (node._nodeType == type) match = &node;
    }
    if (!match) return;
    if (auto* image = match->_nodeImage.Get()) image->SetSprite(isActive ? match->_nodeActiveSprite : match->_nodeInactiveSprite);
    if (auto* visual = match->_nodeTransform.Get()) {
        // The scale is written in both cases, so a look highlighted earlier shrinks back: 1.4 by
        // default when highlighted, 1 otherwise.
        const float scale = isHighlight ? match->_nodeHighlightScale : 1.f;
        visual->GetTransform().SetLocalScale({scale, scale, scale});
    }
    if (auto* glow = match->_nodeGlowImage.Get()) glow->SetEnabled(isHighlight);
    if (auto* label = match->_nodeLabelImage.Get()) {
        label->SetSprite(isActive ? match->_nodeLabelActiveSprite : match->_nodeLabelInactiveSprite);
        // The label's glow is touched only when the label image is set.
        if (auto* labelGlow = match->_nodeLabelGlowImage.Get()) labelGlow->SetEnabled(isHighlight);
    }
    if (auto* t = match->_text.Get()) t->SetText(text);
    if (auto* coin = match->_coinGO.Get()) coin->SetActive(isCoin);
}

void HomeProgressNode::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
