/*
 * Runs the screen of a calendar event's town: it loads the town prefab, restores saved buildings
 * and persons, and turns taps and drags into births, slot drops and new buildings. SpawnTown has
 * to finish before Initialize, which restores the saved state into _town. A person sits either in
 * _persons, shown as cards in the bar, or in a slot of a building; DropPerson and ClearSlot move
 * persons between the two and save the result. During a drag a copy card stands in for the bar
 * card, and a slot under the finger is filled tentatively, then emptied again before the drop is
 * judged. Changes of the event currency come back through OnEventCurrencyChanged, which refreshes
 * the lot icons, the notification count and the build button.
 */
#include "features/events/CalendarMenuManager.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include "analytics/AnalyticManager.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarBar.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarEventProgressData.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/events/CalendarTownPersonFactory.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventPersonalData.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/CostTypeButton.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/Town.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBarTab.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonReturner.h"
#include "features/town/TownPersonSlot.h"
#include "foundation/config/EventSchema.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameSkinManager.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/TimeUtils.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "CalendarTown";

GameManager* Root() { return GameManager::Current(); }
// Like the other accessors here, it looks the manager up on each call instead of keeping a
// pointer, so callers have to handle null while no GameManager is current.
GameCurrencyManager* Wallet() {
    GameManager* gm = Root();
    return gm ? gm->CurrencyManager() : nullptr;
}
GameCalendarManager* Calendar() {
    GameManager* gm = Root();
    return gm ? gm->CalendarManager() : nullptr;
}
AnalyticManager* Analytics() {
    GameManager* gm = Root();
    return gm ? gm->AnalyticManager() : nullptr;
}
// Without a wallet the balance counts as 0: a positive price is then out of reach, while a price
// of 0 still passes the checks below.
int Balance() {
    GameCurrencyManager* wallet = Wallet();
    return wallet ? wallet->EventCurrency() : 0;
}
void Feedback() {
    if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
}

}  // namespace

// One factory is shared with the returner and the birth animator, which receive it in WireHands,
// so a skin set on it by ApplySkin holds for them as well.
CalendarMenuManager::CalendarMenuManager()
    : _personFactory(std::make_shared<CalendarTownPersonFactory>(engine::Engine::Current().GetRandom())) {}
CalendarMenuManager::~CalendarMenuManager() = default;

// These two buttons are wired apart from Initialize and need no town. Closing and starting a game
// are left to whoever listens to the callbacks.
void CalendarMenuManager::Awake() {
    if (auto* close = _closeButton.Get()) close->onClick.Add(*this, [this] {
        Feedback();
        CloseCallback.InvokeCatching();
    });
    if (auto* play = _playButton.Get()) play->onClick.Add(*this, [this] { RequestPlayCallback.InvokeCatching(); });
}

// The stored sequence animates objects of this screen, so it must not run on after them.
void CalendarMenuManager::OnDestroy() { _sequence.Kill(); }

// The event is taken by value because the coroutine suspends while loading and needs its own share
// in it. The key and event are stored even when a town already exists, so a second call updates
// them but keeps the first town. On every failure _town stays null, which is what callers have to
// test.
engine::Task<> CalendarMenuManager::SpawnTown(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    _eventKey = data ? data->EventKey : std::string();
    _gameEvent = gameEvent;
    if (_town) co_return;
    // The key comes from the remote configuration: it may only ever pick a catalogue entry.
    if (_eventKey.empty() || !EventWindowManager::IsSafeAddressKey(_eventKey)) {
        engine::Log::Error(kTag, "event key \"" + _eventKey + "\" names no event town");
        co_return;
    }
    // Built only after the key has passed the check above, because it becomes an asset address.
    const std::string key = TownKey(_eventKey);
    engine::AssetHandle<engine::Prefab> handle =
        co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(key), token);
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    if (!asset) {
        engine::Log::Error(kTag, "no event town \"" + key + "\" (" + engine::AssetStatusName(handle.Status()) + ")");
        co_return;
    }
    // Without a panel the town hangs directly under the screen, and FitTownToPanel then leaves its
    // scale alone.
    engine::SceneObject* parent = _townParent ? &_townParent->GetSceneObject() : &GetSceneObject();
    engine::SceneObject* made = engine::Instantiate(*asset, parent);
    Town* town = made ? made->GetComponent<Town>() : nullptr;
    // _town is set only for an instance with a Town component and at least one entry in Buildings,
    // so later code may take a non-null _town as usable. Anything else is destroyed again instead
    // of staying in the scene half made.
    if (town && !town->Buildings.empty()) {
        _town = town;
        _townFittedTo = {-1, -1};  // a new town is fitted at the next frame, whatever the panel's size
    } else {
        engine::Log::Error(kTag, "the event town \"" + key + "\" has no town or no buildings");
        if (made) engine::Destroy(*made);
    }
}

// Also called by OnLanguageChanged, so the title and tabs can be set again at any time. An event
// whose title has no localisation key shows its plain name, and if that is empty too, the text
// already on screen stays.
void CalendarMenuManager::SetEventVisuals(const config::LiveGameEvent& gameEvent) {
    auto data = gameEvent.EventData.Get();
    if (!data) return;
    _eventKey = data->EventKey;
    const std::string title = data->Title.key.empty() ? gameEvent.Name : data->Title.Value();
    if (auto* t = _titleText.Get(); t && !title.empty()) t->SetText(title);
    SetTimerText();
    // The tabs wear the event's own town colours.
    if (auto visuals = config::Resolve<config::CalendarVisuals>(data->Visuals.id))
        for (auto& ref : _personBarTabs)
            if (TownPersonBarTab* tab = ref.Get()) {
                tab->SetConfigColor(visuals->TownAreaPrimaryColor, visuals->TownAreaSecondaryColor);
                // Shown at once, also when the tabs were set up before.
                tab->SetTabActive(tab->IsTabActive());
            }
}

// Null when there is no calendar or no progress. Callers fetch it anew for each use and check it
// rather than store it.
CalendarEventProgressData* CalendarMenuManager::Progress() const {
    GameCalendarManager* calendar = Calendar();
    return calendar ? calendar->TryGetProgress() : nullptr;
}

std::string CalendarMenuManager::TownIdOrEmpty() const { return _town ? _town->TownId : std::string(); }

// Follows the counter to its icon's image; if any link on the way is missing, the result is an
// empty sprite.
engine::Sprite CalendarMenuManager::EventCurrencyIcon() const {
    // The counter's icon: prices here are paid from that balance.
    CurrencyView* counter = _eventCurrencyView.Get();
    engine::RectTransform* rect = counter ? counter->_iconRectTransform.Get() : nullptr;
    engine::ui::Image* image = rect ? rect->GetSceneObject().GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->GetSprite() : engine::Sprite{};
}

