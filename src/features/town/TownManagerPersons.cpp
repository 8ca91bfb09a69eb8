// The home screen town's person flow: births bought at the add-person button, the candidates and their
// reshuffle, and the persons dragged from the bar into a building's slots and cleared out of them again.
#include <utility>

#include "analytics/AnalyticManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/Town.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonReturner.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownRow.h"
#include "features/town/TownTutorialManager.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/RewardedGate.h"
#include "game/progress/GameProgressManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";

void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (OneShotAudioPlayer* p = player.Get()) p->PlayOneShot();
}

// Null until a GameManager with analytics exists, so each caller tests the result and skips its
// report.
AnalyticManager* Analytics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->AnalyticManager() : nullptr;
}

// Null without a GameManager; the callers then skip the charge.
GameCurrencyManager* Wallet() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}

// The callers pass true for coinFocus when coins are short and false when hammers are.
void OpenShop(bool coinFocus, const char* placement) {
    if (GameManager* gm = GameManager::Current()) gm->ShowShopPopup(coinFocus, placement);
}

GameItem CostOf(GameItemType type, int amount) {
    return GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(SimpleGameItem(type, amount)));
}
}  // namespace

// Connects the views to the handlers below and puts each one in its resting state. Every view is
// optional: one that is not set is skipped, and the rest of the flow still works.
void TownManager::InitializePersonFlow() {
    if (auto* add = _addPersonButton.Get()) add->ButtonCallback.Add(*this, [this] { OnAddPersonButtonClicked(); });
    if (auto* choice = _birthChoiceView.Get()) {
        for (auto& entry : choice->Items())
            if (TownBirthChoiceItem* item = entry.Get())
                item->PickCallback.Add(*this, [this](TownBirthChoiceItem& picked) { OnBirthChoicePicked(picked); });
        choice->ReshuffleCallback.Add(*this, [this] { OnBirthChoiceReshuffle(); });
        choice->CloseCallback.Add(*this, [this] {
            if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
            if (auto* c = _birthChoiceView.Get()) c->AnimateHide();
        });
        choice->GetSceneObject().SetActive(true);
        choice->ImmediateHide();
    }
    if (auto* popup = _notEnoughHammerPopup.Get()) {
        popup->PlayCallback.Add(*this, [this] {
            if (auto* p = _notEnoughHammerPopup.Get()) p->AnimateHide();
            RequestPlayCallback.InvokeCatching();
        });
        popup->ImmediateHide();
    }
    if (auto* view = _completeView.Get()) {
        view->RequestOpenCallback.Add(*this, [this](Town* town) { OnCompleteViewRequestOpen(town); });
        view->ImmediateHide();
    }
    if (auto* balloon = _buildDescView.Get())
        balloon->ClearSlotClickedCallback.Add(*this, [this](int slot) { OnBuildDescViewClearSlotClicked(slot); });
    if (auto* animator = _birthAnimator.Get()) animator->Initialize();
    // The single figure that follows the finger in every drag. It stays active and is shown or
    // hidden by its alpha alone, and it does not block raycasts, so it cannot cover the slots
    // beneath it.
    if (TownPerson* copy = _buildDragPerson.Get()) {
        copy->GetSceneObject().SetActive(true);
        copy->SetCanvasGroupAlpha(0);
        copy->SetCanvasGroupBlockRaycast(false);
    }
    if (auto* dragger = _townPersonDragger.Get()) {
        // A canvas that is already set is kept. Otherwise the root canvas above this object is
        // used, and it has to be in place before Initialize() is called below.
        if (!dragger->_canvas)
            if (engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>()) {
                dragger->_canvas = canvas->RootCanvas();
                dragger->_canvasRectTransform = dragger->_canvas->GetSceneObject().GetRectTransform();
            }
        // A question and not a notification: its answer decides whether a card may be dragged at
        // all.
        dragger->SelectPersonFunc = [this](TownPerson& person) { return CanSelectPerson(person); };
        dragger->StartDragCallback.Add(*this, [this](TownPerson& person, engine::Vec2 at) { OnDragStart(person, at); });
        dragger->DragCallback.Add(*this, [this](engine::Vec2 at) { OnDrag(at); });
        dragger->EnterSlotCallback.Add(*this, [this](TownPersonSlot& slot) { OnEnterSlot(slot); });
        dragger->ExitSlotCallback.Add(*this, [this](TownPersonSlot& slot) { OnExitSlot(slot); });
        dragger->EndDragCallback.Add(*this, [this](TownPerson& person, TownPersonSlot* slot) { OnEndDrag(person, slot); });
        dragger->IdleCallback.Add(*this, [this] { OnDragIdle(); });
        dragger->Initialize();
    }
}

