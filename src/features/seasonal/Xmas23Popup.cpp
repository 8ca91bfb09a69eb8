/*
 * Runs the snowman builder's screen between its views and the event manager. Clicks ask the
 * manager for a change, and the record's callbacks come back to redraw the grid, the slots and the
 * buy button, so click handlers redraw nothing themselves after using or removing a part. A
 * purchase plays as a chain: the bought part flies, is put on the snowman, its slot is
 * highlighted, and then the gift check runs. SetServices has to come before Initialize, and most
 * views and services may be absent, in which case their step is skipped.
 */
#include "features/seasonal/Xmas23Popup.h"

#include <algorithm>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/Xmas23Bar.h"
#include "features/seasonal/Xmas23BuyAnimator.h"
#include "features/seasonal/Xmas23ClaimView.h"
#include "features/seasonal/Xmas23TutorialPopup.h"
#include "features/town/RecommendPlayPopup.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/progress/GameProgressManager.h"

namespace kinloom {

namespace tw = engine::tween;

void Xmas23Popup::Feedback() {
    if (_services.feedback) _services.feedback();
}

void Xmas23Popup::Initialize() {
    // A second run would add each subscription again, so one click would be handled twice.
    if (_isInitialized) return;
    _isInitialized = true;
    // The menu's root; the popup never makes one of its own.
    GameManager* gm = GameManager::Current();
    // The fallbacks below hold this reference and test it at each call, so without a root they do
    // nothing, or report level 1.
    engine::Ref<GameManager> root(gm);
    Services& s = _services;
    // Only what SetServices left unset is taken from the root. With neither, the pointer stays
    // null, which is why later methods test it.
    if (!s.xmas && gm) s.xmas = gm->Xmas23Manager();
    if (!s.currency && gm) s.currency = gm->CurrencyManager();
    if (!s.feedback)
        s.feedback = [root] {
            if (auto* g = root.Get()) g->TriggerButtonFeedback();
        };
    if (!s.levelNumber)
        s.levelNumber = [root] {
            auto* g = root.Get();
            return g && g->ProgressManager() ? g->ProgressManager()->GetLevelNumber() : 1;
        };
    if (!s.grant)
        s.grant = [root](const GameItem& gift) {
            if (auto* g = root.Get(); g && g->ShopManager()) g->ShopManager()->ProcessReward(gift, true);
        };
    if (!s.useSkin)
        s.useSkin = [root](const std::string& id) {
            if (auto* g = root.Get(); g && g->SkinManager()) g->SkinManager()->UseSkin(id);
        };
    if (!s.analytics)
        s.analytics = [root](const std::function<void(BaseAnalyticClient&)>& event) {
            if (auto* g = root.Get(); g && g->AnalyticManager()) g->AnalyticManager()->Send(event);
        };

    // The popup only announces the wish to close; whoever listens to CloseCallback has to take it
    // away.
    if (auto* close = _closeButton.Get())
        close->ClickedCallback.Add(*this, [this] {
            Feedback();
            CloseCallback.Invoke();
        });

    // The opening balance is set at once; later changes are animated through the subscription
    // below.
    if (auto* view = _currencyView.Get(); view && s.currency) view->ImmediateValue(s.currency->EventCurrency());
    if (s.currency)
        s.currency->EventCurrencyChangedCallback.Add(*this, [this](int value) {
            if (auto* view = _currencyView.Get()) view->AnimateValue(value);
        });

    for (const auto& ref : _snowmanPartTabs)
        if (auto* tab = ref.Get())
            tab->ClickedCallback.Add(*this, [this](SnowmanPartTab* clicked) {
                Feedback();
                if (clicked) SelectPartType(clicked->PartType());
            });
    // The first tab is marked directly and the grid is filled for the same tab further down. The
    // two must agree, since the grid itself does not show which kind it holds.
    for (size_t i = 0; i < _snowmanPartTabs.size(); ++i)
        if (auto* tab = _snowmanPartTabs[i].Get()) tab->SetTabActive(i == 0);

    for (const auto& ref : _snowmanPartItems)
        if (auto* item = ref.Get())
            item->ClickedCallback.Add(*this, [this](SnowmanPartItem* clicked) {
                Feedback();
                if (clicked) OnItemClicked(*clicked);
            });

    SnowmanPartTab* first = _snowmanPartTabs.empty() ? nullptr : _snowmanPartTabs.front().Get();
    FillGrid(first ? first->PartType() : SnowmanPartType::None);
    RefreshSlots();

    if (auto* buy = _snowmanBuyButton.Get())
        buy->ClickedCallback.Add(*this, [this] {
            Feedback();
            OnBuyButtonClicked();
        });
    RefreshBuyButton();

    if (auto* animator = _buyAnimator.Get()) animator->ResetView();
    if (auto* bar = _bar.Get(); bar && s.xmas) bar->UpdateViewImmediate(s.xmas->GetOwnedSnowmanPartCount(), s.xmas->Data().IsGiftsClaimed());

    if (auto* tutorial = _tutorialPopup.Get()) {
        tutorial->CloseCallback.Add(*this, [this] { Feedback(); });
        // Switched on and then hidden at once, so hiding starts from an active object whatever
        // state the asset was stored in. The two views below are treated the same way.
        tutorial->GetSceneObject().SetActive(true);
        tutorial->ImmediateHide();
    }
    if (auto* recommend = _recommendPlayPopup.Get()) {
        recommend->CloseCallback.Add(*this, [this] { Feedback(); });
        // Starting a level is left to the listener of RequestPlayCallback; here only the
        // suggestion is hidden.
        recommend->PlayCallback.Add(*this, [this] {
            Feedback();
            if (auto* r = _recommendPlayPopup.Get()) r->AnimateHide();
            RequestPlayCallback.Invoke();
        });
        recommend->GetSceneObject().SetActive(true);
        recommend->ImmediateHide();
    }
    if (auto* claim = _claimView.Get()) {
        claim->RequestOpenCallback.Add(*this, [this](int index, GameItem gift) {
            Feedback();
            OnOpenGift(index, gift);
        });
        claim->UseCallback.Add(*this, [this](GameItem gift) {
            Feedback();
            OnUseGift(gift);
        });
        claim->LaterCallback.Add(*this, [this](GameItem) { Feedback(); });
        claim->GetSceneObject().SetActive(true);
        claim->ImmediateHide();
    }

    if (s.xmas) {
        auto& data = s.xmas->Data();
        // The screen follows the record itself, so a part changed from outside the popup is
        // redrawn too.
        data.UsedSnowmanPartChangedCallback.Add(*this, [this](SnowmanPartType type, std::string oldId, std::string newId) {
            OnUsedPartChanged(type, oldId, newId);
        });
        data.SnowmanPartOwnedCallback.Add(*this, [this](std::string id) { OnPartOwned(id); });
    }
    // The localizer is no part of Services, so without a root the texts do not follow a language
    // change.
    if (gm)
        if (auto* localizer = gm->Localizer()) localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { Localize(); });
}

