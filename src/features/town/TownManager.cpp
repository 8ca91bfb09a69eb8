#include "features/town/TownManager.h"

#include <algorithm>
#include <memory>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Prefs.h"
#include "engine/render/Canvas.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/EventManager.h"
#include "features/town/AddPersonButton.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/Town.h"
#include "features/town/TownBackground.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownLot.h"
#include "features/town/TownManagerService.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownRow.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/PopupLook.h"
#include "analytics/AnalyticManager.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "features/town/GameTownManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";

std::string Translated(const char* value) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? localizer->GetByValue(value) : std::string(value);
}

void SetActive(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

TownManager::TownManager() : _personFactory(std::make_unique<TownPersonFactory>(engine::Engine::Current().GetRandom())) {}
TownManager::~TownManager() = default;

int TownManager::Hammers() const {
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    return wallet ? wallet->TownCurrency() : 0;
}

int TownManager::Coins() const {
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    return wallet ? wallet->HardCurrency() : 0;
}

void TownManager::Initialize() {
    TownManagerService::TrySpawnEventItem().Add(*this, [this](EventItem* item) { TrySpawnItemInTown(item); });
    if (TownCameraManager* camera = CameraManager()) {
        camera->SelectEventItem.Add(*this, [this](EventItem* item) { OnSelectEventItem(item); });
        camera->SelectNothingCallback.Add(*this, [this] { HideAllBuildingLotView(false); });
    }
    if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->Initialize(this);
    InitializePersonFlow();
    if (auto* close = _closeButton.Get())
        close->onClick.Add(*this, [this] {
            if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
            CloseCallback.InvokeCatching();
        });
    if (auto* b = _prevTownButton.Get()) b->onClick.Add(*this, [this] { OnPrevTownButtonClicked(); });
    if (auto* b = _nextTownButton.Get()) b->onClick.Add(*this, [this] { OnNextTownButtonClicked(); });
    if (auto* balloon = _birthDescView.Get()) {
        balloon->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (!shown) _focusBuilding = nullptr;
        });
        balloon->GetSceneObject().SetActive(true);
        balloon->ImmediateHide();
    }
    if (auto* balloon = _buildDescView.Get()) {
        balloon->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (!shown) _focusLot = nullptr;
        });
        balloon->ActionCallback.Add(*this, [this] { OnBuildDescViewAction(); });
        balloon->GetSceneObject().SetActive(true);
        balloon->ImmediateHide();
    }
    if (auto* choice = _buildingChoiceView.Get()) {
        for (auto& entry : choice->Items())
            if (BuildingChoiceItem* item = entry.Get())
                item->PickCallback.Add(*this, [this](BuildingChoiceItem& picked) { OnBuildingChoicePicked(picked); });
        choice->CloseCallback.Add(*this, [this] {
            if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
            if (auto* c = _buildingChoiceView.Get()) c->AnimateHide();
        });
        choice->GetSceneObject().SetActive(true);
        choice->ImmediateHide();
    }

    TownManagerService::Initialize(_town2AssetReferences);
    _towns.assign(_town2AssetReferences.size(), nullptr);
    _townTemplates.assign(_town2AssetReferences.size(), nullptr);
    if (_town2AssetReferences.empty()) {
        // Nothing to show: the home tab goes on without a town.
        ReportInitialized();
        return;
    }
    // A list without a placeholder still shows its first town.
    LoadLatestTown(std::max(0, TownManagerService::GetLatestTownIndex()));
    if (EventManager* eggs = eventManager.Get()) eggs->Initialize().Forget();
}

std::shared_ptr<engine::Prefab> TownManager::LoadTownAsset(const std::string& key) {
    engine::AssetStatus status = engine::AssetStatus::NotFound;
    std::shared_ptr<engine::Prefab> asset =
        engine::Assets::Current().Contains(key) ? engine::Assets::Current().Load<engine::Prefab>(key, &status) : nullptr;
    if (!asset) engine::Log::Error(kTag, "Town Load Error " + key + ": " + engine::AssetStatusName(status));
    return asset;
}