// Call it once SpawnTown has finished: the flag is set even when there is no town, so a later call
// would not make up for the skipped restore.
void CalendarMenuManager::Initialize() {
    // Wired once: a second wiring would answer every tap twice (two births, two payments).
    if (_isInitialized) return;
    _isInitialized = true;
    WireViews();
    if (GameCurrencyManager* wallet = Wallet()) {
        // The first value is set without animation; later changes arrive through the callback
        // below and are animated.
        if (auto* view = _eventCurrencyView.Get()) view->ImmediateValue(wallet->EventCurrency());
        wallet->EventCurrencyChangedCallback.Add(*this, [this](int value) { OnEventCurrencyChanged(value); });
    }
    // Comes before the persons are restored, so that the factory already has the frame and
    // AddBarCard knows from _hasSkin whether to colour the names itself.
    ApplyUsedSkin();
    PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>().UsedSkinChangedCallback.Add(
        *this, [this](SkinType type, const std::string&, const std::string&) {
            if (type == SkinType::Frame) ApplyUsedSkin();
        });
    if (GameManager* gm = Root(); gm && gm->Localizer())
        gm->Localizer()->ActiveLanguageChangedCallback.Add(*this, [this](Language) { OnLanguageChanged(); });
    if (!_town) return;
    // The order matters: RestoreTown leaves persons without a slot in _persons, and RestorePersons
    // puts them behind the saved ones. The steps that follow read the built count, the lots and
    // the bar persons, so they need both.
    RestoreTown();
    RestorePersons();
    if (CalendarEventProgressData* progress = Progress(); progress && _bar)
        _bar->UpdateViewImmediate(_town->GetBuiltCount(), progress->IsGiftsClaimed);
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
    RefreshAddPersonButton();
    RefreshUIActiveStates();
}

// Each view is optional and skipped if missing. The callbacks look the views up again when they
// run instead of capturing a pointer that might no longer be valid by then.
void CalendarMenuManager::WireViews() {
    WireHands();
    for (auto& ref : _personBarTabs)
        if (TownPersonBarTab* tab = ref.Get()) {
            tab->ClickedCallback.Add(*this, [this](TownPersonBarTab& clicked) { SetOnlyActiveTab(&clicked); });
            tab->TabActiveChangedCallback.Add(*this, [this](TownPersonBarTab&, bool active) {
                if (active) FilterBar();
            });
        }
    // Follows the loop so that the tabs' callbacks are attached by the time the first tab is
    // switched on. The bar is still empty here; cards added later are filtered one by one in
    // AddBarCard.
    if (!_personBarTabs.empty()) SetOnlyActiveTab(_personBarTabs.front().Get());
    if (auto* add = _addPersonButton.Get()) add->onClick.Add(*this, [this] { OnAddPersonClicked(); });
    if (auto* tip = _tooltipButton.Get()) tip->onClick.Add(*this, [this] {
        Feedback();
        if (GameManager* gm = Root(); gm && gm->EventWindowManager())
            gm->EventWindowManager()->OpenWindow(config::EventType::CalendarEvent, "calendar_tutorial", nullptr).Forget();
    });
    if (auto* desc = _buildDescView.Get()) {
        // Dropping the focus with the balloon means that a build or clear tap arriving afterwards
        // finds no lot and does nothing.
        desc->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (!shown) _focusLot = nullptr;
        });
        desc->ActionCallback.Add(*this, [this] {
            // Build hides the balloon, which can reset _focusLot while it runs. It gets the
            // building itself, so it does not depend on the focus any more.
            if (TownLot* lot = _focusLot.Get(); lot && lot->Building) Build(*lot->Building);
        });
        desc->ClearSlotClickedCallback.Add(*this, [this](int slot) {
            if (TownLot* lot = _focusLot.Get(); lot && lot->Building) ClearSlot(*lot->Building, slot);
        });
        desc->SetCostIcon(EventCurrencyIcon());
        desc->ImmediateHide();
    }
    if (auto* birth = _birthDescView.Get()) {
        birth->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (!shown) _focusBuilding = nullptr;
        });
        birth->GetSceneObject().SetActive(true);
        birth->ImmediateHide();
    }
    if (auto* choice = _birthChoiceView.Get()) {
        // The position of an item is captured as the index into _birthChoices, so the items have
        // to show the candidates in the order ResetView receives them.
        for (size_t i = 0; i < choice->Items().size(); ++i)
            if (auto* item = choice->Items()[i].Get())
                item->PickCallback.Add(*this, [this, i](TownBirthChoiceItem& picked) { PickCandidate(static_cast<int>(i), picked.IsAd()); });
        choice->ReshuffleCallback.Add(*this, [this] { Reshuffle(); });
        choice->SetReshuffleCostText(ReshufflePrice());
        choice->ImmediateHide();
    }
    if (auto* popup = _recommendPlayPopup.Get()) {
        popup->PlayCallback.Add(*this, [this] {
            Feedback();
            if (auto* p = _recommendPlayPopup.Get()) p->AnimateHide();
            RequestPlayCallback.InvokeCatching();
        });
        popup->ImmediateHide();
    }
    if (auto* claim = _claimView.Get()) {
        claim->RequestOpenCallback.Add(*this, [this](int index, const std::vector<SimpleGameItem>& items) {
            Feedback();
            OnGiftOpen(index, items);
        });
        claim->UseCallback.Add(*this, [this](const std::vector<SimpleGameItem>& items) {
            Feedback();
            UseSkins(items);
            if (auto* c = _claimView.Get()) c->AnimateHide();
        });
        claim->LaterCallback.Add(*this, [](const std::vector<SimpleGameItem>&) { Feedback(); });
    }
    if (auto* complete = _completeView.Get()) {
        complete->RequestOpenCallback.Add(*this, [this](Town*) { OnOpenRewardBox(); });
        // Using the skins and postponing them end on the same path, which hides the view and
        // returns; only the skins differ.
        complete->UseCallback.Add(*this, [this](const std::vector<SimpleGameItem>& items) {
            Feedback();
            UseSkins(items);
            _sequence = AnimateHideCompleteAndReturn();
        });
        complete->LaterCallback.Add(*this, [this] {
            Feedback();
            _sequence = AnimateHideCompleteAndReturn();
        });
    }
}

// Fills links between the helpers that are still empty and leaves those already set as they are.
// Each helper gets its links before its Initialize is called.
void CalendarMenuManager::WireHands() {
    // The screen is made before it is placed on the home screen's canvas, so the canvas is found here.
    engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    // The camera manager takes the nearest canvas above the screen, whereas the dragger below
    // takes the root canvas and its rect.
    if (auto* camera = _cameraManager.Get()) {
        if (!camera->_townCanvas) camera->_townCanvas = canvas;
        camera->SelectTownLotCallback.Add(*this, [this](TownLot* lot) { OnSelectLot(lot); });
        camera->SelectBuildingCallback.Add(*this, [this](Building* building) { OnSelectBuilding(building); });
        camera->SelectTownCallback.Add(*this, [this](Town*) { HideBalloons(); });
        camera->SelectNothingCallback.Add(*this, [this] { HideBalloons(); });
    }
    if (auto* dragger = _townPersonDragger.Get()) {
        if (!dragger->_canvas && canvas) {
            dragger->_canvas = canvas->RootCanvas();
            dragger->_canvasRectTransform = dragger->_canvas->GetSceneObject().GetRectTransform();
        }
        dragger->StartDragCallback.Add(*this, [this](TownPerson& person, engine::Vec2 at) { OnDragStart(person, at); });
        dragger->DragCallback.Add(*this, [this](engine::Vec2 at) { OnDrag(at); });
        dragger->EnterSlotCallback.Add(*this, [this](TownPersonSlot& slot) { OnEnterSlot(slot); });
        dragger->ExitSlotCallback.Add(*this, [this](TownPersonSlot&) { OnExitSlot(); });
        dragger->EndDragCallback.Add(*this, [this](TownPerson& person, TownPersonSlot* slot) { OnEndDrag(person, slot); });
        dragger->Initialize();
    }
    if (auto* returner = _personReturner.Get(); returner && !returner->_personFactory) returner->_personFactory = _personFactory;
    if (auto* birth = _birthAnimator.Get()) {
        if (!birth->_personFactory) birth->_personFactory = _personFactory;
        birth->Initialize();
    }
    // The copy card stays active for good and is shown or hidden through its alpha alone, so a
    // drag never has to create or activate it.
    if (TownPerson* copy = _buildDragPerson.Get()) {
        copy->GetSceneObject().SetActive(true);
        copy->SetCanvasGroupAlpha(0);
        // Never in the way of the slot under the finger.
        copy->SetCanvasGroupBlockRaycast(false);
    }
}