void Xmas23Popup::OnDestroy() {
    // The subscriptions end with this component; the animations are ended here.
    _buyTween.Kill();
    _useTween.Kill();
    _giftTween.Kill();
    // A finished highlight removes its own copy. One that is cut off here leaves it behind under
    // the slot's parent, so it has to be destroyed separately.
    if (auto* copy = _highlightCopy.Get()) engine::Destroy(*copy);
}

engine::RectTransform* Xmas23Popup::SafeAreaRect() const { return _safeAreaRect.Get(); }

void Xmas23Popup::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    if (auto* t = _tutorialPopup.Get()) t->Localize();
    if (auto* r = _recommendPlayPopup.Get()) r->Localize();
    if (auto* c = _claimView.Get()) c->Localize();
}

SnowmanPartTab* Xmas23Popup::SelectedTab() const {
    for (const auto& ref : _snowmanPartTabs)
        if (auto* tab = ref.Get(); tab && tab->IsTabActive()) return tab;
    return nullptr;
}

SnowmanPartItem* Xmas23Popup::FindItem(const std::string& partId) const {
    // FillGrid switches surplus items off but leaves their old id in place, so without the active
    // test a hidden item could match. The result is null for a part whose kind is not the one on
    // show.
    for (const auto& ref : _snowmanPartItems)
        if (auto* item = ref.Get(); item && item->GetSceneObject().IsActiveSelf() && item->PartId() == partId) return item;
    return nullptr;
}