Town* TownManager::InstantiateTown(const engine::Prefab& prefab, int position) {
    engine::Transform* parent = _townParentTransform.Get();
    engine::SceneObject* made = parent ? engine::Instantiate(prefab, parent) : engine::Instantiate(prefab, &GetSceneObject());
    Town* town = made ? made->GetComponent<Town>() : nullptr;
    if (!town) {
        if (made) engine::Destroy(*made);
        return nullptr;
    }
    made->GetTransform().SetLocalPosition({_perTownDistance * static_cast<float>(position), 0, 0});
    // The birth price of this town's number holds from the first badge count on.
    town->SetTownIndex(position);
    return town;
}

void TownManager::InitializeTown(Town& town) {
    std::vector<TownPersonData> handedBack;
    if (!town.IsPlaceholder) handedBack = town.ReloadFromData(_personFactory->CompleteData(TownRow::SavedOrNew(town.TownId)));
    town.Initialize();
    if (handedBack.empty()) return;
    // Persons no slot takes any more wait in the bar rather than being lost.
    if (!_isInitialized) {
        pendingHandedBack.insert(pendingHandedBack.end(), handedBack.begin(), handedBack.end());
        return;
    }
    for (const TownPersonData& person : handedBack)
        if (TownPerson* made = _personFactory->CreatePerson(person)) {
            _persons.push_back(made);
            if (auto* bar = _personBar.Get()) bar->AddPerson(*made);
        }
    SaveData();
}

void TownManager::InitializePersons(const std::vector<TownPersonData>& handedBack) {
    for (size_t i = _persons.size(); i-- > 0;)
        if (TownPerson* p = _persons[i].Get()) engine::Destroy(p->GetSceneObject());
    _persons.clear();
    std::vector<TownPersonData> all = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetPersonsData();
    all.insert(all.end(), handedBack.begin(), handedBack.end());
    for (const TownPersonData& data : all)
        if (TownPerson* made = _personFactory->CreatePerson(_personFactory->CompleteData(data))) {
            _persons.push_back(made);
            if (auto* bar = _personBar.Get()) bar->AddPerson(*made);
        }
}

void TownManager::LoadLatestTown(int position) {
    const std::string& key = _town2AssetReferences[static_cast<size_t>(position)];
    std::shared_ptr<engine::Prefab> prefab = LoadTownAsset(key);
    Town* town = prefab ? InstantiateTown(*prefab, position) : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "Init town load error! (" + key + ")");
    } else {
        _towns[static_cast<size_t>(position)] = town;
        _townTemplates[static_cast<size_t>(position)] = prefab;
        InitializeTown(*town);
        TrySpawnInTown(position);
        ShowBackground(*town);
        const std::vector<TownPersonData> handedBack = std::exchange(pendingHandedBack, {});
        InitializePersons(handedBack);
        _focusTown = town;
        PutCameraAt(position);
        UpdateUIByTown();
        UpdateTownLotNotif(*town);
        CheckToUpdateHasNotif();
        if (GameManager* gm = GameManager::Current())
            if (auto* wallet = gm->CurrencyManager()) {
                wallet->TownCurrencyChangedCallback.Add(*this, [this](int) { OnHammersChanged(); });
                if (auto* choice = _birthChoiceView.Get())
                    if (CurrencyView* coins = choice->DummyHardCurrencyView()) coins->ImmediateValue(wallet->HardCurrency());
                wallet->HardCurrencyChangedCallback.Add(*this, [this](int value) {
                    CheckToUpdateHasNotif();
                    if (auto* choice = _birthChoiceView.Get())
                        if (CurrencyView* coins = choice->DummyHardCurrencyView()) coins->AnimateValue(value);
                });
            }
        if (!handedBack.empty()) SaveData();
    }
    // Failed or not, the load has ended: the home tab may report and lift its cover.
    ReportInitialized();
    LoadOtherTowns(town ? position : -1).Forget();
}