// Answers a tap on the town's ground or beside it. The IsShow checks keep a balloon that is
// already closed from playing its hide animation again.
void CalendarMenuManager::HideBalloons() {
    if (auto* desc = _buildDescView.Get(); desc && desc->IsShow) desc->AnimateHide();
    if (auto* birth = _birthDescView.Get(); birth && birth->IsShow) birth->AnimateHide();
}

void CalendarMenuManager::Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (OneShotAudioPlayer* p = player.Get()) p->PlayOneShot();
}

void CalendarMenuManager::Haptic(bool medium) {
    GameManager* gm = Root();
    BaseHapticManager* haptics = gm ? gm->HapticManager() : nullptr;
    if (!haptics) return;
    if (medium) haptics->HapticMedium();
    else haptics->HapticLight();
}

// Matches by Id, since a card does not know its place in _persons. Ids therefore have to be
// distinct within the bar: with duplicates the first entry is found here, while RemoveBarPerson
// erases all of them. A result of -1 makes OnEndDrag send the person back.
int CalendarMenuManager::BarIndexOf(const TownPerson& person) const {
    const std::string id = person.ToData().Id();
    for (size_t i = 0; i < _persons.size(); ++i)
        if (_persons[i].Id() == id) return static_cast<int>(i);
    return -1;
}

void CalendarMenuManager::OnDragStart(TownPerson& person, engine::Vec2 at) {
    // A return still running from the previous drag is completed before the copy card is filled
    // with a new person.
    if (auto* returner = _personReturner.Get()) returner->CompleteDragReturn();
    TownPerson* copy = _buildDragPerson.Get();
    if (!copy) return;
    copy->SetFromData(person.ToData());
    copy->GetTransform().SetPosition({at.x, at.y, 0});
    copy->SetCanvasGroupAlpha(1);
    // The bar card is only made transparent and keeps its place in the bar, so a failed drop can
    // bring it back simply by restoring its alpha.
    person.SetCanvasGroupAlpha(0);
    Play(_pickPersonOneShotPlayer);
    Haptic(false);
}

void CalendarMenuManager::OnDrag(engine::Vec2 at) {
    if (TownPerson* copy = _buildDragPerson.Get()) copy->GetTransform().SetPosition({at.x, at.y, 0});
}

// Previews the drop by writing the person into the slot of the building whose balloon is open. A
// person who does not fit is previewed too, with the view told that the requirement is not met;
// the real decision falls in DropPerson.
void CalendarMenuManager::OnEnterSlot(TownPersonSlot& slot) {
    // Entering a second slot without leaving the first would otherwise leave the same person in
    // both.
    ClearTentativeSlot();
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    BuildingDescView* desc = _buildDescView.Get();
    TownPerson* copy = _buildDragPerson.Get();
    const int index = desc ? desc->GetSlotIndex(&slot) : -1;
    // Nothing tentative is recorded on these exits, so _tentativeSlot stays -1 and a release here
    // ends as a return to the bar.
    if (!building || !copy || building->IsBuilt() || index < 0 || static_cast<size_t>(index) >= building->PersonReqs.size()) return;
    // An occupied slot takes nobody until it is cleared, not even for a look.
    if (!building->PersonsData()[static_cast<size_t>(index)].IsEmpty()) return;
    const TownPersonData data = copy->ToData();
    building->SetPersonData(index, data);
    _tentativeBuilding = building;
    _tentativeSlot = index;
    desc->UpdateSlotView(index, data, data.IsReqValid(building->PersonReqs[static_cast<size_t>(index)]));
    // The slot view now shows the person, so the copy under the finger is hidden until the slot is
    // left.
    copy->SetCanvasGroupAlpha(0);
}

void CalendarMenuManager::OnExitSlot() {
    ClearTentativeSlot();
    if (TownPerson* copy = _buildDragPerson.Get()) copy->SetCanvasGroupAlpha(1);
}

// Takes back the preview and returns the slot it was in, or -1 when there was none; a second call
// in a row is therefore harmless. It cannot wipe out a settled person, because OnEnterSlot records
// a tentative slot only if that slot was empty.
int CalendarMenuManager::ClearTentativeSlot() {
    const int index = _tentativeSlot;
    Building* building = _tentativeBuilding.Get();
    _tentativeSlot = -1;
    _tentativeBuilding = nullptr;
    if (index < 0 || !building) return -1;
    building->SetPersonData(index, TownPersonData::NewEmpty());
    if (BuildingDescView* desc = _buildDescView.Get()) desc->ClearSlotView(index);
    return index;
}

void CalendarMenuManager::OnEndDrag(TownPerson& person, TownPersonSlot* slot) {
    // Read before ClearTentativeSlot, which resets it.
    Building* building = _tentativeBuilding.Get();
    // The preview has to go first: DropPerson refuses an occupied slot and would otherwise reject
    // the very person being dropped.
    const int index = ClearTentativeSlot();
    const int personIndex = BarIndexOf(person);
    TownPerson* copy = _buildDragPerson.Get();
    // Releasing over an occupied slot gives index -1, so the person goes back without the shake
    // and the sound of a wrong drop. Those are kept for a slot that was free but did not accept
    // the person.
    if (slot && building && index >= 0 && personIndex >= 0) {
        // The bar card is gone after a right drop: nothing below may touch it.
        if (DropPerson(personIndex, *building, index)) {
            if (copy) copy->SetCanvasGroupAlpha(0);
            Play(_personCorrectOneShotPlayer);
            Haptic(true);
            return;
        }
        slot->AnimateLabelShake();
        Play(_personWrongOneShotPlayer);
        Haptic(true);
    }
    // Over a slot the copy was hidden, so it is shown again for the way back. Without a returner
    // the two cards simply swap visibility at once.
    if (copy) copy->SetCanvasGroupAlpha(1);
    if (auto* returner = _personReturner.Get()) {
        returner->AnimateDragPersonReturn(person);
    } else {
        if (copy) copy->SetCanvasGroupAlpha(0);
        person.SetCanvasGroupAlpha(1);
    }
}

