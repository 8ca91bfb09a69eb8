/*
 * Builds and plays two popup choices on a shared frame: birth candidates with a reshuffle button,
 * and building models. An opening runs in three parts: BeginShow resets the look and queues the
 * fade, bar and items, the derived view may add steps, and EndShow queues the close button and
 * stores the sequence. That stored sequence is what a later opening or the view's destruction
 * kills. BuildInto makes the whole tree in code and leaves it hidden, ResetView fills the items
 * and AnimateShow reveals them.
 */
#include "features/town/TownChoiceView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/Text.h"
#include "game/CurrencyView.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownLot.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TopRibbonCloseButton.h"

namespace kinloom {

namespace tw = engine::tween;

void TownChoiceView::Start() {
    if (auto* close = _closeButton.Get())
        close->ClickedCallback.Add(*this, [this] {
            // Hiding starts before the listeners are told, so they run with the view already on
            // its way out.
            AnimateHide();
            CloseCallback.InvokeCatching();
        });
}

// The queued steps touch this view's parts, so a running show must not outlive it.
void TownChoiceView::OnDestroy() { _showSequence.Kill(); }

void TownChoiceView::SetParticles(bool on) {
    for (auto& ref : _blinkParticleGO)
        if (auto* o = ref.Get()) o->SetActive(on);
}

tw::Sequence TownChoiceView::BeginShow(const std::vector<engine::Transform*>& items) {
    // An earlier show still running would go on writing scales and the blink over the reset below,
    // so it ends first.
    _showSequence.Kill();
    if (auto* bar = _barRectTransform.Get()) bar->SetLocalScale({1, 0, 1});
    SetParticles(false);
    if (auto* group = _parentCanvasGroup.Get()) group->SetAlpha(0);
    PopupLook::SetInput(_parentCanvasGroup, true);
    // Its hidden place still shows half of it: a choice that cannot be closed does without it.
    if (auto* close = _closeButton.Get()) {
        close->ImmediateHide();
        close->GetSceneObject().SetActive(false);
    }
    // Items are used without a null check; both AnimateShow methods pass only those still alive.
    for (auto* item : items) item->SetLocalScale({0, 0, 1});

    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(PopupLook::FadeGroup(*this, _parentCanvasGroup, 1, _showDuration));
    // By default the fade runs from 0 to 0.15 s and the bar from 0.075 to 0.375 s, so the bar
    // starts to open halfway through the fade.
    if (auto* bar = _barRectTransform.Get())
        seq.Join(tw::Scale(*bar, engine::Vec3{1, 1, 1}, _barScaleDuration).SetEase(tw::Ease::OutBack).SetDelay(_showDuration / 2));
    for (size_t i = 0; i < items.size(); ++i) {
        tw::Tween grow = tw::Scale(*items[i], 1.f, _itemScaleDuration).SetEase(tw::Ease::OutBack);
        // The first item waits for the bar and brings the blink with it. Later ones join with a
        // delay of 0.1 s against 0.3 s of growth by default, so they overlap. An empty list leaves
        // the blink off.
        if (i == 0) {
            seq.AppendCallback(*this, [this] { SetParticles(true); });
            seq.Append(grow);
        } else {
            seq.Join(grow.SetDelay(_itemScaleInterval));
        }
    }
    return seq;
}

// The close button is activated while the sequence is being built, not when its turn comes; its
// entrance then plays last. When closing is not allowed it stays inactive, as BeginShow left it.
tw::Sequence TownChoiceView::EndShow(tw::Sequence seq, bool canClose) {
    if (canClose)
        if (auto* close = _closeButton.Get()) {
            close->GetSceneObject().SetActive(true);
            seq.Append(close->AnimateEntrance());
        }
    _showSequence = seq;
    return seq;
}

tw::Tween TownChoiceView::AnimateHide() {
    // Input goes off before the fade, so a second tap during it does not count.
    PopupLook::SetInput(_parentCanvasGroup, false);
    SetParticles(false);
    return PopupLook::FadeGroup(*this, _parentCanvasGroup, 0, _hideDuration);
}

void TownChoiceView::ImmediateHide() {
    PopupLook::HideNow(_parentCanvasGroup);
    SetParticles(false);
}

// Each Panel opens a level that a later End closes, so the order of calls decides the parents:
// Items is closed before Ribbon opens, which makes both children of the bar. The caller fills the
// returned row.
engine::SceneObject& TownChoiceView::BuildFrame(TownChoiceView& view, engine::SceneObject& root, float barHeight) {
    engine::ui::ViewBuilder b(root);
    b.Panel("Group").Stretch().Group(0, false, false);
    view._parentCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Backdrop", PopupLook::Dim).Stretch();
    // The anchors span the full width, so -20 makes the bar 20 narrower than the group.
    b.Panel("Bar", engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0, 0.5f}, {1, 0.5f}).Size({-20, barHeight});
    view._barRectTransform = b.Last().GetRectTransform();
    b.Text("Sparkle", "\u2728", 60).Anchor({0, 1}).Pos({200, -40}).Size({80, 80}).RaycastTarget(false).Active(false);
    view._blinkParticleGO.emplace_back(&b.Last());
    b.Text("Sparkle2", "\u2728", 44).Anchor({1, 0}).Pos({-60, 40}).Size({70, 70}).RaycastTarget(false).Active(false);
    view._blinkParticleGO.emplace_back(&b.Last());
    b.Panel("Items").Anchor({0.5f, 0.5f}).Pos({0, 20}).Size({680, 440});
    engine::SceneObject& items = b.Last();
    b.End();
    b.Panel("Ribbon", engine::Sprite::Shape("shape/rounded?r=30"), PopupLook::Mark).Anchor({0, 1}).Pivot({0, 0.5f}).Pos({-70, -10}).Size({130, 80});
    auto& ribbon = b.Last().AddComponent<TopRibbonCloseButton>();
    ribbon._ribbonRectTransform = b.Last().GetRectTransform();
    b.Button("CloseButton", "\u2715").Anchor({1, 0.5f}).Pos({-44, 0}).Size({68, 68}).Color(engine::Color::FromBytes(231, 76, 60))
        .Bind(ribbon._closeButton).Bind(ribbon._closeRectTransform);
    b.End();
    view._closeButton = &ribbon;
    b.End();  // bar
    b.End();  // group
    return items;
}