engine::Task<> TownManager::LoadOtherTowns(int latest) {
    for (size_t i = 0; i < _town2AssetReferences.size(); ++i) {
        if (static_cast<int>(i) == latest) continue;
        co_await engine::NextFrame();
        // A failed town keeps its position empty, so later towns keep their numbers and prices.
        _townTemplates[i] = LoadTownAsset(_town2AssetReferences[i]);
    }
    OnAllTownLoadCompleted();
}

void TownManager::OnAllTownLoadCompleted() {
    Town* latest = GetLatestTown();
    if (!latest) return;
    PrepareNeighborTowns(*latest, 1);
    PrepareNeighborTowns(*latest, -1);
    UpdateUIByTown();
    _isReady = true;
}

void TownManager::PrepareNeighborTowns(Town& town, int distance) {
    const int from = GetTownIndex(&town);
    for (const int p : TownRow::NeighborPositions(from, distance, static_cast<int>(_townTemplates.size()))) {
        const size_t i = static_cast<size_t>(p);
        if (_towns[i] || !_townTemplates[i]) continue;
        Town* made = InstantiateTown(*_townTemplates[i], p);
        if (!made) {
            engine::Log::Error(kTag, "Town Load Error " + _town2AssetReferences[i] + " holds no town");
            _townTemplates[i] = nullptr;
            continue;
        }
        InitializeTown(*made);
        made->SetActive(false);
        _towns[i] = made;
        TrySpawnInTown(p);
    }
}

void TownManager::ReportInitialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    InitializedCallback.InvokeCatching();
}

bool TownManager::CanClose() const {
    TownTutorialManager* tutorial = _tutorialManager.Get();
    return !_isCompleting && (!tutorial || tutorial->CanClose());
}

bool TownManager::IsTutorialCanRun() const {
    TownTutorialManager* tutorial = _tutorialManager.Get();
    // Not while its town is locked: its steps would hold the player on a screen with nothing to do.
    const Town* latest = GetLatestTown();
    return _isInitialized && tutorial && tutorial->CanRun() && (!latest || IsTownUnlocked(*latest));
}

int TownManager::GetTownIndex(const Town* town) const { return TownRow::IndexOf(_towns, town); }
Town* TownManager::GetLatestTown() const { return TownRow::Latest(_towns); }
Town* TownManager::GetPrevTown(const Town* town) const { return TownRow::Prev(_towns, town); }
Town* TownManager::GetNextTown(const Town* town) const { return TownRow::Next(_towns, town); }
Town* TownManager::GetTown(const std::string& townId) const { return TownRow::ById(_towns, townId); }

std::string TownManager::LatestTownId() const {
    Town* t = GetLatestTown();
    return t ? t->TownId : std::string();
}

bool TownManager::IsTownUnlocked(const Town& town) const {
    if (const Town* prev = GetPrevTown(&town)) return TownRow::IsFinished(*prev);
    GameManager* gm = GameManager::Current();
    const int completed = gm && gm->ProgressManager() ? gm->ProgressManager()->GetCompleteLevelCount() : 0;
    const int required = gm && gm->TownManager() ? gm->TownManager()->CompleteCountReq() : 15;
    return completed >= required;
}

bool TownManager::ShowsBirthButton(const Town& town) const {
    return !town.IsPlaceholder && IsTownUnlocked(town) && !town.IsComplete() && !town.IsClaimed();
}

void TownManager::SetNotifCount(int value) {
    _notifCount = value;
    NotifCountChangedCallback.InvokeCatching(value);
}

void TownManager::CheckToUpdateHasNotif() {
    Town* town = FocusTown();
    // Only where the birth button shows: a locked town or the placeholder has nothing to do, whatever the
    // balance (the placeholder's price is nothing at all).
    const bool counts = town && ShowsBirthButton(*town) && TownRow::CanAfford(town->GetBirthCost(), Hammers(), Coins());
    const int count = counts ? 1 : 0;
    if (count != _notifCount) SetNotifCount(count);
}

void TownManager::UpdateTownLotNotif(Town& town) { TownRow::UpdateLotNotifs(town, Hammers(), BarData()); }

