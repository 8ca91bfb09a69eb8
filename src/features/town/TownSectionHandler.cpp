#include "features/town/TownSectionHandler.h"

#include <algorithm>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/HapticService.h"
#include "app/SkinService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/CostItem.h"
#include "features/town/Town.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownHolder.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonReturnerNew.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownRow.h"
#include "features/town/TownService.h"
#include "features/town/TownTutorialManager.h"
#include "features/town/TownWindow.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";

TownPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<TownPersonalData>(); }
}  // namespace

TownSectionHandler::TownSectionHandler(UIRoot* uiRoot, engine::MessageBus& bus, Services services)
    : LobbyHandler(uiRoot, bus),
      services(services),
      personFactory(std::make_unique<TownPersonFactory>(engine::Engine::Current().GetRandom())) {}

TownSectionHandler::~TownSectionHandler() = default;

std::unique_ptr<TownSectionHandler> TownSectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<TownSectionHandler>(UIRootOf(scope), BusOf(scope),
                                                Services{.townService = scope.TryResolve<TownService>(),
                                                         .currencyService = scope.TryResolve<CurrencyService>(),
                                                         .analyticService = scope.TryResolve<AnalyticService>(),
                                                         .hapticService = scope.TryResolve<HapticService>(),
                                                         .skinService = scope.TryResolve<SkinService>(),
                                                         .scope = &scope});
}

void TownSectionHandler::SetWindow(TownWindow* value) {
    window = value;
    if (value) value->SetController(this);
}

TownTutorialManager* TownSectionHandler::Tutorial() const {
    TownWindow* w = Window();
    return w ? w->_tutorialManager.Get() : nullptr;
}

TownCameraManager* TownSectionHandler::Camera() const {
    TownWindow* w = Window();
    return w ? w->_cameraManager.Get() : nullptr;
}

TownWindow* TownSectionHandler::Window() const {
    if (TownWindow* w = window.Get()) return w;
    UIRoot* root = uiRoot.Get();
    return root ? root->TownWindow().Get() : nullptr;
}

void TownSectionHandler::Initialize() {
    TownWindow* w = Window();
    if (w) SetWindow(w);
    if (w) WireDragger(*w);
    if (TownTutorialManager* tutorial = Tutorial()) tutorial->Initialize(this);
    const int townCount = services.townService ? services.townService->GetTownCount() : 0;
    _towns.assign(static_cast<size_t>(townCount) + 1, nullptr);
    _townTemplates.assign(static_cast<size_t>(townCount), nullptr);
    Listen<CurrencyChangedSignal>([this](const CurrencyChangedSignal& s) { OnCurrencyChanged(s); });
    ListenToSectionToggle(this, &TownSectionHandler::OnToggleSection);
    if (TownCameraManager* camera = Camera()) {
        camera->SelectNothingCallback.Add(lifetime_, [this] {
            if (TownWindow* v = Window()) v->HideAllBuildingLotView(false);
        });
        camera->SelectTownCallback.Add(lifetime_, [this](Town* town) {
            if (TownWindow* v = Window(); v && town) v->HandleSelectTown(*town);
        });
        if (engine::Transform* home = camera->HomeDispRefTransform()) camera->AnimateDisplacement(*home);
    }
    PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>().UsedSkinChangedCallback.Add(
        lifetime_, [this](SkinType type, const std::string&, const std::string&) {
            if (type != SkinType::Frame || !services.skinService) return;
            if (const SimpleFrameSkin* frame = services.skinService->GetSkinFrame()) ApplySkin(*frame);
        });
    LoadFirstTown();
    initialized = true;
    bus->Publish(TownInitializedSignal{});
}

void TownSectionHandler::SetFocusLot(TownLot* lot) { _focusLot = lot; }
TownLot* TownSectionHandler::FocusLot() const { return _focusLot.Get(); }

void TownSectionHandler::OnBuildDescViewShowStateChanged(bool isShow) {
    if (!isShow) _focusLot = nullptr;
}

Building* TownSectionHandler::FocusBuilding() const {
    TownLot* lot = _focusLot.Get();
    return lot ? lot->Building.Get() : nullptr;
}