// Adds to the list and the bar together. CanSelectPerson looks in _persons, so a card shown in the
// bar but missing from that list could not be dragged.
void TownManager::AddBarPerson(TownPerson& person) {
    _persons.push_back(&person);
    if (auto* bar = _personBar.Get()) bar->AddPerson(person);
}

// ---- births ---------------------------------------------------------------------------------------------------

void TownManager::OnAddPersonButtonClicked() {
    // Given before the checks, so even a refused tap is felt.
    Haptic(true);
    Town* town = FocusTown();
    TownTutorialManager* tutorial = _tutorialManager.Get();
    if (!town || _isCompleting || !IsTownUnlocked(*town) || (tutorial && !tutorial->CanAddPerson())) return;
    // Filled in by the check below with the type of the birth cost, which then decides where a
    // player who cannot pay is sent: the hammer popup or the shop.
    config::CostType type = config::CostType::Hammers;
    if (IsTownBirthReqFulfilled(town, type)) {
        ShowBirthChoiceView();
    } else if (type == config::CostType::Hammers) {
        GameManager* gm = GameManager::Current();
        // The popup is given level 1 when there is no progress manager to ask.
        const int level = gm && gm->ProgressManager() ? gm->ProgressManager()->LevelNumber() : 1;
        if (auto* popup = _notEnoughHammerPopup.Get()) popup->AnimateShow(level);
    } else {
        OpenShop(true, kAddPersonShopPlacement);
    }
}

// Reports through type which currency the birth needs, also when the answer is false, because the
// caller picks its popup by it. A null town gives Hammers and false. Types other than hammers and
// coins are logged and count as not affordable.
bool TownManager::IsTownBirthReqFulfilled(const Town* town, config::CostType& type) const {
    type = config::CostType::Hammers;
    if (!town) return false;
    const CostItem cost = town->GetBirthCost();
    type = cost.Type;
    if (cost.Type != config::CostType::Hammers && cost.Type != config::CostType::Coins) {
        engine::Log::Error(kTag, "Birth cost type " + std::to_string(static_cast<int>(cost.Type)) +
                                     " is not supported; change it in the remote configuration");
        return false;
    }
    return TownRow::CanAfford(cost, Hammers(), Coins());
}

// Opens the choice of candidates for the focused town. The requirements come from the tutorial
// when it overrides them, otherwise from the town, and are then reduced by the persons already
// waiting in the bar.
void TownManager::ShowBirthChoiceView() {
    Town* town = FocusTown();
    TownBirthChoiceView* choice = _birthChoiceView.Get();
    if (!town || !choice) return;
    TownTutorialManager* tutorial = _tutorialManager.Get();
    std::vector<BuildingPersonReq> reqs =
        tutorial && tutorial->IsOverrideAddPerson() ? tutorial->GetAddPersonReqs() : town->GetPersonReqs();
    reqs = TownRow::UnfulfilledReqs(std::move(reqs), BarPersons());
    // Kept until a pick or a reshuffle: closing and opening again shows the same three.
    if (_birthChoices.empty()) {
        // When nothing is left to fulfil, one entry without a requirement stands in, so the
        // factory is not handed an empty list.
        if (reqs.empty()) reqs.push_back(BuildingPersonReq::CreateNoReq());
        _birthChoices = _personFactory->CreateChoicesData(reqs);
    }
    choice->ResetView(_birthChoices);
    choice->SetReshuffleCostText(ReshuffleCost());
    const bool free = !tutorial || !tutorial->IsRunning();
    choice->AnimateShow(free, free);
    if (tutorial) tutorial->HandlePersonChoiceShowStart();
}