void TownManager::OnHammersChanged() {
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    BuildingDescView* balloon = _buildDescView.Get();
    TownLot* lot = _focusLot.Get();
    Building* building = lot ? lot->Building.Get() : nullptr;
    if (balloon && balloon->IsShow && building) balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
}

void TownManager::ShowBackground(const Town& town) {
    if (auto* real = _backgroundReal.Get()) {
        real->SetBackgroundTexture(town.BackgroundTexture);
        real->SetRayTexture(town.RayTexture);
        real->SetAlpha(1);
    }
    if (auto* transition = _backgroundTransition.Get()) transition->SetAlpha(0);
    if (auto* image = _backgroundImage.Get(); image && !town.BackgroundTexture.Empty()) {
        image->SetSprite(town.BackgroundTexture);
        image->SetColor(engine::Color{1, 1, 1, 1});
    }
}

void TownManager::UpdateUIByTown() {
    Town* town = FocusTown();
    if (!town) return;
    const int position = GetTownIndex(town);
    town->SetTownIndex(position);
    const bool unlocked = IsTownUnlocked(*town);
    const bool finished = TownRow::IsFinished(*town);
    if (auto* lock = _lockBar.Get()) {
        lock->SetBarActive(!unlocked);
        if (!unlocked) {
            const int required = GameManager::Current() && GameManager::Current()->TownManager()
                                     ? GameManager::Current()->TownManager()->CompleteCountReq()
                                     : 15;
            lock->SetDescText(GetPrevTown(town) ? Translated(kLockTownText) : engine::Format(Translated(kLockLevelText), required));
        }
    }
    // Only where the neighbouring entry exists: the placeholder has no next, the first town no previous.
    const bool hasPrev = position > 0 && _towns[static_cast<size_t>(position - 1)];
    const bool hasNext = position >= 0 && position + 1 < static_cast<int>(_towns.size()) && _towns[static_cast<size_t>(position + 1)];
    if (auto* b = _prevTownButton.Get()) b->GetSceneObject().SetActive(hasPrev);
    if (auto* b = _nextTownButton.Get()) b->GetSceneObject().SetActive(hasNext);
    const std::string name = Translated(town->TownName.c_str());
    const std::string progress = std::to_string(town->GetBuiltCount()) + "/" + std::to_string(town->BuildingCount());
    if (auto* detail = _townDetailView.Get()) {
        detail->SetCompleteRibbonActive(finished);
        detail->SetTownName(name);
        detail->SetTownNameEnabled(!town->IsPlaceholder);
        detail->SetTownNamePlaceholderEnabled(town->IsPlaceholder);
        detail->SetBarActive(!town->IsPlaceholder);
        detail->SetBarText(progress);
        detail->SetBarSegment(town->BuildingCount());
        detail->AnimateBar(town->GetBuildPct()).Complete();
        detail->SetGiftIconActive(!town->IsClaimed() && !town->IsPlaceholder);
    }
    if (auto* t = _townNameText.Get()) t->SetText(name);
    if (auto* t = _townProgressText.Get()) {
        t->GetSceneObject().SetActive(!town->IsPlaceholder);
        t->SetText(progress);
    }
    ShowBackground(*town);
    const bool canAdd = ShowsBirthButton(*town);
    if (auto* add = _addPersonButton.Get()) {
        add->GetSceneObject().SetActive(canAdd);
        if (canAdd) {
            add->SetCostData(town->GetBirthCost());
            add->SetButtonInteractable(true);
        }
    }
    if (auto* bar = _personBar.Get()) {
        bar->SetBarActive(!town->IsPlaceholder && !finished);
        bar->SetPersonTabActive(unlocked);
        bar->SetPersonViewActive(unlocked);
    }
}

void TownManager::PutCameraAt(int position) {
    const float x = _perTownDistance * static_cast<float>(position);
    if (TownCameraManager* camera = CameraManager()) camera->UpdateCameraX(x);
    if (engine::Transform* track = _townTrack.Get()) {
        const engine::Vec3 p = track->GetLocalPosition();
        track->SetLocalPosition({-x, p.y, p.z});
    }
}