SnowmanPartSlot* Xmas23Popup::FindSlot(SnowmanPartType type) const {
    for (const auto& ref : _snowmanPartSlots)
        if (auto* slot = ref.Get(); slot && slot->PartType() == type) return slot;
    return nullptr;
}

void Xmas23Popup::SelectPartType(SnowmanPartType type) {
    for (const auto& ref : _snowmanPartTabs)
        if (auto* tab = ref.Get(); tab && tab->IsTabActive() != (tab->PartType() == type)) tab->SetTabActive(tab->PartType() == type);
    FillGrid(type);
}

void Xmas23Popup::FillGrid(SnowmanPartType type) {
    std::vector<SnowmanPart> parts;
    // Without a manager the list stays empty and the loop below hides every item.
    if (_services.xmas) parts = _services.xmas->GetSnowmanParts(type);
    for (size_t i = 0; i < _snowmanPartItems.size(); ++i) {
        auto* item = _snowmanPartItems[i].Get();
        if (!item) continue;
        // Items and parts are paired by position: with 12 items and 10 parts, items 10 and 11 are
        // switched off.
        const bool shown = i < parts.size();
        item->GetSceneObject().SetActive(shown);
        // The id must be set before RefreshItems, which looks up state and icon by it.
        if (shown) item->SetPartId(parts[i].PartId);
    }
    RefreshItems();
}

void Xmas23Popup::RefreshItem(SnowmanPartItem& item) {
    if (!_services.xmas) return;
    item.SetViewState(_services.xmas->GetSnowmanPartState(item.PartId()));
    if (const SnowmanPart* part = _services.xmas->GetSnowmanPart(item.PartId())) item.SetIconSprite(SnowmanPartSprite(part->ShopSprite));
}

void Xmas23Popup::RefreshItems() {
    for (const auto& ref : _snowmanPartItems)
        if (auto* item = ref.Get(); item && item->GetSceneObject().IsActiveSelf()) RefreshItem(*item);
}

void Xmas23Popup::RefreshSlot(SnowmanPartSlot& slot) {
    const SnowmanPart* used = _services.xmas ? _services.xmas->GetUsedSnowmanPart(slot.PartType()) : nullptr;
    if (!used) {
        // A null sprite empties the slot; OnUsedPartChanged then asks the slot whether its image
        // is on to tell a removal from a placement.
        slot.SetPartSprite(nullptr);
        return;
    }
    // Parse fills in a missing part sprite, but an authored empty one can still arrive here and
    // falls back to the shop sprite.
    const engine::Sprite sprite = SnowmanPartSprite(used->PartSprite.empty() ? used->ShopSprite : used->PartSprite);
    slot.SetPartSprite(&sprite);
}

void Xmas23Popup::RefreshSlots() {
    for (const auto& ref : _snowmanPartSlots)
        if (auto* slot = ref.Get()) RefreshSlot(*slot);
}

void Xmas23Popup::RefreshBuyButton() {
    auto* buy = _snowmanBuyButton.Get();
    if (!buy || !_services.xmas) return;
    const bool shown = !_services.xmas->IsAllSnowmanPartsOwned();
    buy->GetSceneObject().SetActive(shown);
    // The price is asked for only while a part is left to buy.
    if (shown) buy->SetCost(_services.xmas->GetSnowmanPartCost());
}

void Xmas23Popup::OnItemClicked(SnowmanPartItem& item) {
    if (!_services.xmas) return;
    // A click toggles: a used part comes off, an unlocked one goes on, and a part in another state
    // is ignored. The redraw follows through OnUsedPartChanged.
    switch (_services.xmas->GetSnowmanPartState(item.PartId())) {
        case SnowmanPartState::Used:
            if (const SnowmanPart* part = _services.xmas->GetSnowmanPart(item.PartId())) _services.xmas->UnuseSnowmanPart(part->PartType);
            break;
        case SnowmanPartState::Unlocked: _services.xmas->UseSnowmanPart(item.PartId()); break;
        default: break;
    }
}

