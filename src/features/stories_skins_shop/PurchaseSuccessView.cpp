#include "features/stories_skins_shop/PurchaseSuccessView.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"

namespace kinloom {

engine::tween::Sequence PurchaseSuccessView::AnimateShow(const GameItem& reward, std::function<void()> onHide) {
    _onHide = std::move(onHide);
    const auto items = GameItemExtension::ToSimpleGameItems(&reward);
    _shownItems = 0;
    for (size_t i = 0; i < _itemViews.size(); ++i) {
        SimpleGameItemView* view = _itemViews[i].Get();
        if (!view) continue;
        const bool shown = i < items.size();
        view->SetActive(shown);
        if (shown) {
            view->SetUp(items[i]);
            ++_shownItems;
        }
    }
    return ActionPopup::AnimateShow();
}

void PurchaseSuccessView::Start() {
    ActionPopup::Start();
    auto done = [this] {
        if (auto onHide = std::exchange(_onHide, nullptr)) onHide();
    };
    ActionCallback.Add(*this, done);
    CloseCallback.Add(*this, done);
}

PurchaseSuccessView& PurchaseSuccessView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& view = MakeActionPopup<PurchaseSuccessView>(
        parent, {"PurchaseSuccessView", "🎉", "purchase_success.title", "Thank you!", "purchase_success.content", "You received:",
                 "purchase_success.button", "Continue"});
    // The items sit in a row under the message.
    auto* content = view._contentRectTransform.Get();
    engine::ui::ViewBuilder b(content->GetSceneObject());
    b.Row("Items").Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({520, 120}).Spacing(16);
    for (int i = 0; i < kItemViews; ++i) {
        auto& slot = engine::SceneObject::CreateUI("Item" + std::to_string(i), &b.Last());
        slot.GetRectTransform()->SetSizeDelta({116, 120});
        auto& icon = engine::SceneObject::CreateUI("Icon", &slot).AddComponent<engine::ui::Image>();
        icon.GetRectTransform()->SetAnchoredPosition({0, 16});
        icon.GetRectTransform()->SetSizeDelta({80, 80});
        icon.SetRaycastTarget(false);
        auto& amount = engine::SceneObject::CreateUI("Amount", &slot).AddComponent<engine::ui::Text>();
        amount.GetRectTransform()->SetAnchoredPosition({0, -44});
        amount.GetRectTransform()->SetSizeDelta({116, 44});
        amount.SetFontSize(30);
        amount.SetColor(PopupLook::Ink);
        auto& itemView = slot.AddComponent<SimpleGameItemView>();
        itemView.gameItemIcon = icon;
        itemView.amount = amount;
        view._itemViews.emplace_back(&itemView);
    }
    b.End();
    // The items say it: no message line.
    if (auto* t = view._contentText.Get()) t->GetSceneObject().SetActive(false);
    return view;
}

}  // namespace kinloom
