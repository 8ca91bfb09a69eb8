/*
 * Draws one node of the level path from a Data value: SetUp sets the scale, number and link, then
 * hands the style to SetNode and the gift to SetGift.
 */
#include "lobby/HomeNode.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/util/ComponentExtensions.h"
#include "lobby/GameModeNode.h"

namespace kinloom {

void HomeNode::SetUp(const Data& data) {
    float scale = data.ActiveNode ? activeScale : 1.f;
    if (engine::Transform* t = parentNode.Get()) t->SetLocalScale({scale, scale, scale});
    if (engine::ui::Text* text = levelNumber.Get()) text->SetText(std::to_string(data.NodeLevel));
    ComponentExtensions::TrySetActive(nextProgressActive, data.NextActive);
    ComponentExtensions::TrySetActive(nextProgressInactive, !data.NextActive);
    // A passed node keeps its reached picture: ActiveNode false with NextActive true still gives
    // true. Only nodes ahead get the other one.
    SetNode(data.NodeType, data.ActiveNode || data.NextActive);
    SetGift(data.Gift);
}

void HomeNode::SetNode(ProgressNodeType type, bool active) {
    auto style = [&](const engine::Ref<GameModeNode>& node, ProgressNodeType own) {
        GameModeNode* n = node.Get();
        if (!n) return;
        // A type that matches none of the three, such as None, hides them all.
        n->SetActive(type == own);
        n->SetState(active);
    };
    style(regularNode, ProgressNodeType::Normal);
    style(coupleNode, ProgressNodeType::Match);
    style(hardNode, ProgressNodeType::Hard);
}

void HomeNode::SetGift(bool state) {
    ComponentExtensions::TrySetActive(gift, state);
    if (engine::ui::Text* text = levelNumber.Get()) text->GetSceneObject().SetActive(!state);
}

}  // namespace kinloom