void CalendarMenuManager::RestoreTown() {
    Town* town = _town.Get();
    if (!town) return;
    CalendarEventProgressData* progress = Progress();
    // With no saved town it starts from blank data that carries just the town's id, so both cases
    // run through the same restore.
    TownData data = progress && progress->TownData ? SimpleTownData::ToTownData(*progress->TownData) : TownData(town->TownId);
    data = _personFactory->CompleteData(std::move(data));
    // Persons no slot takes any more go back to the bar rather than being lost.
    std::vector<TownPersonData> loose = town->ReloadFromData(data);
    town->Initialize();
    for (TownPersonData& person : loose) _persons.push_back(_personFactory->CompleteData(std::move(person)));
    // The saved mark alone is not enough: if it says complete but CheckCompletion fails on the
    // reloaded town, the town opens as incomplete. If the check passes but neither mark was saved,
    // it stays incomplete as well.
    town->SetIsComplete(town->CheckCompletion() && (data.IsComplete || data.IsClaimed));
    if (town->IsClaimed()) StartFireworks(*town, false);
}

// Must follow RestoreTown and run once. A second call would treat the whole bar as loose persons
// and add the saved ones to it again.
void CalendarMenuManager::RestorePersons() {
    CalendarEventProgressData* progress = Progress();
    if (!progress) return;
    // Set aside before the list is cleared, because these persons came out of the town's slots and
    // are not part of the saved bar.
    std::vector<TownPersonData> loose = std::move(_persons);
    _persons.clear();
    for (TownPersonData& person : SimpleTownPersonData::ToTownPersonData(progress->PersonsData))
        _persons.push_back(_personFactory->CompleteData(std::move(person)));
    for (TownPersonData& person : loose) _persons.push_back(std::move(person));
    RebuildPersonBar();
}

// Replaces every card, so pointers to bar cards taken before this call must not be used
// afterwards. DropPerson gets here through RemoveBarPerson.
void CalendarMenuManager::RebuildPersonBar() {
    engine::RectTransform* content = _personBarContent.Get();
    if (!content) return;
    std::vector<engine::Transform*> children = content->Children();
    for (engine::Transform* child : children) engine::Destroy(child->GetSceneObject());
    for (const TownPersonData& person : _persons) AddBarCard(person);
}

// Makes the card only; adding the person to _persons is the caller's part. Returns null without a
// bar, and callers have to allow for that.
TownPerson* CalendarMenuManager::AddBarCard(const TownPersonData& person) {
    engine::RectTransform* content = _personBarContent.Get();
    TownPerson* card = content ? _personFactory->CreatePerson(person, &content->GetSceneObject()) : nullptr;
    // Without a frame skin the name sits on the card's plain dark strip.
    if (card && !_hasSkin) card->SetNameTextColor(engine::Color::White());
    // A card the active tab does not accept is created hidden, just as FilterBar would leave it.
    if (TownPersonBarTab* tab = ActiveTab(); card && tab) card->GetSceneObject().SetActive(tab->IsPersonValid(*card));
    return card;
}

void CalendarMenuManager::SetMenuActive(bool active) { GetSceneObject().SetActive(active); }

bool CalendarMenuManager::IsMenuActive() const { return GetSceneObject().IsActiveSelf(); }

void CalendarMenuManager::HandleMenuActiveChanged(bool active) {
    // Kept up to date before the early exits, because the delayed close below reads it to see
    // whether the screen is still open.
    _isShown = active;
    if (!active) return;
    if (!_town) {
        // Nothing to do on a screen without its town: hand the player back to the home screen.
        engine::Log::Error(kTag, "the event town screen has no town; it closes");
        // Once the home screen has finished showing it.
        engine::tween::DelayedCall(*this, 0.f, [this] {
            if (_isShown) CloseCallback.InvokeCatching();
        });
        return;
    }
    GameCalendarManager* calendar = Calendar();
    // One flag guards both the tutorial and the start report, so reopening the screen repeats
    // neither.
    if (calendar && !calendar->IsTutorialPopupShown()) {
        if (GameManager* gm = Root(); gm && gm->EventWindowManager())
            gm->EventWindowManager()->OpenWindow(config::EventType::CalendarEvent, "calendar_tutorial", nullptr).Forget();
        if (AnalyticManager* analytics = Analytics()) analytics->TownStart(_town->TownId, AnalyticTownNumber);
        calendar->SetIsTutorialPopupShown(true);
    }
    // Checked on each showing, so a gift that is due does not have to wait for the next building.
    _sequence = CheckToAnimateClaimGift();
}

Town* CalendarMenuManager::GetTown() const { return _town.Get(); }

// Notifies listeners even if the value is unchanged; CheckToUpdateHasNotif does the comparison
// beforehand.
void CalendarMenuManager::SetNotifCount(int value) {
    _notifCount = value;
    NotifCountChangedCallback.InvokeCatching(value);
}

void CalendarMenuManager::DestroyMenu() { engine::Destroy(GetSceneObject()); }

// --- Rules ---

bool CalendarMenuManager::IsBuildingReqFulfilled(Building& building) {
    // Looks at the persons already in the slots, whereas IsBuildingBuildable asks whether the
    // given persons could meet the requirements. A balance equal to the cost is enough: 50 covers
    // a cost of 50.
    return Balance() >= building.BuildCost && building.IsPersonReqValid();
}

bool CalendarMenuManager::IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) {
    return Balance() >= building.BuildCost && !building.IsBuilt() && building.IsPersonReqSolvable(persons);
}

bool CalendarMenuManager::IsTownBirthReqFulfilled(const Town* town) {
    return town && Balance() >= town->GetBirthCost().Amount;
}