void TownSectionHandler::WireDragger(TownWindow& w) {
    TownPersonDragger* dragger = w._townPersonDragger.Get();
    if (!dragger) return;
    dragger->SelectPersonFunc = [this](TownPerson& person) {
        return std::any_of(_persons.begin(), _persons.end(), [&](const engine::Ref<TownPerson>& p) { return p.Get() == &person; });
    };
    dragger->StartDragCallback.Add(lifetime_, [this](TownPerson& person, engine::Vec2 position) {
        TownWindow* v = Window();
        if (TownPersonReturnerNew* returner = v ? v->_personReturner.Get() : nullptr) returner->CompleteDragReturn();
        if (v) v->OnTownPersonDraggerStartDrag(person, position);
        person.SetCanvasGroupAlpha(0);
        if (services.hapticService) services.hapticService->HapticLight();
    });
    dragger->DragCallback.Add(lifetime_, [this](engine::Vec2 position) {
        if (TownWindow* v = Window()) v->OnTownPersonDraggerDrag(position);
    });
    dragger->EnterSlotCallback.Add(lifetime_, [this](TownPersonSlot& slot) {
        if (TownWindow* v = Window()) v->OnTownPersonDraggerEnterSlot(slot, FocusBuilding());
    });
    dragger->ExitSlotCallback.Add(lifetime_, [this](TownPersonSlot& slot) {
        if (TownWindow* v = Window()) v->OnTownPersonDraggerExitSlot(slot, FocusBuilding());
    });
    dragger->EndDragCallback.Add(lifetime_, [this](TownPerson& person, TownPersonSlot* slot) {
        TownWindow* v = Window();
        TownPersonReturnerNew* returner = v ? v->_personReturner.Get() : nullptr;
        if (slot && v) v->OnTownPersonDraggerEndDrag(person, *slot, FocusBuilding(), returner);
        else if (returner) returner->AnimateDragPersonReturn(person);
    });
    dragger->IdleCallback.Add(lifetime_, [this] {
        if (TownWindow* v = Window()) v->OnTownPersonDraggerIdle();
    });
    dragger->Initialize();
}

const engine::Prefab* TownSectionHandler::LoadTownAsset(const std::string& key) const {
    return engine::Engine::Current().GetRegistry().FindPrefab(key);
}

Town* TownSectionHandler::InstantiateTown(const engine::Prefab& prefab, int position) {
    TownWindow* w = Window();
    engine::Transform* parent = w && w->townHolder ? w->townHolder->Parent.Get() : nullptr;
    engine::SceneObject* root = parent ? engine::Instantiate(prefab, parent)
                                : services.scope ? services.scope->Instantiate(prefab)
                                                 : engine::Instantiate(prefab);
    Town* town = root ? root->GetComponent<Town>() : nullptr;
    if (!town) {
        if (root) engine::Destroy(*root);
        return nullptr;
    }
    root->GetTransform().SetLocalPosition({kTownSpacing * static_cast<float>(position), 0, 0});
    // Births before the other towns are cached already use this town's remote price.
    town->SetTownIndex(position);
    return town;
}

void TownSectionHandler::InitializeTown(Town& town) {
    std::vector<TownPersonData> handedBack;
    if (!town.IsPlaceholder) {
        TownData data = TownRow::SavedOrNew(town.TownId);
        handedBack = town.ReloadFromData(personFactory->CompleteData(std::move(data)));
    }
    town.Initialize();
    // Persons no slot takes any more wait in the bar rather than being lost.
    if (!handedBack.empty() && initialized) {
        for (const TownPersonData& person : handedBack)
            if (TownPerson* made = CreatePerson(person))
                if (TownWindow* w = Window()) w->AddPerson(*made);
        SaveData();
    } else if (!handedBack.empty()) {
        pendingHandedBack.insert(pendingHandedBack.end(), handedBack.begin(), handedBack.end());
    }
}

void TownSectionHandler::InitializePersons(const std::vector<TownPersonData>& handedBack) {
    for (auto& person : _persons)
        if (TownPerson* p = person.Get()) engine::Destroy(p->GetSceneObject());
    _persons.clear();
    std::vector<TownPersonData> all = Record().GetPersonsData();
    all.insert(all.end(), handedBack.begin(), handedBack.end());
    for (const TownPersonData& data : all)
        if (TownPerson* made = CreatePerson(personFactory->CompleteData(data)))
            if (TownWindow* w = Window()) w->AddPerson(*made);
    if (!handedBack.empty()) SaveData();
}