void TownBirthChoiceView::Start() {
    // The base hooks up the close button, which would not react without this call.
    TownChoiceView::Start();
    if (auto* b = _reshuffleButton.Get()) b->AddListener(*this, [this] { ReshuffleCallback.InvokeCatching(); });
}

void TownBirthChoiceView::ResetView(const std::vector<TownPersonData>& records) {
    TownBirthChoiceItem::ResetCandidates(_items, records);
}

void TownBirthChoiceView::SetReshuffleCostText(const CostItem& cost) {
    if (auto* b = _reshuffleButton.Get()) b->SetUp(cost);
}

void TownBirthChoiceView::ApplySkin(const SkinFrame& frame) {
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->ApplySkin(frame);
}

void TownBirthChoiceView::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->Localize();
}

tw::Sequence TownBirthChoiceView::AnimateShow(bool canReshuffle, bool canClose) {
    std::vector<engine::Transform*> items;
    for (auto& ref : _items)
        if (auto* item = ref.Get()) items.push_back(&item->GetTransform());
    CostTypeButton* reshuffle = _reshuffleButton.Get();
    // Folded and disabled before the show; when no reshuffle is allowed nothing below undoes this,
    // so the button stays invisible.
    if (reshuffle) {
        reshuffle->GetTransform().SetLocalScale({0, 0, 1});
        reshuffle->SetInteractable(false);
    }
    tw::Sequence seq = BeginShow(items);
    if (canReshuffle && reshuffle) {
        seq.AppendInterval(0.2f);
        // Taps count from the moment the button starts to grow, not once it has reached full size.
        seq.AppendCallback(*this, [this] {
            if (auto* b = _reshuffleButton.Get()) b->SetInteractable(true);
        });
        seq.Append(tw::Scale(reshuffle->GetTransform(), 1.f, 0.4f).SetEase(tw::Ease::OutBack));
    }
    return EndShow(seq, canClose);
}