// Returns the requirements no person in the list can cover, using each person at most once. Both
// lists are worked on as copies, so the caller's persons stay untouched.
std::vector<BuildingPersonReq> CalendarMenuManager::GetUnfulfilledReqs(std::vector<BuildingPersonReq> reqs,
                                                                        const std::vector<TownPersonData>& persons) {
    // Orders by occupation first and gender second, provided gender values stay below 100.
    // Occupation 2 with gender 1 gives 201 and so comes after occupation 1 with gender 2, which
    // gives 102.
    auto key = [](const BuildingPersonReq& r) { return static_cast<int>(r.Gender) + 100 * static_cast<int>(r.Occupation); };
    std::stable_sort(reqs.begin(), reqs.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<TownPersonData> left = persons;
    // Runs from the back, so the highest keys choose their person first and erasing entry i does
    // not shift the entries still to be visited. With keys 0, 102 and 201 and one person who fits
    // only 201, that entry is removed first and the other two are returned.
    for (int i = static_cast<int>(reqs.size()) - 1; i >= 0; --i) {
        for (int j = static_cast<int>(left.size()) - 1; j >= 0; --j) {
            if (!left[static_cast<size_t>(j)].IsReqValid(reqs[static_cast<size_t>(i)])) continue;
            reqs.erase(reqs.begin() + i);
            left.erase(left.begin() + j);
            break;
        }
    }
    return reqs;
}

// Takes the remote price unless it is to be paid with advertisements. That case, like a missing
// price, falls back to the local amount in coins, so Reshuffle only meets coins, hammers or free.
CostItem CalendarMenuManager::ReshufflePrice() const {
    if (std::optional<CostItem> remote = EconomyDataService::GetShuffleCost()) {
        switch (remote->Type) {
        case config::CostType::Coins:
        case config::CostType::Hammers:
        case config::CostType::Free: return *remote;
        case config::CostType::Ads: break;
        }
    }
    return CostItem(config::CostType::Coins, _personReshuffleCost);
}

// The order of the checks decides: a town ready to be claimed notifies at once, a complete one
// otherwise stays quiet, and an unfinished one notifies while a birth is affordable. With a birth
// price of 10, a balance of 10 gives 1 and a balance of 9 gives 0.
int CalendarMenuManager::CheckNotif() const {
    const Town* town = _town.Get();
    if (!town) return 0;
    if (town->IsClaimable()) return 1;
    if (town->IsComplete()) return 0;
    return IsTownBirthReqFulfilled(town) ? 1 : 0;
}

void CalendarMenuManager::CheckToUpdateHasNotif() {
    const int count = CheckNotif();
    if (count != _notifCount) SetNotifCount(count);
}

// Has to run after any change to the balance, the bar or the slots, since all three feed the
// result. Lots that are already built are skipped, and their icons are not touched here.
void CalendarMenuManager::RefreshLotNotifications() {
    Town* town = _town.Get();
    if (!town) return;
    bool any = false;
    for (auto& ref : town->TownLots) {
        TownLot* lot = ref.Get();
        Building* building = lot ? lot->Building.Get() : nullptr;
        if (!building || building->IsBuilt()) continue;
        const bool on = IsBuildingBuildable(*building, _persons);
        lot->SetNotifIconEnabled(on);
        any = any || on;
    }
    // The summary over all lots goes into the saved progress, where it can be read without this
    // screen.
    if (CalendarEventProgressData* progress = Progress()) {
        progress->BuildingBuildable = any;
        PersonalDataManager::Instance().SavePersonalData<EventPersonalData>();
    }
}

// Complete but not yet claimed is a state of its own: the add button is gone, but the bar stays
// and the ribbon is still hidden. Only after the claim do the ribbon and the bar change places.
void CalendarMenuManager::RefreshUIActiveStates() {
    const Town* town = _town.Get();
    const bool complete = town && town->IsComplete();
    const bool claimed = town && town->IsClaimed();
    if (auto* ribbon = _completeRibbonGO.Get()) ribbon->SetActive(complete && claimed);
    if (auto* add = _addPersonButton.Get()) add->GetSceneObject().SetActive(!complete && !claimed);
    if (auto* bar = _personBarGO.Get()) bar->SetActive(!(complete && claimed));
}

void CalendarMenuManager::RefreshAddPersonButton() {
    if (!_town) return;
    if (auto* text = _addPersonCostText.Get()) text->SetText(std::to_string(_town->GetBirthCost().Amount));
    // The button stays tappable even when the balance is too low, because that tap opens the popup
    // that suggests playing.
    if (auto* add = _addPersonButton.Get()) add->SetInteractable(true);
}

void CalendarMenuManager::RefreshBuildButton() {
    TownLot* lot = _focusLot.Get();
    BuildingDescView* desc = _buildDescView.Get();
    if (lot && lot->Building && desc && desc->IsShow) desc->SetButtonInteractable(IsBuildingReqFulfilled(*lot->Building));
}

void CalendarMenuManager::OnLanguageChanged() {
    if (_gameEvent) SetEventVisuals(*_gameEvent);
    if (BuildingDescView* desc = _buildDescView.Get()) {
        desc->Localize();
        TownLot* lot = _focusLot.Get();
        // Only an open balloon needs its requirements rewritten; a closed one is filled afresh by
        // SetAsBuildView when it opens.
        if (desc->IsShow && lot && lot->Building) desc->LocalizeBuildView(lot->Building->PersonReqs);
    }
    if (BuildingDescView* birth = _birthDescView.Get()) birth->Localize();
    for (auto& ref : _personBarTabs)
        if (TownPersonBarTab* tab = ref.Get()) tab->Localize();
    if (TownBirthChoiceView* choice = _birthChoiceView.Get()) choice->Localize();
    if (RecommendPlayPopup* popup = _recommendPlayPopup.Get()) popup->Localize();
    if (CalendarClaimRewardView* claim = _claimView.Get()) claim->Localize();
    if (CalendarTownCompleteView* complete = _completeView.Get()) complete->Localize();
}

// Passing null switches all tabs off, and FilterBar then leaves the cards as they are.
void CalendarMenuManager::SetOnlyActiveTab(TownPersonBarTab* only) {
    for (auto& ref : _personBarTabs)
        if (TownPersonBarTab* tab = ref.Get()) tab->SetTabActive(tab == only);
}

// Returns the first active tab in list order, which also holds in the middle of a switch. Going
// from the third tab to the first, the first is switched on while the third is still active, and a
// filter run at that moment already finds the first.
TownPersonBarTab* CalendarMenuManager::ActiveTab() const {
    for (const auto& ref : _personBarTabs)
        if (TownPersonBarTab* tab = ref.Get(); tab && tab->IsTabActive()) return tab;
    return nullptr;
}

// Relies on the first tab being the one that accepts everybody. Callers run it before AddBarCard
// so that the new card is visible as the target of its flight.
void CalendarMenuManager::ClearBarFilter() {
    TownPersonBarTab* first = _personBarTabs.empty() ? nullptr : _personBarTabs.front().Get();
    if (first && !first->IsTabActive()) SetOnlyActiveTab(first);
}

// Hides cards without removing them, so _persons keeps everybody whatever tab is open.
void CalendarMenuManager::FilterBar() {
    engine::RectTransform* content = _personBarContent.Get();
    TownPersonBarTab* tab = ActiveTab();
    if (!content || !tab) return;
    for (engine::Transform* child : content->Children())
        if (TownPerson* card = child->GetSceneObject().GetComponent<TownPerson>()) card->GetSceneObject().SetActive(tab->IsPersonValid(*card));
}

void CalendarMenuManager::ApplyUsedSkin() {
    GameManager* gm = Root();
    GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
    if (const SkinFrame* frame = skins ? skins->GetSkinFrame() : nullptr) ApplySkin(*frame);
}

// The factory covers cards made from now on, and the loops and calls after it cover those that
// exist already. Setting _hasSkin stops AddBarCard from painting names white over the skin's look.
void CalendarMenuManager::ApplySkin(const SkinFrame& frame) {
    _hasSkin = true;
    _personFactory->SetSkinPerson(frame);
    if (engine::RectTransform* content = _personBarContent.Get())
        for (engine::Transform* child : content->Children())
            if (TownPerson* card = child->GetSceneObject().GetComponent<TownPerson>()) card->ApplySkin(frame);
    if (TownPerson* copy = _buildDragPerson.Get()) copy->ApplySkin(frame);
    if (BuildingDescView* desc = _buildDescView.Get()) desc->ApplySkin(frame);
    if (BuildingDescView* birth = _birthDescView.Get()) birth->ApplySkin(frame);
    if (TownBirthChoiceView* choice = _birthChoiceView.Get()) choice->ApplySkin(frame);
}

// GiveBirth adds the newborn before it pays, so a refresh set off by that payment already counts
// the new person.
void CalendarMenuManager::OnEventCurrencyChanged(int value) {
    if (auto* view = _eventCurrencyView.Get()) view->AnimateValue(value);
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
    RefreshBuildButton();
}

// Stores the slots and the bar together, so call it only after a move is finished on both sides.
// Otherwise the saved state would hold a person twice or not at all.
void CalendarMenuManager::SaveData() {
    CalendarEventProgressData* progress = Progress();
    if (!progress || !_town) return;
    progress->SetTownData(_town->ToData());
    progress->SetPersonsData(_persons);
    PersonalDataManager::Instance().SavePersonalData<EventPersonalData>();
}

void CalendarMenuManager::Update() {
    FitTownToPanel();
    // Unscaled time keeps the countdown going while game time is slowed or stopped. The text is
    // rewritten only when the whole second changes, not on each frame.
    const int second = static_cast<int>(engine::Time::Current().UnscaledTimeSeconds());
    if (second == _lastSecond) return;
    _lastSecond = second;
    SetTimerText();
}

// The screen is shorter between the home screen's header and tab bar than on its own: the town shrinks until
// its ground and every lot lie inside its panel, clear of the gift bar above and the person bar's tabs below.
void CalendarMenuManager::FitTownToPanel() {
    Town* town = _town.Get();
    const engine::RectTransform* panel = _townParent.Get();
    if (!town || !panel) return;
    const engine::Rect area = panel->GetRect();
    const engine::Vec2 size{area.width, area.height};
    // Called on every frame, so an unchanged size leaves at once. SpawnTown sets the remembered
    // size to -1 by -1, which no panel has, to force a fit for a new town.
    if (size.x == _townFittedTo.x && size.y == _townFittedTo.y) return;
    _townFittedTo = size;
    engine::Vec2 half{0, 0};
    if (const engine::RectTransform* ground = town->GetSceneObject().GetRectTransform()) half = ground->GetSizeDelta() * 0.5f;
    for (const auto& ref : town->TownLots)
        if (const TownLot* lot = ref.Get())
            if (const engine::RectTransform* r = lot->GetSceneObject().GetRectTransform()) {
                const engine::Vec2 at = r->GetAnchoredPosition(), extent = r->GetSizeDelta() * 0.5f;
                // Measures how far the lot's outer edge lies from the town's centre: a lot at x =
                // -300 that is 200 wide reaches 300 + 100 = 400. This holds for lots anchored at
                // the centre with a centred pivot.
                half.x = std::max(half.x, std::abs(at.x) + extent.x);
                half.y = std::max(half.y, std::abs(at.y) + extent.y);
            }
    // Starting from 1 means that the town is shrunk but never enlarged. With a half width of 400
    // and a panel 600 wide, the scale becomes 600 / 800 = 0.75, unless the height asks for less. A
    // side of size 0 is left out, so the scale cannot drop to 0.
    float scale = 1;
    if (half.x > 0 && size.x > 0) scale = std::min(scale, size.x / (2 * half.x));
    if (half.y > 0 && size.y > 0) scale = std::min(scale, size.y / (2 * half.y));
    town->GetTransform().SetLocalScale(scale);
}

void CalendarMenuManager::SetTimerText() {
    engine::ui::Text* text = _timerText.Get();
    if (!text || !_gameEvent) return;
    text->SetText(CountdownText(_gameEvent->GetSecondsLeftBeforeDeactivation(EventExtensions::ServerNow())));
}

std::string CalendarMenuManager::CountdownText(int64_t secondsLeft) {
    // Zero and negative values show a dash. The clamp comes before the cast, so 3,000,000,000
    // seconds become 2,147,483,647 rather than overflowing.
    return secondsLeft < 1 ? std::string("-") : TimeUtils::FormatTime(static_cast<int32_t>(std::min<int64_t>(secondsLeft, INT32_MAX)));
}

// --- Births ---

bool CalendarMenuManager::OnAddPersonClicked() {
    Haptic(true);
    if (!_town) return false;
    if (!IsTownBirthReqFulfilled(_town.Get())) {
        GameManager* gm = Root();
        GameProgressManager* levels = gm ? gm->ProgressManager() : nullptr;
        // If the balance is short, the player is pointed to the game instead, and level 1 is
        // assumed when no progress manager is available.
        if (auto* popup = _recommendPlayPopup.Get()) popup->AnimateShow(levels ? levels->LevelNumber() : 1);
        return false;
    }
    ShowBirthChoices();
    if (auto* choice = _birthChoiceView.Get()) choice->AnimateShow(true, true);
    return true;
}

// The candidates are drawn once and kept until one is taken or they are reshuffled, so closing and
// reopening the view shows the same ones. The returned reference is valid only until _birthChoices
// is reset.
const std::vector<TownPersonData>& CalendarMenuManager::ShowBirthChoices() {
    if (!_birthChoices) {
        // The town's requirements that bar persons can already cover are left out, so candidates
        // are drawn for what is still lacking. When nothing is lacking, a single open requirement
        // keeps the list from being empty.
        std::vector<BuildingPersonReq> reqs = GetUnfulfilledReqs(_town ? _town->GetPersonReqs() : std::vector<BuildingPersonReq>{}, _persons);
        if (reqs.empty()) reqs.push_back(BuildingPersonReq::CreateNoReq());
        _birthChoices = _personFactory->CreateChoicesData(reqs);
    }
    if (auto* choice = _birthChoiceView.Get()) {
        choice->ResetView(*_birthChoices);
        // A special candidate costs its advertisement and then the birth price in event currency.
        const int price = _town ? _town->GetBirthCost().Amount : 0;
        for (auto& ref : choice->Items())
            if (TownBirthChoiceItem* item = ref.Get(); item && item->IsAd())
                if (CostTypeButton* button = item->_pickAdButton.Get()) button->SetUp(EventCurrencyIcon(), price, true);
    }
    return *_birthChoices;
}

// True means that the birth has happened. An advertisement pick returns false even if all goes
// well, because its birth follows later in the callback.
bool CalendarMenuManager::PickCandidate(int index, bool isAd) {
    if (!_town || !_birthChoices || index < 0 || static_cast<size_t>(index) >= _birthChoices->size()) return false;
    // The price is checked again: the balance may have dropped since the choices were shown.
    if (!IsTownBirthReqFulfilled(_town.Get())) return false;
    // A copy, not a reference: TakeCandidate resets _birthChoices while it still needs the data.
    const TownPersonData data = (*_birthChoices)[static_cast<size_t>(index)];
    if (!isAd) {
        TakeCandidate(index, data, false);
        Haptic(false);
        return true;
    }
    GameManager* gm = Root();
    if (!gm) return false;
    Haptic(true);
    // The callback can come after the screen is gone, hence the checked reference to it. The
    // candidate is captured by value because the choices may have been replaced in the meantime.
    gm->ShowRewardedOrInfo(kAdPersonPlacement, [this, index, data, ref = engine::Ref<CalendarMenuManager>(this)] {
        if (!ref) return;
        if (AnalyticManager* analytics = Analytics()) analytics->PickAdTownPerson(TownIdOrEmpty(), AnalyticTownNumber);
        // Checked once more, since the balance can have changed while the advertisement ran.
        if (IsTownBirthReqFulfilled(_town.Get())) TakeCandidate(index, data, true);
    });
    return false;
}

// The data must not point into _birthChoices, which is emptied here before the birth. That also
// makes the next opening draw new candidates.
void CalendarMenuManager::TakeCandidate(int index, const TownPersonData& data, bool isAd) {
    TownBirthChoiceView* choice = _birthChoiceView.Get();
    TownBirthChoiceItem* item = choice && static_cast<size_t>(index) < choice->Items().size() ? choice->Items()[static_cast<size_t>(index)].Get() : nullptr;
    if (choice) choice->AnimateHide();
    // The newborn is seen wherever the bar was filtered.
    ClearBarFilter();
    _birthChoices.reset();
    TownPerson* born = GiveBirth(data);
    // From the picked preview into the bar.
    TownBirthAnimator* animator = _birthAnimator.Get();
    // The flight needs both ends and the animator; without them the birth stands all the same,
    // only without animation.
    if (TownPerson* preview = item ? item->Person() : nullptr; animator && preview && born) animator->AnimateBirth(*preview, *born, isAd);
}

// Checks neither the town nor the balance, so callers must have done both. The save comes last and
// takes in the birth count and the new person together.
TownPerson* CalendarMenuManager::GiveBirth(const TownPersonData& data) {
    Town* town = _town.Get();
    // Read before the birth count goes up, so the amount charged is the one that was checked even
    // if the cost depends on the count.
    const int price = town->GetBirthCost().Amount;
    town->AddBirthCount(1);
    _persons.push_back(_personFactory->CompleteData(data));
    TownPerson* card = AddBarCard(_persons.back());
    RefreshAddPersonButton();
    GameItem cost;
    cost.AddEventCurrency(price);
    if (AnalyticManager* analytics = Analytics()) analytics->AddTownPerson(town->TownId, AnalyticTownNumber, town->BirthCount, cost);
    if (GameCurrencyManager* wallet = Wallet()) wallet->AddEventCurrency(-price, true);
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
    SaveData();
    return card;
}

bool CalendarMenuManager::Reshuffle() {
    GameCurrencyManager* wallet = Wallet();
    GameManager* gm = Root();
    if (!wallet || !gm || !_town) return false;
    const CostItem price = ReshufflePrice();
    // Hammers are held as town currency and coins as hard currency. For a free reshuffle the
    // amount is read but ignored by the check below.
    const int held = price.Type == config::CostType::Hammers ? wallet->TownCurrency() : wallet->HardCurrency();
    if (price.Type != config::CostType::Free && held < price.Amount) {
        gm->ShowShopPopup(true, kShufflePlacement);
        return false;
    }
    // The old candidates have to be dropped first, or ShowBirthChoices would show the same ones
    // again.
    _birthChoices.reset();
    ShowBirthChoices();
    if (auto* choice = _birthChoiceView.Get()) choice->AnimateShow(true, true);
    // Records the price as a positive amount for the report, while the wallet receives it as a
    // negative one. A free reshuffle reports an empty item.
    GameItem item;
    if (price.Type == config::CostType::Hammers) {
        wallet->AddTownCurrency(-price.Amount, true);
        item.AddTownCurrency(price.Amount);
    } else if (price.Type == config::CostType::Coins) {
        wallet->AddHardCurrency(-price.Amount, true);
        item.AddHardCurrency(price.Amount);
    }
    if (AnalyticManager* analytics = Analytics()) analytics->ReshuffleTownPersonChoices(_town->TownId, AnalyticTownNumber, item);
    return true;
}

// --- Slots and building ---

void CalendarMenuManager::RemoveBarPerson(const TownPersonData& data) {
    // Going backwards, erasing an entry does not make the loop skip the one behind it. The data
    // must not refer to an entry of _persons, since erasing moves the entries.
    for (int i = static_cast<int>(_persons.size()) - 1; i >= 0; --i)
        if (_persons[static_cast<size_t>(i)].Id() == data.Id()) _persons.erase(_persons.begin() + i);
    RebuildPersonBar();
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
}

// Moves a person from the bar into a slot, or changes no data and returns false. The index refers
// to _persons at the time of the call, so it must not be kept across another change of the bar.
bool CalendarMenuManager::DropPerson(int personIndex, Building& building, int slot) {
    if (!_town || personIndex < 0 || static_cast<size_t>(personIndex) >= _persons.size()) return false;
    if (building.IsBuilt() || slot < 0 || static_cast<size_t>(slot) >= building.PersonReqs.size()) return false;
    // A slot that holds somebody takes nobody else until it is cleared.
    if (!building.PersonsData()[static_cast<size_t>(slot)].IsEmpty()) return false;
    // Copied because RemoveBarPerson erases this entry while still comparing ids with it.
    const TownPersonData person = _persons[static_cast<size_t>(personIndex)];
    BuildingDescView* desc = _buildDescView.Get();
    if (!person.IsReqValid(building.PersonReqs[static_cast<size_t>(slot)])) {
        if (desc) desc->ClearSlotView(slot);
        return false;
    }
    // The slot is filled before the bar is refreshed, so the lot icons are judged with this
    // requirement already met. The save waits until the person has also left the bar.
    building.SetPersonData(slot, person);
    if (desc) {
        desc->UpdateSlotFinalView(slot, person, true);
        desc->SetButtonInteractable(IsBuildingReqFulfilled(building));
    }
    RemoveBarPerson(person);
    SaveData();
    return true;
}

// The reverse of DropPerson, allowed only while the building is unbuilt. An already empty slot
// returns false, so no blank person reaches the bar.
bool CalendarMenuManager::ClearSlot(Building& building, int slot) {
    if (!_town || building.IsBuilt() || slot < 0 || static_cast<size_t>(slot) >= building.PersonsData().size()) return false;
    // Copied before the slot is overwritten with an empty entry.
    const TownPersonData person = building.PersonsData()[static_cast<size_t>(slot)];
    if (person.IsEmpty()) return false;
    building.SetPersonData(slot, TownPersonData::NewEmpty());
    BuildingDescView* desc = _buildDescView.Get();
    TownPerson* slotPerson = desc && static_cast<size_t>(slot) < desc->Persons().size() ? desc->Persons()[static_cast<size_t>(slot)].Get() : nullptr;
    ClearBarFilter();
    _persons.push_back(person);
    TownPerson* card = AddBarCard(person);
    // The flight starts from the slot card, so it is read before the slot view is cleared.
    if (TownPersonReturner* returner = _personReturner.Get(); returner && slotPerson && card)
        returner->AnimateSlotPersonReturn(*slotPerson, *card);
    if (desc) {
        desc->ClearSlotView(slot);
        desc->SetButtonInteractable(IsBuildingReqFulfilled(building));
    }
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
    SaveData();
    Haptic(false);
    return true;
}

// Where the balloon stands for its arrow's tip to touch the lot's balloon anchor, in the balloon's own space.
engine::Vec2 CalendarMenuManager::BalloonAnchor(BuildingDescView& balloon, const TownLot& lot) const {
    // Besides returning the position, this method turns the balloon's parts to the matching side,
    // so it has to run each time the balloon opens for a lot.
    const engine::Transform& anchor = lot.DescRefTransform ? *lot.DescRefTransform : lot.GetTransform();
    engine::Vec3 at = balloon.GetTransform().InverseTransformPoint(anchor.GetPosition());
    engine::RectTransform* box = balloon._rectTransform.Get();
    engine::RectTransform* arrow = balloon._arrowRectTransform.Get();
    // Without its box or arrow the balloon cannot be measured, so it sits right on the anchor and
    // keeps its present side.
    if (!box || !arrow) return {at.x, at.y};
    // Its tip on the lot, the card above; a lot of the first row turns it over, so the card does not hide
    // the title ribbon.
    const float half = box->GetSizeDelta().y / 2;
    // Distance from the balloon's centre to the tip of its arrow. A box 200 high with the arrow 10
    // from its edge and 40 tall gives 100 - 10 + 20 = 110.
    const float tip = half - std::abs(arrow->GetAnchoredPosition().y) + arrow->GetSizeDelta().y / 2;
    bool below = false;
    const engine::ui::Text* title = _titleText.Get();
    if (const auto* ribbon = title ? dynamic_cast<const engine::RectTransform*>(title->GetTransform().GetParent()) : nullptr) {
        const engine::Rect r = ribbon->GetRect();
        const float ribbonBottom = balloon.GetTransform().InverseTransformPoint(ribbon->TransformPoint({r.x, r.y, 0})).y;
        // Compares the top edge of an upright balloon with the ribbon's lower edge. With the
        // anchor at 0, a tip distance of 110 and a half height of 100, the top lies at 210, so a
        // ribbon starting at 180 turns the balloon over. Without a ribbon it stays upright.
        below = at.y + tip + half > ribbonBottom;
    }
    // Turned over, it hangs from the lot's lower edge, leaving the lot free for the tap that closes it.
    if (const engine::RectTransform* rect = below ? lot.GetSceneObject().GetRectTransform() : nullptr) {
        const engine::Rect r = rect->GetRect();
        at.y = balloon.GetTransform().InverseTransformPoint(rect->TransformPoint({r.x + r.width / 2, r.y, 0})).y;
    }
    const float side = below ? 1.f : 0.f;
    const float sign = below ? -1.f : 1.f;
    auto toSide = [side, sign](engine::RectTransform& rect) {
        rect.SetAnchors({rect.GetAnchorMin().x, side}, {rect.GetAnchorMax().x, side});
        rect.SetPivot({rect.GetPivot().x, side});
        // Taking the absolute value first makes the result independent of the side used last, so
        // the same balloon can be flipped back and forth between lots.
        rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, sign * std::abs(rect.GetAnchoredPosition().y)});
    };
    // The arrow's pivot is its centre; the card and the container grow from the tip's side.
    arrow->SetAnchors({arrow->GetAnchorMin().x, side}, {arrow->GetAnchorMax().x, side});
    arrow->SetAnchoredPosition({arrow->GetAnchoredPosition().x, sign * std::abs(arrow->GetAnchoredPosition().y)});
    arrow->SetLocalEulerAngles({0, 0, below ? 0.f : 180.f});
    if (auto* card = balloon._boxRectTransform.Get()) toSide(*card);
    if (auto* bg = balloon._bgBox.Get()) toSide(*bg);
    if (auto* container = balloon._containerRectTransform.Get()) container->SetPivot({container->GetPivot().x, side});
    // Places the centre one tip distance away from the target, below it when turned over and above
    // it otherwise. With a tip distance of 110 and a target at 0, that is -110 or 110.
    return {at.x, below ? at.y - tip : at.y + tip};
}