// A special candidate or a reshuffle must leave enough for the birth itself, which GiveBirth
// charges separately. If a birth costs 10 hammers and the extra costs 5, one pick takes 15 from
// the same balance, so 12 must not pass. Without a focused town the birth counts as free.
bool TownManager::CanPurchaseAfterBirth(const CostItem& item) const {
    Town* town = FocusTown();
    const CostItem birth = town ? town->GetBirthCost() : CostItem(config::CostType::Free, 0);
    return TownRow::CanPayWithBirth(item, birth, Hammers(), Coins());
}

// An ordinary candidate is born at once for the birth cost alone. One marked as an ad candidate
// has an extra price, which can be hammers, coins or a watched ad, and is born only after that is
// met.
void TownManager::OnBirthChoicePicked(TownBirthChoiceItem& item) {
    Town* town = FocusTown();
    if (!town) return;
    if (!item.IsAd()) {
        DoPickBirthChoice(item);
        Haptic(false);
        return;
    }
    // The special price is read again at the pick, for the candidate's place.
    int index = 0;
    // The place is found by id, and must be found before DoPickBirthChoice empties the list. An id
    // that is not in the list leaves the place at 0.
    for (size_t i = 0; i < _birthChoices.size(); ++i)
        if (_birthChoices[i].Id() == item.PersonData.Id()) index = static_cast<int>(i);
    const std::optional<CostItem> special = TownBirthChoiceItem::SpecialPriceOf(
        index, EconomyDataService::GetSpecialPersonCount(), EconomyDataService::GetSpecialPersonCostType());
    // Without a special price for that place, the candidate costs one ad.
    const CostItem price = special.value_or(CostItem(config::CostType::Ads, 0));
    GameCurrencyManager* wallet = Wallet();
    const std::string townId = town->TownId;
    const int townNumber = TownNumber(*town);
    switch (price.Type) {
        case config::CostType::Hammers:
            // Too few hammers opens the shop and nobody is born. _birthChoices is left alone, so
            // the same candidates are waiting afterwards.
            if (!CanPurchaseAfterBirth(price)) {
                OpenShop(false, kPersonSelectShopPlacement);
                break;
            }
            if (AnalyticManager* a = Analytics()) a->PickCurrencyTownPerson(townId, townNumber, CostOf(GameItemType::Hammer, price.Amount));
            DoPickBirthChoice(item);
            if (wallet) wallet->AddTownCurrency(-price.Amount, true);
            break;
        case config::CostType::Coins:
            if (!CanPurchaseAfterBirth(price)) {
                OpenShop(true, kPersonSelectShopPlacement);
                break;
            }
            if (AnalyticManager* a = Analytics()) a->PickCurrencyTownPerson(townId, townNumber, CostOf(GameItemType::Coin, price.Amount));
            if (wallet) wallet->AddHardCurrency(-price.Amount, true);
            DoPickBirthChoice(item);
            break;
        case config::CostType::Ads: {
            // The ad ends after this method has returned, so the callback holds Refs to the
            // manager and the item, and its own copies of the town's id and number.
            engine::Ref<TownManager> self = this;
            engine::Ref<TownBirthChoiceItem> picked = &item;
            // A reward after the menu has gone is dropped: nobody is born and nothing is charged.
            RewardedGate::Show(GameManager::Current(), kPickPersonAdPlacement, [self, picked, townId, townNumber] {
                if (!self || self.IsDestroying() || !picked || picked.IsDestroying()) return;
                if (AnalyticManager* a = Analytics()) a->PickAdTownPerson(townId, townNumber);
                self->DoPickBirthChoice(*picked);
            });
            break;
        }
        default:
            engine::Log::Error(kTag, "CostType Not Supported " + std::to_string(static_cast<int>(price.Type)));
            // Leaves with the choice still open and nothing charged.
            return;
    }
    Haptic(true);
}