void Xmas23Popup::OnBuyButtonClicked() {
    GameXmas23Manager* xmas = _services.xmas;
    if (!xmas) return;
    // A purchase that cannot be made leads to the suggestion to play a level instead of an error.
    if (!xmas->CanBuySnowmanPart()) {
        if (auto* recommend = _recommendPlayPopup.Get()) recommend->AnimateShow(_services.levelNumber ? _services.levelNumber() : 1);
        return;
    }
    const std::string id = xmas->GetRandomBuyableSnowmanPartId();
    // Read before buying, because the price may differ once the part is owned and analytics must
    // report what was paid.
    const int price = xmas->GetSnowmanPartCost();
    if (!xmas->BuySnowmanPart(id)) return;
    AnimateBuyPart(id);
    const GameItem cost(engine::Json{{std::string(GameItem::KeyEventCurrency), price}});
    // Read after the purchase, so the reported progress includes the new part.
    const int owned = xmas->GetOwnedSnowmanPartCount();
    if (_services.analytics) {
        _services.analytics([&](BaseAnalyticClient& c) { c.BuySnowmanPart(cost); });
        _services.analytics([&](BaseAnalyticClient& c) { c.ProgressSnowmanPart(owned); });
    }
}

void Xmas23Popup::AnimateBuyPart(const std::string& partId) {
    const SnowmanPart* part = _services.xmas ? _services.xmas->GetSnowmanPart(partId) : nullptr;
    if (!part) return;
    // A copy, because the pointer belongs to the manager and the calls below run other handlers
    // before the part is used.
    const SnowmanPart bought = *part;
    // Must come before FindItem, which sees only the kind on show; otherwise a part from another
    // tab would have no item to fly to.
    SelectPartType(bought.PartType);
    // An earlier purchase still playing is brought to its end, not cut off, before its handle is
    // replaced.
    _buyTween.Complete();
    auto s = tw::MakeSequence(*this);
    _buyTween = s;
    SnowmanPartItem* item = FindItem(partId);
    if (auto* animator = _buyAnimator.Get(); animator && item) s.Append(animator->AnimateBuyPart(bought, *item));
    if (auto* bar = _bar.Get(); bar && _services.xmas) {
        // Captured now, so this purchase moves the bar to its own count even if another follows
        // before the callback runs.
        const int owned = _services.xmas->GetOwnedSnowmanPartCount();
        engine::Ref<Xmas23Bar> barRef(bar);
        // Inserted at 0.3 from the start of the sequence, so the bar moves alongside the flight
        // instead of waiting for it.
        s.InsertCallback(0.3f, *this, [barRef, owned] {
            if (auto* b = barRef.Get()) b->AnimateBarTo(owned);
        });
    }
    // The part is already owned; only putting it on waits for the animation. If the popup is
    // destroyed earlier, the part stays owned but off the snowman.
    s.AppendCallback(*this, [this, partId] {
        if (_services.xmas) _services.xmas->UseSnowmanPart(partId);
    });
}

void Xmas23Popup::OnUsedPartChanged(SnowmanPartType type, const std::string& oldId, const std::string& newId) {
    // A swap changes two items: the old part is free again and the new one is in use. Either id
    // may be empty, when the slot was bare before or is bare now.
    for (const std::string* id : {&oldId, &newId})
        if (SnowmanPartItem* item = id->empty() ? nullptr : FindItem(*id)) RefreshItem(*item);
    SnowmanPartSlot* slot = FindSlot(type);
    if (!slot) return;
    RefreshSlot(*slot);
    // After a removal there is nothing to highlight, and the gift check is not run from here
    // either.
    if (!slot->IsPartImageEnabled()) return;

    // The previous highlight must finish before a new one starts. Its completion destroys its copy
    // and switches its slot back on; if the two references below were overwritten first, that slot
    // could stay hidden.
    _useTween.Complete();
    engine::SceneObject* copy = engine::Instantiate(slot->GetSceneObject(), slot->GetSceneObject().GetParent());
    SnowmanPartSlot* copySlot = copy ? copy->GetComponent<SnowmanPartSlot>() : nullptr;
    // Without a usable copy there is no animation to wait for, so the gift check that normally
    // follows it runs at once.
    if (!copySlot) {
        if (copy) engine::Destroy(*copy);
        RunGiftCheck();
        return;
    }
    copy->GetTransform().SetPosition(slot->GetTransform().GetPosition());
    // Placed last so that the copy is drawn over its siblings, while the original slot keeps its
    // own place in the order.
    copy->GetTransform().SetAsLastSibling();
    // Hidden while the copy stands in its place, so the part is not seen twice.
    slot->GetSceneObject().SetActive(false);
    _highlightCopy = copy;
    _highlightSlot = slot;
    auto s = copySlot->AnimateHighlight();
    _useTween = s;
    // The gift check waits for this point so that the claim view does not cover the highlight.
    s.OnComplete(*this, [this] {
        if (auto* c = _highlightCopy.Get()) engine::Destroy(*c);
        _highlightCopy = nullptr;
        if (auto* original = _highlightSlot.Get()) original->GetSceneObject().SetActive(true);
        _highlightSlot = nullptr;
        RunGiftCheck();
    });
}

