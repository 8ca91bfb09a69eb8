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
#include "game/GameItemType.h"

namespace kinloom {

engine::tween::Sequence PurchaseSuccessView::AnimateShow(const GameItem& reward, std::function<void()> onHide) {
    _onHide = std::move(onHide);
    auto items = GameItemExtension::ToSimpleGameItems(&reward);
    // One skin is shown by its own picture.
    for (auto& item : items)
        if (item.Type == GameItemType::Skin && item.StringTarget.empty() && reward.SkinIds().size() == 1) item.StringTarget = reward.SkinIds().front();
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
    // The items sit in a row under the title.
    auto* content = view._contentRectTransform.Get();
    engine::ui::ViewBuilder b(content->GetSceneObject());
    b.Row("Items", 16).Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({520, 130}).With<engine::ui::HorizontalLayoutGroup>(
        [](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    for (int i = 0; i < kItemViews; ++i) {
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> amount;
        b.Panel("Item" + std::to_string(i)).Width(110).Height(130);
        auto& slot = b.Last();
        b.Image("Icon", engine::Color::White()).Anchor({0.5f, 1}).Pos({0, -44}).Size({84, 84}).RaycastTarget(false).Bind(icon);
        b.Text("Amount", "", 30).Anchor({0.5f, 0}).Pos({0, 18}).Size({110, 40}).Color(PopupLook::Ink).Bind(amount);
        b.End();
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