// The common end of every pick: hides the choice, forgets the candidates, gives birth and plays
// the birth from the chosen item to the new card. Any extra price for the candidate is the
// caller's business; only the birth cost is charged from here, inside GiveBirth.
void TownManager::DoPickBirthChoice(TownBirthChoiceItem& item) {
    if (auto* choice = _birthChoiceView.Get()) choice->AnimateHide();
    const bool special = item.IsAd();
    // Copied first, so the birth no longer depends on the item once the view hides and the list is
    // cleared.
    const TownPersonData data = item.PersonData;
    // The empty list makes ShowBirthChoiceView draw new candidates at the next opening.
    _birthChoices.clear();
    Town* town = FocusTown();
    TownPerson* born = town ? GiveBirth(*town, data) : nullptr;
    if (!born) return;
    TownBirthAnimator* animator = _birthAnimator.Get();
    engine::Ref<TownPerson> person = born;
    // Needs both an animator and a figure in the item to start from; otherwise the tutorial is
    // told at once instead of at the end of the animation.
    if (animator && item.Person()) {
        engine::tween::Sequence birth = animator->AnimateBirth(*item.Person(), *born, special);
        birth.AppendCallback(*this, [this, person] {
            if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandlePersonAdded(person.Get());
        });
    } else if (TownTutorialManager* tutorial = _tutorialManager.Get()) {
        tutorial->HandlePersonAdded(born);
    }
}

// Gives birth in the focused town and drops the result; without a focused town nothing happens.
void TownManager::GiveBirth(const TownPersonData& person) {
    if (Town* town = FocusTown()) GiveBirth(*town, person);
}

TownPerson* TownManager::GiveBirth(Town& town, const TownPersonData& personData) {
    // Read before the count goes up, so this birth is charged at the price the player was shown.
    // The button below reads the cost again after the increase, and so shows the price of the next
    // birth.
    const CostItem cost = town.GetBirthCost();
    town.AddBirthCount(1);
    TownPerson* person = _personFactory->CreatePerson(personData);
    if (person) AddBarPerson(*person);
    if (auto* add = _addPersonButton.Get()) {
        add->SetCostData(town.GetBirthCost());
        add->SetButtonInteractable(true);
    }
    if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandlePersonAdded(person);
    const std::optional<SimpleGameItem> paid = TownRow::PayBirth(cost, Wallet());
    // BirthCount already includes this birth: the first one in a town that started at 0 is
    // reported as 1.
    if (AnalyticManager* a = Analytics()) a->AddTownPerson(town.TownId, TownNumber(town), town.BirthCount, GameItemExtension::ToGameItem(paid));
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    SaveData();
    return person;
}

// The configured cost wins when there is one. Otherwise _personReshuffleCost is taken as coins, so
// a value of 50 means 50 coins.
CostItem TownManager::ReshuffleCost() const {
    return EconomyDataService::GetShuffleCost().value_or(CostItem(config::CostType::Coins, _personReshuffleCost));
}

// Hammers and coins are charged here and then share the reshuffle and the report at the end. An ad
// takes its own way through the callback.
void TownManager::OnBirthChoiceReshuffle() {
    Town* town = FocusTown();
    if (!town) return;
    const CostItem price = ReshuffleCost();
    GameCurrencyManager* wallet = Wallet();
    std::optional<SimpleGameItem> paid;
    switch (price.Type) {
        case config::CostType::Hammers:
            // Too few hammers ends the call in the shop, before anything is charged, and the
            // current candidates stay.
            if (!CanPurchaseAfterBirth(price)) return OpenShop(false, kShuffleShopPlacement);
            if (wallet) wallet->AddTownCurrency(-price.Amount, true);
            paid = SimpleGameItem(GameItemType::Hammer, price.Amount);
            break;
        case config::CostType::Coins:
            if (!CanPurchaseAfterBirth(price)) return OpenShop(true, kShuffleShopPlacement);
            if (wallet) wallet->AddHardCurrency(-price.Amount, true);
            paid = SimpleGameItem(GameItemType::Coin, price.Amount);
            break;
        case config::CostType::Ads: {
            engine::Ref<TownManager> self = this;
            const std::string townId = town->TownId;
            const int townNumber = TownNumber(*town);
            RewardedGate::Show(GameManager::Current(), kPickPersonAdPlacement, [self, townId, townNumber] {
                if (!self || self.IsDestroying()) return;
                if (AnalyticManager* a = Analytics()) a->PickAdTownPerson(townId, townNumber);
                self->Reshuffle();
            });
            // Returns before the shared ending, which would otherwise reshuffle before the ad has
            // been watched.
            return;
        }
        default: return;
    }
    Reshuffle();
    if (AnalyticManager* a = Analytics()) a->ReshuffleTownPersonChoices(town->TownId, TownNumber(*town), GameItemExtension::ToGameItem(paid));
}