void TownSectionHandler::LoadFirstTown() {
    const TownConfig* config = services.townService ? services.townService->GetLatestTownConfig() : nullptr;
    if (!config) {
        engine::Log::Error(kTag, "No town to build in the town list; the lobby shows none");
        return;
    }
    const engine::Prefab* prefab = LoadTownAsset(config->TownKey);
    const int position = config->Index - 1;
    Town* town = prefab && position >= 0 && position < static_cast<int>(_townTemplates.size()) ? InstantiateTown(*prefab, position) : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "Init town load error! " + config->Id + " names no town asset ('" + config->TownKey + "'); the lobby shows no town");
        return;
    }
    _towns[static_cast<size_t>(position)] = town;
    _townTemplates[static_cast<size_t>(position)] = prefab;
    InitializeTown(*town);
    TownWindow* w = Window();
    if (w) w->SetBackground(town->BackgroundTexture, town->RayTexture);
    InitializePersons(std::exchange(pendingHandedBack, {}));
    services.townService->SetFocusTown(town);
    PutCameraAt(position);
    if (w) w->UpdateUIByTown(*town, nullptr, nullptr, true, 0);
    UpdateTownLotNotif(*town);
    CheckToUpdateHasNotif();
    CacheTowns(position).Forget();
}

engine::Task<> TownSectionHandler::CacheTowns(int initTown) {
    std::vector<TownConfig> configs;
    if (services.townService) services.townService->GetAllTowns(configs);
    for (size_t i = 0; i < configs.size() && i < _townTemplates.size(); ++i) {
        if (static_cast<int>(i) == initTown) continue;
        co_await engine::NextFrame();
        const engine::Prefab* prefab = LoadTownAsset(configs[i].TownKey);
        // A failed town keeps its position, so later towns keep their numbers and prices.
        if (!prefab) engine::Log::Error(kTag, "Town Load Error " + configs[i].TownKey);
        _townTemplates[i] = prefab;
    }
    OnAllTownLoadCompleted();
}

void TownSectionHandler::OnAllTownLoadCompleted() {
    Town* town = GetLatestTown();
    if (town) {
        PrepareNeighborTowns(*town, 1);
        PrepareNeighborTowns(*town, -1);
        town->SetTownIndex(GetTownIndex(town));
        if (TownWindow* w = Window(); w && town == services.townService->FocusTown())
            w->UpdateUIByTown(*town, GetPrevTown(town), GetNextTown(town), true, 0);
    }
    if (services.skinService)
        if (const SimpleFrameSkin* frame = services.skinService->GetSkinFrame()) ApplySkin(*frame);
    ready = true;
}

void TownSectionHandler::PrepareNeighborTowns(Town& town, int distance) {
    const int p0 = GetTownIndex(&town);
    if (p0 < 0 || distance == 0) return;
    for (const int p : TownRow::NeighborPositions(p0, distance, static_cast<int>(_townTemplates.size()))) {
        if (_towns[static_cast<size_t>(p)] || !_townTemplates[static_cast<size_t>(p)]) continue;
        Town* made = InstantiateTown(*_townTemplates[static_cast<size_t>(p)], p);
        if (!made) {
            // A file refused by validation: left as an empty place, tried no more.
            engine::Log::Error(kTag, "Town Load Error " + TownService::townConfigs().Configs[static_cast<size_t>(p)].TownKey + " holds no town");
            _townTemplates[static_cast<size_t>(p)] = nullptr;
            continue;
        }
        InitializeTown(*made);
        made->SetActive(false);
        _towns[static_cast<size_t>(p)] = made;
    }
}

int TownSectionHandler::GetTownIndex(const Town* town) const { return TownRow::IndexOf(_towns, town); }
Town* TownSectionHandler::GetLatestTown() const { return TownRow::Latest(_towns); }
Town* TownSectionHandler::GetPrevTown(const Town* town) const { return TownRow::Prev(_towns, town); }
Town* TownSectionHandler::GetNextTown(const Town* town) const { return TownRow::Next(_towns, town); }
Town* TownSectionHandler::GetTown(const std::string& townId) const { return TownRow::ById(_towns, townId); }

std::string TownSectionHandler::LatestTownId() const {
    Town* t = GetLatestTown();
    return t ? t->TownId : std::string();
}

bool TownSectionHandler::IsTownUnlocked(const Town& town) const {
    const Town* prev = GetPrevTown(&town);
    return !prev || TownRow::IsFinished(*prev);
}

bool TownSectionHandler::IsTutorialCanRun() const {
    TownTutorialManager* tutorial = Tutorial();
    return initialized && tutorial && tutorial->CanRun();
}

void TownSectionHandler::StepTown(int direction) {
    TownWindow* w = Window();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (focus) {
        PrepareNeighborTowns(*focus, 2 * direction);
        Town* to = direction < 0 ? GetPrevTown(focus) : GetNextTown(focus);
        TownTutorialManager* tutorial = Tutorial();
        if (to && (!tutorial || tutorial->CanNavigate()) && !(w && w->IsSwitchingTown())) {
            AnimateHideUIThenGoToTown(*to);
            if (services.hapticService) services.hapticService->HapticLight();
        }
    }
    if (w) w->HideAllBuildingLotView(false);
}