TownBirthChoiceView& TownBirthChoiceView::BuildInto(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("TownBirthChoiceView", &parent);
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    auto& view = root.AddComponent<TownBirthChoiceView>();
    engine::SceneObject& items = BuildFrame(view, root, 640);
    for (int i = 0; i < 3; ++i) {
        auto& item = TownBirthChoiceItem::BuildInto(items, "Item" + std::to_string(i));
        // Centres three items on the row at -216, 0 and 216; another count needs another offset.
        item.GetSceneObject().GetRectTransform()->SetAnchoredPosition({216.f * float(i - 1), 0});
        view._items.emplace_back(&item);
    }
    // Parented to the group rather than the bar, so it fades with the view but is not flattened by
    // the bar's folded scale.
    CostTypeButton& reshuffle = CostTypeButton::BuildInto(*view._barRectTransform->GetSceneObject().GetParent(), "Reshuffle", {240, 90}, PopupLook::Mark);
    reshuffle.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    reshuffle.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, -262});
    view._reshuffleButton = &reshuffle;
    {
        // The coin counter hangs on the bar itself, so it folds and opens with it.
        engine::ui::ViewBuilder b(view._barRectTransform->GetSceneObject());
        b.Panel("Coins", engine::Sprite::Shape("shape/rounded?r=34"), engine::Color::FromBytes(255, 236, 210)).Anchor({1, 1}).Pos({-130, -50}).Size({200, 72});
        auto& coins = b.Last().AddComponent<CurrencyView>();
        b.Image("Icon", engine::Sprite::Emoji("\U0001FA99")).Anchor({0, 0.5f}).Pos({36, 0}).Size({54, 54}).RaycastTarget(false).Bind(coins._iconRectTransform);
        b.Text("Amount", "0", 34).Stretch({66, 12, 0, 0}).Color(engine::Color::FromBytes(58, 44, 60)).RaycastTarget(false).Bind(coins._currencyText);
        b.End();
        view._dummyHardCurrencyView = &coins;
    }
    view.ImmediateHide();
    return view;
}

void BuildingChoiceView::ResetView(TownLot* lot, const std::vector<BuildingModel*>& models, const CostItem& premiumCost) {
    SelectedLot = lot;
    // The callback borrows premiumCost by reference, so it has to run before this method returns.
    // The same price goes to each item it is called for.
    BuildingChoiceItem::ShowModels(_items, models, [&](BuildingChoiceItem& item, BuildingModel& model) {
        item.SetPremiumCost(premiumCost);
        item.ResetView(model);
    });
}

void BuildingChoiceView::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->Localize();
}

tw::Sequence BuildingChoiceView::AnimateShow(bool canClose) {
    std::vector<engine::Transform*> items;
    for (auto& ref : _items)
        if (auto* item = ref.Get()) items.push_back(&item->GetTransform());
    // No steps come between the two halves, so the close button follows the items directly.
    return EndShow(BeginShow(items), canClose);
}

BuildingChoiceView& BuildingChoiceView::BuildInto(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("BuildingChoiceView", &parent);
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    auto& view = root.AddComponent<BuildingChoiceView>();
    engine::SceneObject& items = BuildFrame(view, root, 560);
    for (int i = 0; i < 3; ++i) {
        auto& item = BuildingChoiceItem::BuildInto(items, "Item" + std::to_string(i));
        item.GetSceneObject().GetRectTransform()->SetAnchoredPosition({216.f * float(i - 1), 0});
        view._items.emplace_back(&item);
    }
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