// Clearing comes first because ShowBirthChoiceView keeps a list that is not empty and would show
// the same candidates again.
void TownManager::Reshuffle() {
    _birthChoices.clear();
    ShowBirthChoiceView();
}

// ---- the bar and the slots ------------------------------------------------------------------------------------

void TownManager::RemovePerson(const TownPersonData& personData) {
    // Matched by id, as the caller passes the person's data and not the card.
    TownRow::RemoveById(_persons, personData.Id());
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
}

// Compares the objects themselves and not their ids, so the drag copy or a figure in a building's
// balloon is refused even when it carries the same data as a card.
bool TownManager::CanSelectPerson(TownPerson& person) const {
    for (const auto& p : _persons)
        if (p.Get() == &person) return true;
    return false;
}

void TownManager::OnDragStart(TownPerson& person, engine::Vec2 at) {
    // A return still running from the previous drag is finished before the copy is set up for the
    // new one.
    if (auto* returner = _personReturner.Get()) returner->CompleteDragReturn();
    // Keeps the bar from scrolling under the drag; OnDragIdle turns it on again.
    if (auto* bar = _personBar.Get()) bar->SetScrollRectEnabled(false);
    if (TownPerson* copy = _buildDragPerson.Get()) {
        copy->SetFromData(person.ToData());
        copy->GetTransform().SetPosition({at.x, at.y, 0});
        copy->SetCanvasGroupAlpha(1);
    }
    // The card is made transparent and not removed, so it can simply be shown again if the drop
    // fails.
    person.SetCanvasGroupAlpha(0);
    Play(_pickOneShotPlayer);
    Haptic(false);
}

void TownManager::OnDrag(engine::Vec2 at) {
    if (TownPerson* copy = _buildDragPerson.Get()) copy->GetTransform().SetPosition({at.x, at.y, 0});
}

// Tries the dragged person on: the data is written into the building at once, and _dragSlot
// remembers which slot has to be undone. Nothing is saved at this point.
void TownManager::OnEnterSlot(TownPersonSlot& slot) {
    BuildingDescView* balloon = _buildDescView.Get();
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    TownPerson* copy = _buildDragPerson.Get();
    const int index = balloon ? balloon->GetSlotIndex(&slot) : -1;
    // Cleared before the checks, so a refused slot leaves -1: OnExitSlot then has nothing to undo,
    // and a drop there sends the person home.
    _dragSlot = -1;
    if (!building || !copy || index < 0 || index >= static_cast<int>(building->PersonReqs.size())) return;
    // A slot that holds somebody is not tried on: leaving it again would empty it.
    if (!building->PersonsData()[static_cast<size_t>(index)].IsEmpty()) return;
    const TownPersonData data = copy->ToData();
    // Written even if the person does not meet the requirement; the view is told whether they do,
    // and the decision falls at the drop.
    building->SetPersonData(index, data);
    balloon->UpdateSlotView(index, data, copy->IsReqValid(building->PersonReqs[static_cast<size_t>(index)]));
    // The slot now shows the person, so the copy is hidden to avoid showing them twice.
    copy->SetCanvasGroupAlpha(0);
    _dragSlot = index;
}

void TownManager::OnExitSlot(TownPersonSlot& slot) {
    BuildingDescView* balloon = _buildDescView.Get();
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    const int index = balloon ? balloon->GetSlotIndex(&slot) : -1;
    // Empties only the slot this drag filled. If slot 1 was tried on, _dragSlot is 1 and leaving
    // slot 1 clears it; leaving an occupied slot 2 finds -1 and keeps its person.
    if (building && index >= 0 && index == _dragSlot) {
        building->SetPersonData(index, TownPersonData::NewEmpty());
        balloon->ClearSlotView(index);
    }
    _dragSlot = -1;
    if (TownPerson* copy = _buildDragPerson.Get()) copy->SetCanvasGroupAlpha(1);
}