engine::tween::Sequence TownSectionHandler::AnimateHideUIThenGoToTown(Town& toTown) {
    engine::tween::Sequence sequence = engine::tween::MakeSequence(lifetime_);
    engine::Ref<Town> to = &toTown;
    sequence.AppendCallback(lifetime_, [this] {
        if (TownWindow* w = Window()) w->SetSwitchingTown(true);
    });
    sequence.Append(AnimateToTown(toTown, IsTownUnlocked(toTown), toTown.BuildingCount(), toTown.IsClaimed()));
    sequence.AppendCallback(lifetime_, [this] {
        if (TownWindow* w = Window()) w->SetSwitchingTown(false);
    });
    return sequence;
}

engine::tween::Sequence TownSectionHandler::AnimateToTown(Town& town, bool isUnlocked, int completeCountReq, bool isAnimateComplete) {
    engine::Ref<Town> from = services.townService->FocusTown();
    engine::Ref<Town> to = &town;
    services.townService->SetFocusTown(&town);
    const int fromIndex = GetTownIndex(from.Get());
    const int toIndex = GetTownIndex(&town);
    TownWindow* w = Window();
    if (w) w->SetNextTownBg(town.BackgroundTexture, town.RayTexture);
    town.SetActive(true);
    const int lo = std::min(fromIndex, toIndex), hi = std::max(fromIndex, toIndex);
    auto between = [this, lo, hi](bool on) {
        if (lo < 0) return;
        for (int i = lo + 1; i < hi; ++i)
            if (Town* t = _towns[static_cast<size_t>(i)].Get()) t->SetActive(on);
    };
    if (hi - lo >= 2) between(true);

    engine::tween::Sequence sequence = engine::tween::MakeSequence(lifetime_);
    TownCameraManager* camera = Camera();
    const float toX = kTownSpacing * static_cast<float>(toIndex);
    engine::tween::Tween move = camera ? camera->AnimateCameraX(toX, kMoveDuration) : w ? w->MoveTrackTo(toX, kMoveDuration) : engine::tween::Tween{};
    if (move.IsValid()) sequence.Append(move);
    else sequence.AppendInterval(kMoveDuration);
    if (w) w->FadeNextBg(sequence);
    sequence.AppendCallback(lifetime_, [this, from, to, between, isUnlocked, completeCountReq, isAnimateComplete] {
        if (Town* t = to.Get()) FocusToTown(*t, isUnlocked, completeCountReq, isAnimateComplete);
        if (Town* f = from.Get(); f && f != to.Get()) f->SetActive(false);
        between(false);
    });
    return sequence;
}

void TownSectionHandler::PutCameraAt(int position) {
    const float x = kTownSpacing * static_cast<float>(position);
    TownWindow* w = Window();
    if (TownCameraManager* camera = Camera()) camera->UpdateCameraX(x);
    else if (w) w->ShowTownAt(x);
}

void TownSectionHandler::FocusToTown(Town& town, bool isUnlocked, int completeCountReq, bool) {
    services.townService->SetFocusTown(&town);
    const int index = GetTownIndex(&town);
    TownWindow* w = Window();
    PutCameraAt(index);
    town.SetTownIndex(index);
    if (w) w->UpdateUIByTown(town, GetPrevTown(&town), GetNextTown(&town), isUnlocked, completeCountReq);
    CheckToUpdateHasNotif();
}

void TownSectionHandler::CloseTownSection() {
    TownWindow* w = Window();
    if (w) w->HideAllBuildingLotView(true);
    TownCameraManager* camera = Camera();
    if (camera)
        if (engine::Transform* home = camera->HomeDispRefTransform()) camera->AnimateDisplacement(*home);
    if (TownTutorialManager* tutorial = Tutorial()) tutorial->HandleClose();
    if (ready && services.townService) {
        Town* focus = services.townService->FocusTown();
        Town* latest = GetLatestTown();
        if (latest && focus && latest != focus) AnimateToTown(*latest, true, focus->BuildingCount(), focus->IsClaimed());
    }
    bus->PublishAsync(MenuButton::ToggleSection(SectionWindow::SectionType::Play));
}