engine::tween::Tween TownManager::MoveCameraTo(int position, float duration) {
    const float x = _perTownDistance * static_cast<float>(position);
    if (engine::Transform* track = _townTrack.Get()) return engine::tween::LocalMoveX(*track, -x, duration).SetOwner(*this);
    TownCameraManager* camera = CameraManager();
    return camera ? camera->AnimateCameraX(x, duration) : engine::tween::Tween{};
}

void TownManager::HandleMenuActivated() {
    _isMenuActive = true;
    TownCameraManager* camera = CameraManager();
    engine::tween::Sequence pose = engine::tween::MakeSequence(*this);
    if (camera)
        if (engine::Transform* active = camera->ActiveDispRefTransform()) pose.Append(camera->AnimateDisplacement(*active));
    pose.AppendCallback(*this, [this] {
        Town* focus = FocusTown();
        engine::tween::Sequence after = engine::tween::MakeSequence(*this);
        if (focus && focus->IsClaimable()) after.Append(AnimateCompleteTown(*focus));
        after.AppendCallback(*this, [this] {
            TownTutorialManager* tutorial = _tutorialManager.Get();
            Town* town = FocusTown();
            if (!town || !tutorial || !IsTutorialCanRun() || !tutorial->Run()) return;
            engine::Prefs& prefs = engine::Prefs::Current();
            if (prefs.GetInt(kHasSentTutorialStartKey) != 0) return;
            if (GameManager* gm = GameManager::Current())
                if (auto* analytics = gm->AnalyticManager()) analytics->TownStart(town->TownId, TownNumber(*town));
            prefs.SetInt(kHasSentTutorialStartKey, 1);
            prefs.Save();
        });
    });
}

void TownManager::HandleMenuDeactivated() {
    _isMenuActive = false;
    HideAllBuildingLotView(true);
    if (TownCameraManager* camera = CameraManager())
        if (engine::Transform* home = camera->HomeDispRefTransform()) camera->AnimateDisplacement(*home);
    if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandleClose();
    Town* latest = GetLatestTown();
    if (_isReady && latest && latest != FocusTown()) AnimateToTown(*latest, false);
}

void TownManager::HideAllBuildingLotView(bool isForceClose) {
    if (auto* balloon = _birthDescView.Get(); balloon && balloon->IsShow) balloon->AnimateHide();
    TownTutorialManager* tutorial = _tutorialManager.Get();
    if (auto* balloon = _buildDescView.Get(); balloon && balloon->IsShow && (isForceClose || !tutorial || tutorial->CanHideLotDetail()))
        balloon->AnimateHide();
}

void TownManager::HandleSelectTown(Town*) { HideAllBuildingLotView(false); }

void TownManager::StepTown(int direction) {
    if (Town* focus = FocusTown()) {
        PrepareNeighborTowns(*focus, 2 * direction);
        Town* to = direction < 0 ? GetPrevTown(focus) : GetNextTown(focus);
        TownTutorialManager* tutorial = _tutorialManager.Get();
        if (to && !switchingTowns && !_isCompleting && (!tutorial || tutorial->CanNavigate())) {
            AnimateHideUIThenGoToTown(*to);
            Haptic(false);
        }
    }
    HideAllBuildingLotView(false);
}

void TownManager::SetSwitchingTowns(bool on) {
    switchingTowns = on;
    for (auto* b : {_prevTownButton.Get(), _nextTownButton.Get()})
        if (b) b->SetInteractable(!on);
}

engine::tween::Sequence TownManager::AnimateHideUIThenGoToTown(Town& toTown) {
    SetSwitchingTowns(true);
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    if (auto* panel = _townCanvasGroup.Get()) panel->SetAlpha(0);
    sequence.Append(AnimateToTown(toTown, true));
    if (auto* panel = _townCanvasGroup.Get()) sequence.Append(PopupLook::FadeGroup(*this, panel, 1, kPanelFadeInDuration));
    sequence.AppendCallback(*this, [this] { SetSwitchingTowns(false); });
    return sequence;
}

