#include "features/race/RaceRewardBoxNew.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceViews.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;


void RewardBaloonNew::Awake() {
    if (!hideOnStart) return;
    GetSceneObject().GetTransform().SetLocalScale(0.f);
    isShow = false;
}

tw::Tween RewardBaloonNew::AnimateShow() {
    isShow = true;
    return tw::Scale(GetSceneObject().GetTransform(), 1, showDuration).SetEase(tw::Ease::OutBack);
}

tw::Tween RewardBaloonNew::AnimateHide() {
    isShow = false;
    return tw::Scale(GetSceneObject().GetTransform(), 0, hideDuration);
}

void RewardBaloonNew::UpdateRewardView(const std::vector<SimpleGameItem>& rewards) {
    for (size_t i = 0; i < itemViews.size(); ++i) {
        SimpleGameItemView* view = itemViews[i].Get();
        if (!view) continue;
        if (i < rewards.size()) view->SetUp(rewards[i]);
        view->SetActive(i < rewards.size());
    }
}

void RaceRewardBoxNew::Awake() {
    for (const auto& b : buttons)
        if (auto* button = b.Get()) button->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("race reward box", *this); });
}

void RaceRewardBoxNew::SetTakenActive(bool isTaken) {
    if (auto* o = activeObject.Get()) o->SetActive(!isTaken);
    if (auto* o = takenObject.Get()) o->SetActive(isTaken);
}

bool RaceRewardBoxNew::IsTaken() const {
    const engine::SceneObject* taken = takenObject.Get();
    return taken && taken->IsActiveSelf();
}

void RaceRewardBoxNew::ToggleRewardBalloon() {
    RewardBaloonNew* b = balloon.Get();
    if (!b) return;
    if (b->IsShow()) b->AnimateHide();
    else b->AnimateShow();
}

void RaceRewardBoxNew::Fill(const std::vector<SimpleGameItem>& rewards) {
    RewardBaloonNew* b = balloon.Get();
    if (!b) return;
    b->AnimateHide().Complete();
    b->UpdateRewardView(rewards);
}

void RaceRewardBoxNew::OnBoxClicked(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, RaceRewardBoxNew& clicked) {
    clicked.ToggleRewardBalloon();
    for (const auto& box : boxes) {
        RaceRewardBoxNew* other = box.Get();
        if (!other || other == &clicked) continue;
        if (RewardBaloonNew* b = other->balloon.Get(); b && b->IsShow()) b->AnimateHide();
    }
}

RaceRewardBoxNew& RaceRewardBoxNew::Build(engine::SceneObject& parent, int rank, engine::Vec2 size, int items) {
    auto& root = engine::SceneObject::CreateUI("Box" + std::to_string(rank), &parent);
    root.GetRectTransform()->SetSizeDelta(size);
    auto& box = root.AddComponent<RaceRewardBoxNew>();
    engine::ui::ViewBuilder b(root);
    const char* face = rank >= 1 && rank <= 3 ? RaceMedals[static_cast<size_t>(rank - 1)] : "\U0001F381";
    b.Button("Open", "").Stretch().Color(engine::Color(1, 1, 1, 0));
    box.buttons.push_back(b.Get<engine::ui::Button>());
    b.Image("Active", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Size(size * 0.8f).RaycastTarget(false);
    box.activeObject = &b.Last();
    b.Image("Medal", engine::Sprite::Emoji(face)).Anchor({1, 0}).Pos({-size.x * 0.18f, size.y * 0.18f}).Size(size * 0.42f)
        .RaycastTarget(false);
    b.Image("Taken", engine::Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Size(size * 0.6f).RaycastTarget(false);
    box.takenObject = &b.Last();
    b.Last().SetActive(false);

    b.Panel("Balloon", engine::Sprite::Shape("shape/rounded?r=22"), engine::Color(1, 0.93f, 0.7f, 1)).Anchor({0.5f, 1}).Pivot({0.5f, 0})
        .Pos({0, 10}).Size({size.x * 1.3f * static_cast<float>(items), size.y * 1.1f});
    auto& balloon = b.Last().AddComponent<RewardBaloonNew>();
    box.balloon = &balloon;
    b.Row("Items", 6).Stretch({8, 8, 8, 8});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    engine::SceneObject& row = b.Last();
    b.End();
    b.End();
    if (const engine::Prefab* item = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::SmallItemKey))
        for (int i = 0; i < items; ++i)
            if (engine::SceneObject* made = engine::Instantiate(*item, &row, "Item" + std::to_string(i)))
                balloon.itemViews.push_back(made->GetComponent<SimpleGameItemView>());
    return box;
}

}  // namespace kinloom