engine::Task<> TownSectionHandler::OnToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    if (type != SectionWindow::SectionType::Town) co_return;
    TownCameraManager* camera = Camera();
    if (camera)
        if (engine::Transform* active = camera->ActiveDispRefTransform()) {
            engine::tween::Sequence pose = camera->AnimateDisplacement(*active);
            co_await pose;
        }
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownTutorialManager* tutorial = Tutorial();
    if (!focus || !tutorial || !tutorial->Run()) co_return;
    engine::Prefs& prefs = engine::Prefs::Current();
    if (prefs.GetInt(kHasSentTutorialStartKey) != 0) co_return;
    if (services.analyticService) services.analyticService->TownStart(focus->TownId, GetTownIndex(focus) + 1);
    prefs.SetInt(kHasSentTutorialStartKey, 1);
    prefs.Save();
}

void TownSectionHandler::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    if (signal.Type != GameItemType::Hammer) return;
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    TownWindow* w = Window();
    Building* building = FocusBuilding();
    if (w && building && w->IsBuildShow())
        if (BuildingDescView* balloon = w->_buildDescView.Get()) balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
}

TownPerson* TownSectionHandler::CreatePerson(const TownPersonData& personData) {
    TownPerson* person = personFactory->CreatePerson(personData);
    if (person) _persons.push_back(person);
    return person;
}

void TownSectionHandler::RemovePerson(const TownPersonData& personData) {
    for (size_t i = _persons.size(); i-- > 0;) {
        TownPerson* p = _persons[i].Get();
        if (p && p->ToData().Id() != personData.Id()) continue;
        if (p) engine::Destroy(p->GetSceneObject());
        _persons.erase(_persons.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
}

std::vector<TownPersonData> TownSectionHandler::BarData() const { return TownRow::DataOf(_persons); }

void TownSectionHandler::SaveData() {
    TownRow::Save(_towns, BarData());
}

void TownSectionHandler::UpdateTownLotNotif(Town& town) {
    if (!services.townService) return;
    // Without a wallet nothing is buildable.
    TownRow::UpdateLotNotifs(town, services.currencyService ? services.currencyService->TownCurrency() : -1, BarData());
}

bool TownSectionHandler::CheckNotif() const {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!focus || !services.currencyService || focus->IsComplete()) return false;
    return TownRow::CanAfford(focus->GetBirthCost(), services.currencyService->TownCurrency(), services.currencyService->HardCurrency());
}

void TownSectionHandler::CheckToUpdateHasNotif() {
    if (!services.townService) return;
    const int value = CheckNotif() ? 1 : 0;
    if (value != services.townService->NotifCount()) services.townService->SetNotifCount(value);
}

void TownSectionHandler::ApplySkin(const SimpleFrameSkin& frame) {
    for (const auto& person : _persons)
        if (TownPerson* p = person.Get()) p->ApplySkin(frame).Forget();
    if (TownWindow* w = Window()) w->ApplySkin(frame);
    personFactory->SetSkinPerson(frame);
}

void TownSectionHandler::UnlockAllTowns() {
    TownPersonalData& record = Record();
    std::vector<TownConfig> configs;
    if (services.townService) services.townService->GetAllTowns(configs);
    for (size_t i = 0; i < _townTemplates.size(); ++i) {
        Town* live = _towns[i].Get();
        if (!_townTemplates[i] || (live && live->IsPlaceholder)) continue;
        // The template's buildings are only known from an instance: a hidden one is made when none exists.
        if (!live) {
            live = InstantiateTown(*_townTemplates[i], static_cast<int>(i));
            if (!live) continue;
            if (live->IsPlaceholder) {
                engine::Destroy(live->GetSceneObject());
                continue;
            }
            live->SetActive(false);
            _towns[i] = live;
        }
        const TownData data = TownRow::FinishedData(*live);
        record.AddOrUpdateTownData(data);
        live->ReloadFromData(personFactory->CompleteData(data));
        live->Initialize();
    }
    PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
}

std::vector<TownPerson*> TownSectionHandler::BarPersons() const { return TownRow::Live(_persons); }

bool TownSectionHandler::IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const {
    return services.townService && services.townService->IsBuildingBuildable(building, persons);
}

bool TownSectionHandler::IsBuildingReqFulfilled(Building& building) const {
    return services.townService && services.townService->IsBuildingReqFulfilled(building);
}

void TownSectionHandler::GiveBirth(const TownPersonData& person) {
    engine::Log::Warning(kTag, "No birth flow in the town section yet; " + person.Id() + " is not born");
}

std::optional<engine::Vec3> TownSectionHandler::SiteToScreen(const TownLot& lot) const { return lot.GetTransform().GetPosition(); }

void TownSectionHandler::SetCloseInteractable(bool on) {
    if (TownWindow* w = Window()) w->CloseInteractable(on);
}

}  // namespace kinloom