engine::tween::Sequence TownManager::AnimateToTown(Town& town, bool isAnimateComplete) {
    engine::Ref<Town> from = FocusTown();
    engine::Ref<Town> to = &town;
    _focusTown = &town;
    const int fromIndex = GetTownIndex(from.Get());
    const int toIndex = GetTownIndex(&town);
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*this);
    engine::tween::Tween move = MoveCameraTo(toIndex, _camFocusDuration);
    if (move.IsValid()) sequence.Append(move);
    else sequence.AppendInterval(_camFocusDuration);
    if (auto* real = _backgroundReal.Get())
        if (auto* transition = _backgroundTransition.Get())
            sequence.Join(real->CrossFade(*transition, town.BackgroundTexture, town.RayTexture, _camFocusDuration));
    town.SetActive(true);
    const int lo = std::min(fromIndex, toIndex), hi = std::max(fromIndex, toIndex);
    auto between = [this, lo, hi](bool on) {
        if (lo < 0) return;
        for (int i = lo + 1; i < hi; ++i)
            if (Town* t = _towns[static_cast<size_t>(i)].Get()) t->SetActive(on);
    };
    if (hi - lo >= 2) between(true);
    sequence.AppendCallback(*this, [this, from, to, between, isAnimateComplete] {
        if (Town* t = to.Get()) FocusToTown(*t, isAnimateComplete);
        if (Town* f = from.Get(); f && f != to.Get()) f->SetActive(false);
        between(false);
    });
    moveSequence = sequence;
    return sequence;
}

void TownManager::FocusToTown(Town& town, bool isAnimateComplete) {
    _focusTown = &town;
    PutCameraAt(GetTownIndex(&town));
    UpdateUIByTown();
    CheckToUpdateHasNotif();
    if (isAnimateComplete && town.IsClaimable()) AnimateCompleteTown(town);
}

void TownManager::Haptic(bool medium) const {
    GameManager* gm = GameManager::Current();
    BaseHapticManager* haptics = gm ? gm->HapticManager() : nullptr;
    if (!haptics) return;
    if (medium) haptics->HapticMedium();
    else haptics->HapticLight();
}

std::vector<TownPersonData> TownManager::BarData() const { return TownRow::DataOf(_persons); }

std::vector<TownPerson*> TownManager::BarPersons() const { return TownRow::Live(_persons); }

void TownManager::SaveData() { TownRow::Save(_towns, BarData()); }

void TownManager::UnlockAllTowns() {
    TownPersonalData& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    for (size_t i = 0; i < _townTemplates.size(); ++i) {
        if (!_townTemplates[i]) continue;
        Town* live = _towns[i].Get();
        // A template's buildings are known only from an instance: a hidden one is made when none exists.
        if (!live) {
            live = InstantiateTown(*_townTemplates[i], static_cast<int>(i));
            if (!live) continue;
            live->SetActive(false);
            _towns[i] = live;
        }
        if (live->IsPlaceholder) continue;
        const TownData data = TownRow::FinishedData(*live);
        record.AddOrUpdateTownData(data);
        live->ReloadFromData(_personFactory->CompleteData(data));
        live->Initialize();
    }
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
}

bool TownManager::IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const {
    return TownRow::IsBuildable(Hammers(), building, persons);
}

bool TownManager::IsBuildingReqFulfilled(Building& building) const { return TownRow::IsReqFulfilled(Hammers(), building); }

std::optional<engine::Vec3> TownManager::SiteToScreen(const TownLot& lot) const { return lot.GetTransform().GetPosition(); }

void TownManager::OnDestroy() {
    moveSequence.Kill();
    completeSequence.Kill();
    _townTemplates.clear();
}

// ---- egg hunt ------------------------------------------------------------------------------------------------