void Xmas23Popup::OnPartOwned(const std::string& partId) {
    // Nothing is found when another kind is on show; that item gets its new state when its tab is
    // filled.
    if (SnowmanPartItem* item = FindItem(partId)) RefreshItem(*item);
    RefreshBuyButton();
}

tw::Sequence Xmas23Popup::AnimateEntrance() {
    auto s = tw::MakeSequence(*this);
    if (auto* close = _closeButton.Get()) s.Append(close->AnimateEntrance());
    s.AppendCallback(*this, [this] {
        GameXmas23Manager* xmas = _services.xmas;
        if (xmas && !xmas->IsTutorialPopupShown()) {
            if (auto* tutorial = _tutorialPopup.Get()) tutorial->AnimateShow();
            // Recorded even when there is no tutorial view to show.
            xmas->SetIsTutorialPopupShown(true);
        }
        // Picks up a gift that was earned earlier but not yet claimed.
        RunGiftCheck();
    });
    return s;
}

void Xmas23Popup::RunGiftCheck() {
    if (!_services.xmas) return;
    auto [index, gift] = _services.xmas->GetClaimableGift();
    // A negative index or an empty gift means there is nothing to claim now.
    if (index < 0 || !gift) return;
    Xmas23BarMilestone* milestone = _bar ? _bar->GetBarMilestone(index) : nullptr;
    engine::Ref<engine::ui::Image> giftImage(milestone ? milestone->GiftImage() : nullptr);
    _giftTween.Kill();
    auto s = tw::MakeSequence(*this);
    _giftTween = s;
    // The callback may run after this method has returned, so it carries its own copy of the gift
    // and looks the milestone up again.
    const GameItem item = *gift;
    s.AppendCallback(*this, [this, index, item, giftImage] {
        // The bar's picture is switched off because the claim view takes over from it. Without a
        // milestone view, the claim view gets a null image.
        if (auto* m = _bar ? _bar->GetBarMilestone(index) : nullptr) m->SetGiftImageEnabled(false);
        if (auto* claim = _claimView.Get()) claim->AnimateShow(index, item, giftImage.Get());
    });
}

void Xmas23Popup::OnOpenGift(int index, const GameItem& gift) {
    // The gift is granted on opening, whatever the player picks next; "use" and "later" decide
    // only about wearing it. Marking it as claimed belongs to the same step, so that a later gift
    // check does not offer it again.
    if (_services.grant) _services.grant(gift);
    if (auto* claim = _claimView.Get()) claim->AnimateOpen();
    if (_services.xmas) _services.xmas->MarkGiftAsClaimed(index);
    if (_services.analytics) _services.analytics([&](BaseAnalyticClient& c) { c.ClaimXmasMilestone(index, gift); });
}

void Xmas23Popup::OnUseGift(const GameItem& gift) {
    // The gift is already granted, so this only puts on its skins, in their listed order. A gift
    // without skins just closes the view.
    if (_services.useSkin)
        for (const std::string& id : gift.SkinIds()) _services.useSkin(id);
    if (auto* claim = _claimView.Get()) claim->AnimateHide();
}

}  // namespace kinloom