void CalendarMenuManager::OnSelectLot(TownLot* lot) {
    Town* town = _town.Get();
    BuildingDescView* desc = _buildDescView.Get();
    if (!town || !lot || !town->HasLot(lot) || !desc) return;
    // A second tap on the same lot closes its balloon. A tap on another lot goes on and refills
    // the open balloon in place.
    if (desc->IsShow && _focusLot.Get() == lot) {
        desc->AnimateHide();
        return;
    }
    Building* building = lot->Building.Get();
    if (!building) return;
    if (auto* birth = _birthDescView.Get(); birth && birth->IsShow) birth->AnimateHide();
    // Set before the balloon shows, because its build and clear callbacks and RefreshBuildButton
    // find the building through this lot.
    _focusLot = lot;
    desc->SetAsBuildView(BalloonAnchor(*desc, *lot), building->PersonReqs, building->PersonsData(), building->BuildCost, IsBuildingReqFulfilled(*building));
    desc->AnimateShow();
    Play(_balloonShowOneShotPlayer);
    Haptic(false);
}

// Counterpart of OnSelectLot for finished buildings: it shows who was used for them, toggles in
// the same way and closes the other balloon, so that the two do not overlap.
void CalendarMenuManager::OnSelectBuilding(Building* building) {
    Town* town = _town.Get();
    BuildingDescView* birth = _birthDescView.Get();
    if (!town || !building || !town->HasBuilding(building) || !building->IsBuilt() || !birth) return;
    if (birth->IsShow && _focusBuilding.Get() == building) {
        birth->AnimateHide();
        return;
    }
    // Where its lot showed the building balloon.
    TownLot* lot = town->GetTownLot(building);
    if (!lot) return;
    if (auto* desc = _buildDescView.Get(); desc && desc->IsShow) desc->AnimateHide();
    _focusBuilding = building;
    birth->SetAsBirthView(BalloonAnchor(*birth, *lot), building->PersonsData());
    birth->AnimateShow();
    Play(_balloonShowOneShotPlayer);
    Haptic(false);
}