void TownManager::TrySpawnItemInTown(EventItem* item) {
    if (!item) return;
    auto& states = TownManagerService::ItemPoolStates();
    if (item->PoolIndex < 0 || item->PoolIndex >= static_cast<int>(states.size())) return;
    const int townIndex = states[static_cast<size_t>(item->PoolIndex)].TownIndex;
    if (townIndex < 0 || townIndex >= static_cast<int>(_towns.size())) return;
    if (Town* town = _towns[static_cast<size_t>(townIndex)].Get()) SpawnItemInTown(*town, *item);
}

void TownManager::SpawnItemInTown(Town& town, EventItem& item) {
    auto& states = TownManagerService::ItemPoolStates();
    if (item.PoolIndex < 0 || item.PoolIndex >= static_cast<int>(states.size())) return;
    EventItem::PoolState& state = states[static_cast<size_t>(item.PoolIndex)];
    state.TownPositionIndex = town.SpawnObject(item);
    state.WaitingForSpawn = false;
    state.Active = true;
}

void TownManager::TrySpawnInTown(int townIndex) {
    EventManager* eggs = eventManager.Get();
    Town* town = townIndex >= 0 && townIndex < static_cast<int>(_towns.size()) ? _towns[static_cast<size_t>(townIndex)].Get() : nullptr;
    if (!eggs || !town) return;
    std::vector<int> waiting;
    if (!TownManagerService::GetItemsToSpawn(townIndex, waiting)) return;
    for (EventItem* item : eggs->GetEventItems(waiting))
        if (item) SpawnItemInTown(*town, *item);
}

void TownManager::OnSelectEventItem(EventItem* item) {
    if (!item) return;
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
    ClaimEgg(item).Forget();
}

engine::Task<> TownManager::ClaimEgg(engine::Ref<EventItem> item) {
    auto& states = TownManagerService::ItemPoolStates();
    const int poolIndex = item->PoolIndex;
    if (poolIndex < 0 || poolIndex >= static_cast<int>(states.size()) || !states[static_cast<size_t>(poolIndex)].Active) co_return;
    if (std::find(_claimingEggs.begin(), _claimingEggs.end(), poolIndex) != _claimingEggs.end()) co_return;
    _claimingEggs.push_back(poolIndex);
    // Read before the collection: the last step clears every slot.
    const int townIndex = states[static_cast<size_t>(poolIndex)].TownIndex;
    const int position = states[static_cast<size_t>(poolIndex)].TownPositionIndex;
    // Should the screen or the egg end during the burst, the counted egg still leaves its slot, point and town
    // count: an active slot would place it again at the next home screen, to be collected twice.
    struct Claiming {
        engine::Ref<TownManager> self;
        int poolIndex, townIndex, position;
        bool done = false;
        ~Claiming() {
            TownManager* t = self.Get();
            if (t) t->_claimingEggs.erase(std::remove(t->_claimingEggs.begin(), t->_claimingEggs.end(), poolIndex), t->_claimingEggs.end());
            if (done) return;
            if (auto& pool = TownManagerService::ItemPoolStates(); poolIndex < static_cast<int>(pool.size())) pool[static_cast<size_t>(poolIndex)].Reset();
            if (!t) return;
            t->FreeEggPoint(townIndex, position);
            if (EventManager* eggs = t->eventManager.Get()) eggs->DecreaseTownItems(townIndex);
        }
    } claiming{engine::Ref<TownManager>(this), poolIndex, townIndex, position};
    if (EventManager* eggs = eventManager.Get()) eggs->CollectEggData();
    co_await item->AnimateClaim();
    FreeEggPoint(townIndex, position);
    if (auto& pool = TownManagerService::ItemPoolStates(); poolIndex < static_cast<int>(pool.size())) pool[static_cast<size_t>(poolIndex)].Reset();
    if (EventManager* eggs = eventManager.Get()) eggs->CollectEggVisual(*item, townIndex);
    claiming.done = true;
}

void TownManager::FreeEggPoint(int townIndex, int position) {
    if (townIndex >= 0 && position >= 0 && townIndex < static_cast<int>(_towns.size()))
        if (Town* town = _towns[static_cast<size_t>(townIndex)].Get()) town->ClearSpawnIndex(position);
}

}  // namespace kinloom
