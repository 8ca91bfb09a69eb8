#include "gameplay/UnlockPopup.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void UnlockPopup::SetRewardQtyText(const std::vector<SimpleGameItem>& items) {
    bool found = false;
    for (const auto& item : items) {
        if (item.Type != GameItemType::Coin) continue;
        found = true;
        if (auto* t = _rewardQtyText.Get()) t->SetText(engine::Format(_rewardQtyFormat, item.Count));
    }
    if (auto* group = _rewardGroup.Get()) group->SetActive(found);
}

UnlockPopup& UnlockPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& view = MakeActionPopup<UnlockPopup>(parent, {"UnlockPopup", "🔓", "unlock.title", "Unlocked!", "unlock.content",
                                                       "Something new is waiting for you.", "unlock.button", "Great"});
    engine::ui::ViewBuilder b(view._contentRectTransform->GetSceneObject());
    b.Panel("Reward").Anchor({0.5f, 0}).Pos({0, 190}).Size({300, 56}).Active(false);
    view._rewardGroup = &b.Last();
    b.Text("RewardQty", "", 40).Stretch().Color(PopupLook::Accent).Bind(view._rewardQtyText);
    b.End();
    return view;
}

}  // namespace kinloom