bool CalendarMenuManager::Build(Building& building) {
    Town* town = _town.Get();
    CalendarEventProgressData* progress = Progress();
    // Everything is checked again here, since the balance or the slots may have changed since the
    // button was last refreshed. The balloon closes in either case.
    const bool can = town && progress && town->HasBuilding(&building) && !building.IsBuilt() && IsBuildingReqFulfilled(building);
    if (auto* desc = _buildDescView.Get(); desc && desc->IsShow) desc->AnimateHide();
    if (!can) return false;
    // A new building always starts with its first model; without one the name is empty.
    const std::string model = building.Models.empty() || !building.Models.front() ? std::string() : building.Models.front()->ModelName;
    Play(_buildOneShotPlayer);
    Haptic(true);
    // The lot and its building trade places, so the empty plot does not show through.
    if (TownLot* lot = town->GetTownLot(&building)) lot->SetLotActive(false);
    building.SetBuildingActive(true);
    building.SetIsBuilt(true);
    building.SetBuiltModelName(model);
    building.ActivateModelExclusive(model);
    // Saved before the gift check, so that it counts the new building.
    progress->SetTownData(town->ToData());

    // Counted after the building was marked as built, so the bar moves to the new total.
    const int built = town->GetBuiltCount();
    engine::tween::Sequence s = engine::tween::MakeSequence(*this);
    s.Append(building.AnimateBuild());
    if (auto* bar = _bar.Get()) s.Insert(0.3f, bar->AnimateBarTo(built));
    // The gift check runs right here, while the sequence is being put together, and only its
    // animation plays later. That is why the progress has to be up to date already. The bar starts
    // 0.3 seconds into the building's animation instead of waiting for its end.
    s.Append(CheckToAnimateClaimGift());
    _sequence = s;

    if (AnalyticManager* analytics = Analytics()) {
        analytics->BuildBuilding(town->TownId, AnalyticTownNumber, building.BuildingId, GameItem());
        analytics->ProgressTown(town->TownId, AnalyticTownNumber, built, std::nullopt);
    }
    RefreshLotNotifications();
    CheckToUpdateHasNotif();
    // Stores the bar persons along with the town, which the earlier SetTownData did not do, and
    // writes the progress out.
    SaveData();
    return true;
}

}  // namespace kinloom