// Settles the trial begun in OnEnterSlot. A matching person is kept, leaves the bar and is saved;
// a wrong one is taken out of the building and goes back. A drop anywhere else only sends the card
// home.
void TownManager::OnEndDrag(TownPerson& person, TownPersonSlot* slot) {
    TownPersonReturner* returner = _personReturner.Get();
    TownPerson* copy = _buildDragPerson.Get();
    // Without a returner there is no flight: the copy disappears and the card in the bar shows
    // again at once.
    auto sendHome = [&] {
        if (returner) {
            returner->AnimateDragPersonReturn(person);
            return;
        }
        if (copy) copy->SetCanvasGroupAlpha(0);
        person.SetCanvasGroupAlpha(1);
    };
    BuildingDescView* balloon = _buildDescView.Get();
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    // Reads the tried slot and resets it in one step, so no way out of this method leaves it set
    // for the next drag.
    const int index = std::exchange(_dragSlot, -1);
    // The slot under the drop must be the one tried on. That also means the index was already
    // checked against PersonReqs in OnEnterSlot, so it can be used directly below.
    if (!slot || !balloon || !building || index < 0 || balloon->GetSlotIndex(slot) != index) {
        sendHome();
        return;
    }
    // Copied while the card is certainly there; RemovePerson below needs it after the card has
    // been handed to the tutorial.
    const TownPersonData data = person.ToData();
    if (person.IsReqValid(building->PersonReqs[static_cast<size_t>(index)])) {
        building->SetPersonData(index, data);
        balloon->UpdateSlotFinalView(index, data, true);
        // Asked after the slot is filled, so the last missing person enables the button.
        balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
        if (copy) copy->SetCanvasGroupAlpha(0);
        // The tutorial sees the card before the bar lets it go.
        if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandleAddPersonToBuilding(&person, building);
        RemovePerson(data);
        Play(_correctOneShotPlayer);
        SaveData();
    } else {
        // Hidden since OnEnterSlot, the copy is shown again before it goes home.
        if (copy) copy->SetCanvasGroupAlpha(1);
        // Takes back the data written on entering, which would otherwise leave a person in the
        // building who does not fit.
        building->SetPersonData(index, TownPersonData::NewEmpty());
        balloon->ClearSlotView(index);
        slot->AnimateLabelShake();
        Play(_wrongOneShotPlayer);
        sendHome();
    }
    Haptic(true);
}

void TownManager::OnDragIdle() {
    if (auto* bar = _personBar.Get()) bar->SetScrollRectEnabled(true);
}

// Takes a placed person out of the focused building and returns them to the bar. Ignored when no
// building is focused, when its lot is not in the focused town, or when the slot is out of range
// or already empty.
void TownManager::OnBuildDescViewClearSlotClicked(int slotIndex) {
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    Town* town = FocusTown();
    if (!building || !town || !town->HasLot(lot)) return;
    const std::vector<TownPersonData>& slots = building->PersonsData();
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size()) || slots[static_cast<size_t>(slotIndex)].IsEmpty()) return;
    // Has to be a copy: slots refers to the building's own list, and the next line empties this
    // very entry.
    const TownPersonData data = slots[static_cast<size_t>(slotIndex)];
    building->SetPersonData(slotIndex, TownPersonData::NewEmpty());
    BuildingDescView* balloon = _buildDescView.Get();
    if (balloon) balloon->ClearSlotView(slotIndex);
    // A new card is made from the data, since the bar let go of the old one when the person was
    // placed.
    if (TownPerson* made = _personFactory->CreatePerson(data)) {
        AddBarPerson(*made);
        // The figure in the balloon is where the flight to the bar starts. If the balloon has none
        // for this slot, the card just appears in the bar.
        TownPerson* figure = balloon && slotIndex < static_cast<int>(balloon->Persons().size())
                                 ? balloon->Persons()[static_cast<size_t>(slotIndex)].Get()
                                 : nullptr;
        if (auto* returner = _personReturner.Get(); returner && figure) returner->AnimateSlotPersonReturn(*figure, *made);
    }
    // Checked again because the building may now lack somebody it needs.
    if (balloon) balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    SaveData();
    Haptic(false);
}

}  // namespace kinloom
