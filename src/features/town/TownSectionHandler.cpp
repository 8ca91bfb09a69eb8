/*
 * Runs the town section of the lobby: it loads the towns, moves the camera between them, and turns
 * taps, drags and window picks into buildings, births and payments. Initialize wires the window,
 * dragger, tutorial and camera, then loads the latest town; the other prefabs follow one per
 * frame, and their towns are made when they come near the focused one. The shared state is the row
 * of towns, the cards of the person bar, the focused lot or building and the current birth
 * candidates. Actions that change a town or the bar refresh the badges and end in SaveData, which
 * writes both together. References to scene objects are looked up again in callbacks, because
 * windows, towns and cards can vanish while an animation or advertisement runs.
 */
#include "features/town/TownSectionHandler.h"

#include <algorithm>

#include "analytics/AnalyticService.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "app/HapticService.h"
#include "app/RuntimeData.h"
#include "app/ShopService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "app/SkinService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/AddPersonButton.h"
#include "features/town/NotEnoughHammersWindow.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/CostItem.h"
#include "features/town/CostTypeButton.h"
#include "features/town/Town.h"
#include "features/town/TownBirthAnimator.h"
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
#include "features/town/TownPersonTutorialStep.h"
#include "features/town/TownTutorialManager.h"
#include "features/town/TownWindow.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"
#include "lobby/AddressableUI.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
// These placement names go along with shop, coin and advertisement requests to tell where a
// request came from. kPickAdTownPersonPlacement serves two of them: picking a special candidate
// and reshuffling the candidates for an advertisement.
constexpr const char* kPremiumBuildingPlacement = "premium_building";
constexpr const char* kPickAdBuildingPlacement = "pick_ad_building";
constexpr const char* kAddPersonPlacement = "add_person";
constexpr const char* kPersonSelectPlacement = "person_select";
constexpr const char* kPickAdTownPersonPlacement = "pick_ad_town_person";
constexpr const char* kTownShufflePlacement = "town_shuffle";
// The pause in the build sequence between the end of the building's own animation and the start of
// the town's completion.
constexpr float kCompleteAfterBuild = 0.75f;

TownPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<TownPersonalData>(); }
// A choice window that was never made has nothing to hide: a build or birth can come before it opens.
template <class T>
void HideIfOpen(AddressableUI<T>* handle) {
    if (handle && handle->IsOpen())
        if (T* window = handle->Get()) window->SetActive(false);
}
// Without a remote price a premium model costs one rewarded advertisement.
CostItem PremiumBuildingCost() {
    if (std::optional<CostItem> remote = EconomyDataService::GetPremiumBuildingCost()) return *remote;
    return CostItem{config::CostType::Ads, 0};
}
}  // namespace

// The factory is held by a shared pointer because tutorial steps, the returner and the birth
// animator receive it too. Those belong to the window, so they can still hold it after this
// handler is gone.
TownSectionHandler::TownSectionHandler(UIRoot* uiRoot, engine::MessageBus& bus, Services services)
    : LobbyHandler(uiRoot, bus),
      services(services),
      personFactory(std::make_shared<TownPersonFactory>(engine::Engine::Current().GetRandom())) {}

TownSectionHandler::~TownSectionHandler() {
    // The scene's window can outlive the lobby's scope: its buttons and hand must not reach a handler that is gone.
    if (TownWindow* w = window.Get()) {
        // The stored reference is used here rather than Window(), whose fallback could return a
        // window that this handler never took over through SetWindow.
        w->SetController(nullptr);
        // The function set in WireDragger captures this handler. Its replacement captures nothing
        // and refuses each person, so a press made later selects nobody. The dragger's other
        // callbacks are tied to lifetime_ instead.
        if (TownPersonDragger* dragger = w->_townPersonDragger.Get()) dragger->SelectPersonFunc = [](TownPerson&) { return false; };
    }
}

std::unique_ptr<TownSectionHandler> TownSectionHandler::Make(engine::di::LifetimeScope& scope) {
    // The services are optional: the methods test pointers such as audio, haptics and analytics
    // before use, so the section still works in a scope that does not provide them.
    return std::make_unique<TownSectionHandler>(UIRootOf(scope), BusOf(scope),
                                                Services{.townService = scope.TryResolve<TownService>(),
                                                         .currencyService = scope.TryResolve<CurrencyService>(),
                                                         .analyticService = scope.TryResolve<AnalyticService>(),
                                                         .hapticService = scope.TryResolve<HapticService>(),
                                                         .skinService = scope.TryResolve<SkinService>(),
                                                         .scope = &scope,
                                                         .audioManager = scope.TryResolve<AudioManager>(),
                                                         .shopService = scope.TryResolve<ShopService>(),
                                                         .rvAdService = scope.TryResolve<RvAdService>()});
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

// Returns the window given to SetWindow while it exists, else the one the UI root knows, else
// nullptr. Callers ask again each time instead of keeping the pointer, above all in callbacks that
// run later.
TownWindow* TownSectionHandler::Window() const {
    if (TownWindow* w = window.Get()) return w;
    UIRoot* root = uiRoot.Get();
    return root ? root->TownWindow().Get() : nullptr;
}

// The order matters. The window is wired and the tutorial gets its factory first, the row is sized
// before LoadFirstTown writes into it, and initialized turns true only after that town is loaded,
// because InitializeTown treats persons handed back before and after that moment differently. The
// signal goes out last, when listeners can already find the focused town.
void TownSectionHandler::Initialize() {
    TownWindow* w = Window();
    if (w) SetWindow(w);
    if (w) WireDragger(*w);
    if (w) WireCompleteView(*w);
    if (TownTutorialManager* tutorial = Tutorial()) {
        // The person step makes the tutorial's first person with the section's factory.
        for (const auto& step : tutorial->_steps)
            if (auto* person = dynamic_cast<TownPersonTutorialStep*>(step.Get())) person->_personFactory = personFactory;
        tutorial->Initialize(this);
    }
    const int townCount = services.townService ? services.townService->GetTownCount() : 0;
    // The row has one entry more than there are towns, while the templates match the towns
    // exactly. With 5 towns there are 6 entries, so TownRow::Latest, which falls back to the entry
    // before the last, lands on index 4, the fifth town.
    _towns.assign(static_cast<size_t>(townCount) + 1, nullptr);
    _townTemplates.assign(static_cast<size_t>(townCount), nullptr);
    Listen<CurrencyChangedSignal>([this](const CurrencyChangedSignal& s) { OnCurrencyChanged(s); });
    ListenToSectionToggle(this, &TownSectionHandler::OnToggleSection);
    if (TownCameraManager* camera = Camera()) {
        // The camera callbacks are bound to lifetime_ and look the window up when they run, so
        // they hold no window pointer that could go stale.
        camera->SelectNothingCallback.Add(lifetime_, [this] {
            if (TownWindow* v = Window()) v->HideAllBuildingLotView(false);
        });
        camera->SelectTownCallback.Add(lifetime_, [this](Town* town) {
            if (TownWindow* v = Window(); v && town) v->HandleSelectTown(*town);
        });
        camera->SelectTownLotCallback.Add(lifetime_, [this](TownLot* lot) { HandleSelectTownLot(lot); });
        camera->SelectBuildingCallback.Add(lifetime_, [this](Building* building) { HandleSelectBuilding(building); });
        if (engine::Transform* home = camera->HomeDispRefTransform()) camera->AnimateDisplacement(*home);
    }
    PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>().UsedSkinChangedCallback.Add(
        lifetime_, [this](SkinType type, const std::string&, const std::string&) {
            // Only frame skins change how the section looks; a change of another skin type is
            // ignored here.
            if (type != SkinType::Frame || !services.skinService) return;
            if (const SimpleFrameSkin* frame = services.skinService->GetSkinFrame()) ApplySkin(*frame);
        });
    LoadFirstTown();
    // From here on InitializeTown may put handed back persons straight into the bar and save,
    // since the bar now holds the saved persons.
    initialized = true;
    bus->Publish(TownInitializedSignal{});
}

void TownSectionHandler::SetFocusLot(TownLot* lot) { _focusLot = lot; }
TownLot* TownSectionHandler::FocusLot() const { return _focusLot.Get(); }

void TownSectionHandler::OnBuildDescViewShowStateChanged(bool isShow) {
    // A hidden balloon must leave no focused lot behind, since FocusBuilding would still offer its
    // building to drags, slot clearing and the build button.
    if (!isShow) _focusLot = nullptr;
}

void TownSectionHandler::OnBirthDescViewShowStateChanged(bool isShow) {
    // The next tap on the same building then opens the balloon anew, as HandleSelectBuilding
    // compares the tapped building with this reference.
    if (!isShow) _focusBuilding = nullptr;
}

void TownSectionHandler::PlayClip(const char* id) {
    if (services.audioManager) services.audioManager->PlayClip(id);
}

// Gives no value when the camera, its render texture or the canvas is missing. The callers that
// place a balloon then use 0, 0 so that it still opens.
std::optional<engine::Vec2> TownSectionHandler::TownToWindow(engine::Vec3 world) const {
    TownWindow* w = Window();
    WorldToViewportTransformer* view = w ? w->_townViewporter.Get() : nullptr;
    if (!view || !view->_mainCamera || !view->renderTexture || !view->_canvasRectTransform) return std::nullopt;
    return view->GetTownPos(world);
}

void TownSectionHandler::HandleSelectTownLot(TownLot* site) {
    TownWindow* w = Window();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownTutorialManager* tutorial = Tutorial();
    Building* building = site ? site->Building.Get() : nullptr;
    // The lot must belong to the focused town. While the camera moves, the town being left stays
    // active, but AnimateToTown has already moved the focus, so a tap on the old town's lots is
    // refused here. A town whose predecessor is not complete and claimed takes no taps either.
    if (!w || !site || !building || !focus || !focus->HasLot(site) || !IsTownUnlocked(*focus)) return;
    if (tutorial && !tutorial->CanShowLotDetail(site)) return;
    // A second tap on the lot whose balloon is open closes it, unless the tutorial insists that it
    // stays. In that case the code goes on and shows the same balloon again.
    if ((!tutorial || tutorial->CanHideLotDetail()) && w->IsBuildShow() && _focusLot.Get() == site) {
        w->HideBuildDesc();
        return;
    }
    // The building balloon and the lot balloon are not shown together, so the other one goes
    // before this one opens.
    if (w->IsBirthShow()) w->HideBirthDesc();
    _focusLot = site;
    const engine::Transform* anchor = site->DescRefTransform.Get();
    const engine::Vec2 at = TownToWindow(anchor ? anchor->GetPosition() : site->GetTransform().GetPosition()).value_or(engine::Vec2{0, 0});
    // The last argument decides whether the build button can be pressed. It is worked out from the
    // hammers and slots at this moment; later changes reach the button through
    // SetButtonInteractable.
    w->ShowBuildDesc(at, building->PersonReqs, building->PersonsData(), building->BuildCost, IsBuildingReqFulfilled(*building));
    if (tutorial) tutorial->HandleBuildDescViewShown();
    PlayClip("BalloonShow");
    if (services.hapticService) services.hapticService->HapticLight();
}

// Tapping a finished building has two outcomes. If it stands in a model that is not exclusive and
// has further models, the choice window opens with the exclusive ones as an upgrade; otherwise a
// balloon shows the persons living there. A second tap while that balloon is open closes it.
void TownSectionHandler::HandleSelectBuilding(Building* building) {
    TownWindow* w = Window();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownTutorialManager* tutorial = Tutorial();
    if (!w || !building || !focus || !IsTownUnlocked(*focus)) return;
    // Membership in the focused town is tested by identity, so a building of a neighbour that is
    // still visible during a camera move is refused.
    if (std::none_of(focus->Buildings.begin(), focus->Buildings.end(), [&](const engine::Ref<Building>& b) { return b.Get() == building; })) return;
    if (tutorial && !tutorial->CanShowBuildingDetail(building)) return;
    if (w->IsBirthShow() && _focusBuilding.Get() == building) {
        w->HideBirthDesc();
        return;
    }
    if ((!tutorial || tutorial->CanHideLotDetail()) && w->IsBuildShow()) w->HideBuildDesc();
    // The old balloon is hidden before the new focus is stored. In the other order,
    // OnBirthDescViewShowStateChanged(false) would empty the reference that was just set.
    if (w->IsBirthShow()) w->HideBirthDesc();
    _focusBuilding = building;
    // An empty saved model name stands for the default model, so it is replaced before the lookup.
    // A model that cannot be found is treated below like one that is not exclusive.
    const BuildingModel* built = building->GetModel(building->BuiltModelName().empty() ? BuildingModel::kDefaultName : building->BuiltModelName());
    if ((!built || !built->IsExclusive()) && building->Models.size() > 1) {
        // The choice window works on a lot, while the tap delivered a building. The lot is found
        // again by comparing building ids, and only one whose building is already built counts.
        for (const auto& entry : focus->TownLots) {
            TownLot* lot = entry.Get();
            Building* b = lot ? lot->Building.Get() : nullptr;
            if (!b || !b->IsBuilt() || b->BuildingId != building->BuildingId) continue;
            std::vector<engine::Ref<BuildingModel>> premium;
            for (const auto& m : b->Models)
                if (m && m->IsExclusive()) premium.push_back(m);
            ShowBuildingChoice(lot, std::move(premium)).Forget();
            break;
        }
    } else {
        const engine::Vec2 at = TownToWindow(building->GetTransform().GetPosition()).value_or(engine::Vec2{0, 0});
        w->ShowBirthDesc(at, building->PersonsData());
    }
    PlayClip("BalloonShow");
    if (services.hapticService) services.hapticService->HapticLight();
}

// Handles the build button of the lot balloon. The conditions are tested again at the press rather
// than trusted from when the balloon opened, and the balloon closes whether or not a building
// follows.
void TownSectionHandler::OnBuildDescViewAction() {
    TownWindow* w = Window();
    TownLot* site = _focusLot.Get();
    Building* building = FocusBuilding();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (site && building && focus && focus->HasLot(site) && IsBuildingReqFulfilled(*building)) {
        if (TownTutorialManager* tutorial = Tutorial()) tutorial->HandleBuildInitiated(building);
        // A single model leaves nothing to choose, so it is built at once. Otherwise the choice
        // window opens with the full list, and the build waits for a pick in
        // OnBuildingChoicePicked.
        if (building->Models.size() == 1 && building->Models.front()) {
            InitiateBuildingOnLot(*site, *building->Models.front());
        } else {
            ShowBuildingChoice(site, building->Models).Forget();
        }
    }
    if (w) w->HideBuildDesc();
}

// Opens the model choice for a lot. The arguments are taken by value and as references that notice
// a destroyed object, because the coroutine waits for the window and the caller has long returned
// by then.
engine::Task<> TownSectionHandler::ShowBuildingChoice(engine::Ref<TownLot> site, std::vector<engine::Ref<BuildingModel>> models) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<BuildingSelectionWindow>* handle = root ? root->BuildingSelection() : nullptr;
    if (!handle) {
        engine::Log::Error(kTag, "No building choice window to open");
        co_return;
    }
    engine::Ref<BuildingSelectionWindow> made = co_await handle->GetAsync();
    BuildingSelectionWindow* choice = made.Get();
    // The lot may have been destroyed during the wait, so it is tested again before the window is
    // filled.
    if (!choice || !site) co_return;
    // The same window can be opened many times, but the callback is added once. A second
    // registration would run OnBuildingChoicePicked twice for one pick and charge a premium model
    // twice.
    if (!choiceWired) {
        choiceWired = true;
        choice->BuildingChoicePickedCallback.Add(lifetime_, [this](BuildingChoiceItemNew& item, TownLot* lot) {
            if (BuildingModel* model = item.Model()) OnBuildingChoicePicked(*model, lot);
        });
    }
    std::vector<BuildingModel*> list;
    // Models destroyed while the window was loading are dropped here, which leaves plain pointers
    // that are used before the next wait.
    for (const auto& m : models)
        if (BuildingModel* model = m.Get()) list.push_back(model);
    const SimpleGameItem reward = TownService::GetBuildHardCurrencyReward(true);
    TownTutorialManager* tutorial = Tutorial();
    choice->SetTutorial(!tutorial || !tutorial->IsRunning());
    choice->ResetView(site.Get(), list, PremiumBuildingCost(), &reward);
    choice->SetActive(true);
}

// An ordinary model is built right away at no extra price. An exclusive one must first be paid for
// in hammers, coins or by an advertisement, depending on the remote price. The building's own cost
// in hammers is separate and is taken in BuildBuildingOnLot for both kinds.
void TownSectionHandler::OnBuildingChoicePicked(BuildingModel& model, TownLot* site) {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!site || !focus) return;
    // The id and number are copied now because the focus can be on another town by the time an
    // advertisement has ended.
    const std::string townId = focus->TownId;
    const int townNumber = focus->TownIndex();
    if (!model.IsExclusive()) {
        if (services.analyticService) services.analyticService->PickBuildingModel(townId, townNumber, model);
        InitiateBuildingOnLot(*site, model);
        return;
    }
    // The pick builds on the site chosen now, even when an advertisement pays out later.
    engine::Ref<TownLot> chosen = site;
    engine::Ref<BuildingModel> picked = &model;
    // The step shared by the three ways of paying. For an advertisement it runs later, so it reads
    // the lot and model through references and does nothing if either has gone. The session count
    // covers exclusive models, since the ordinary path returns before this point.
    auto buy = [this, chosen, picked, townId, townNumber] {
        TownLot* lot = chosen.Get();
        BuildingModel* m = picked.Get();
        if (!lot || !m) return;
        if (services.analyticService) services.analyticService->PickBuildingModel(townId, townNumber, *m);
        InitiateBuildingOnLot(*lot, *m);
        RuntimeData::SetSessionBuildingsBought(RuntimeData::SessionBuildingsBought() + 1);
    };
    const CostItem price = PremiumBuildingCost();
    CurrencyService* wallet = services.currencyService;
    switch (price.Type) {
        case config::CostType::Hammers:
            if (!wallet || wallet->TownCurrency() < price.Amount) {
                if (services.shopService) services.shopService->ShowShopPopup(kPremiumBuildingPlacement, GameItemType::Hammer);
                return;
            }
            wallet->AddTownCurrency(-price.Amount, true);
            buy();
            return;
        case config::CostType::Coins:
            if (!wallet || wallet->HardCurrency() < price.Amount) {
                // The signal carries the missing amount: a price of 100 with 30 coins in hand asks
                // for 70. Without a wallet the full price counts as missing.
                bus->Publish(OpenOutOfCoinsSignal(price.Amount - (wallet ? wallet->HardCurrency() : 0), kPremiumBuildingPlacement));
                return;
            }
            // The price leaves the wallet before buy runs, so the purchase is settled before the
            // building starts.
            wallet->AddHardCurrency(-price.Amount, true);
            buy();
            return;
        case config::CostType::Ads:
            ShowRewardedOrInfo(*this, uiRoot, services.rvAdService, kPickAdBuildingPlacement, kTag,
                               "The lobby ended before the advertisement paid out; no building is built", buy);
            return;
        default:
            engine::Log::Error(kTag, "A premium model priced " + std::to_string(static_cast<int>(price.Type)) + " cannot be bought");
            return;
    }
}

void TownSectionHandler::InitiateBuildingOnLot(TownLot& site, BuildingModel& model) {
    // The window takes the pick from here; the change to the saved state is made in
    // BuildBuildingOnLot. Without a window nothing is built.
    if (TownWindow* w = Window()) w->InitiateBuildingOnLot(site, model);
}

void TownSectionHandler::HideBuildingChoice() {
    if (UIRoot* root = uiRoot.Get()) HideIfOpen(root->BuildingSelection());
}

// Turns a lot into a standing building and settles everything that depends on it: the model, the
// reward, the cost, the town's completion, the badges and the record. It does not test the
// requirements again; OnBuildDescViewAction does that before a build is started.
void TownSectionHandler::BuildBuildingOnLot(TownLot& site, const std::string& modelName) {
    Building* building = site.Building.Get();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!building || !focus) return;
    // The lot and its building take turns: the lot's object is switched off as the building is
    // switched on.
    site.GetSceneObject().SetActive(false);
    building->SetBuildingActive(true);
    building->SetIsBuilt(true);
    building->SetBuiltModelName(modelName);
    building->ActivateModelExclusive(modelName);
    // The sequence is kept so that the tutorial and the completion can be appended after the build
    // animation. The state below changes at once and does not wait for it.
    engine::tween::Sequence sequence = building->AnimateBuild();
    const BuildingModel* model = building->GetModel(modelName);
    const bool exclusive = model && model->IsExclusive();
    const SimpleGameItem reward = TownService::GetBuildHardCurrencyReward(exclusive);
    if (services.currencyService) {
        services.currencyService->AddCurrency(std::optional<SimpleGameItem>(reward));
        // The cost is passed as a negative amount. A building that costs nothing leaves the
        // hammers untouched.
        if (building->BuildCost > 0) services.currencyService->AddTownCurrency(-building->BuildCost, true);
    }
    // Completion is settled before IsClaimable is asked below, because a town is claimable when it
    // is complete and not yet claimed. The setter runs only when the value differs.
    const bool complete = focus->CheckCompletion();
    if (complete != focus->IsComplete()) focus->SetIsComplete(complete);
    if (TownWindow* w = Window()) w->SetTownInfoProgress(focus->GetBuiltCount(), focus->BuildingCount());
    engine::Ref<Building> built = building;
    // The tutorial hears of the build after its animation, through a reference that gives nullptr
    // if the building has gone by then.
    sequence.AppendCallback(lifetime_, [this, built] {
        if (TownTutorialManager* tutorial = Tutorial()) tutorial->HandleBuild(built.Get());
    });
    // Only a town that can now be claimed gets the pause and the completion animation at the end
    // of the sequence.
    if (focus->IsClaimable()) {
        engine::Ref<Town> finished = focus;
        sequence.AppendInterval(kCompleteAfterBuild);
        sequence.AppendCallback(lifetime_, [this, finished] {
            if (Town* t = finished.Get()) AnimateTownComplete(*t);
        });
    }
    if (services.analyticService) {
        const int number = focus->TownIndex();
        const int builtCount = focus->GetBuiltCount();
        services.analyticService->BuildBuilding(focus->TownId, number, building->BuildingId, GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(reward)));
        // The last argument is true just for the first building of the first town, that is with
        // town position 0 and a built count of 1.
        services.analyticService->ProgressTown(focus->TownId, number, builtCount, GetTownIndex(focus) == 0 && builtCount == 1);
    }
    // The badges are worked out after the hammers have been spent, so that a lot which is no
    // longer affordable loses its badge.
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    // Saved once at the end, when the built flag, the model name and the completion are all in
    // place.
    SaveData();
}

// Sends a person from a building's slot back to the bar. The slot is emptied, a new card is made
// for the bar, and the returner animates from the slot to that card. A single save at the end
// records both sides of the move.
void TownSectionHandler::OnBuildDescViewClearSlotClicked(int slotIndex) {
    TownWindow* w = Window();
    TownLot* site = _focusLot.Get();
    Building* building = FocusBuilding();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!w || !site || !building || !focus || !focus->HasLot(site)) return;
    if (slotIndex < 0 || slotIndex >= static_cast<int>(building->PersonsData().size())) return;
    // This is a copy on purpose: the next steps overwrite the slot's record, and the bar card is
    // made from the old value.
    const TownPersonData kept = building->PersonsData()[static_cast<size_t>(slotIndex)];
    if (kept.Id().empty()) return;
    building->SetPersonData(slotIndex, TownPersonData::NewEmpty());
    BuildingDescView* balloon = w->_buildDescView.Get();
    // The balloon's figure is looked up before ClearSlotView, because the return animation starts
    // from it. It stays nullptr if the balloon is missing or shows fewer slots.
    TownPerson* slotPerson = balloon && slotIndex < static_cast<int>(balloon->Persons().size()) ? balloon->Persons()[static_cast<size_t>(slotIndex)].Get() : nullptr;
    if (balloon) balloon->ClearSlotView(slotIndex);
    if (TownPerson* made = CreatePerson(kept)) {
        w->AddPerson(*made);
        TownPersonReturnerNew* returner = w->_personReturner.Get();
        if (returner && slotPerson) returner->AnimateSlotPersonReturn(*slotPerson, *made);
    }
    if (balloon) balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
    // The returned person is in the bar by now, so the badges of lots that need somebody like this
    // can turn on.
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    SaveData();
    if (services.hapticService) services.hapticService->HapticLight();
}

// This is the building of the focused lot, not _focusBuilding, which belongs to the balloon of a
// finished building.
Building* TownSectionHandler::FocusBuilding() const {
    TownLot* lot = _focusLot.Get();
    return lot ? lot->Building.Get() : nullptr;
}

void TownSectionHandler::WireDragger(TownWindow& w) {
    // The copy under the finger is a person card, which only the factory makes.
    if (!w._buildDragPerson)
        if (TownPerson* ghost = personFactory->CreatePerson(TownPersonData::NewEmpty(), &w.GetSceneObject())) {
            // The dragged copy starts invisible and lets pointer hits pass through, so that it
            // does not cover the slot beneath it. It is made directly by the factory rather than
            // by CreatePerson, which keeps it out of _persons and so out of the saved bar.
            ghost->SetCanvasGroupAlpha(0);
            ghost->SetCanvasGroupBlockRaycast(false);
            w._buildDragPerson = ghost;
        }
    if (TownPersonReturnerNew* returner = w._personReturner.Get()) {
        // The returner moves the same copy that the drag uses, so a return and a drag cannot run
        // side by side.
        returner->_dragPerson = w._buildDragPerson;
        returner->_personFactory = personFactory;
    }
    if (TownBirthAnimatorNew* birth = w._birthAnimator.Get()) {
        birth->_personFactory = personFactory;
        birth->Initialize();
    }
    TownPersonDragger* dragger = w._townPersonDragger.Get();
    if (!dragger) return;
    // Only cards of the bar can be picked up. The dragged copy and the figures in a balloon are
    // not in _persons and are refused.
    dragger->SelectPersonFunc = [this](TownPerson& person) {
        return std::any_of(_persons.begin(), _persons.end(), [&](const engine::Ref<TownPerson>& p) { return p.Get() == &person; });
    };
    dragger->StartDragCallback.Add(lifetime_, [this](TownPerson& person, engine::Vec2 position) {
        TownWindow* v = Window();
        // A return still running is brought to its end first, because it uses the same dragged
        // copy that the new drag is about to take.
        if (TownPersonReturnerNew* returner = v ? v->_personReturner.Get() : nullptr) returner->CompleteDragReturn();
        if (v) v->OnTownPersonDraggerStartDrag(person, position);
        // The card in the bar turns invisible but keeps existing while its copy follows the
        // finger.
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
        // A drop on a slot is left to the window, which receives the focused building to check
        // against. A drop elsewhere sends the copy back to the card.
        if (slot && v) v->OnTownPersonDraggerEndDrag(person, *slot, FocusBuilding(), returner);
        else if (returner) returner->AnimateDragPersonReturn(person);
    });
    dragger->IdleCallback.Add(lifetime_, [this] {
        if (TownWindow* v = Window()) v->OnTownPersonDraggerIdle();
    });
    // The dragger starts once its callbacks and its test for draggable persons are in place.
    dragger->Initialize();
}

const engine::Prefab* TownSectionHandler::LoadTownAsset(const std::string& key) const {
    return engine::Engine::Current().GetRegistry().FindPrefab(key);
}

// Makes a town at its place in the row and returns nullptr when the prefab gives none. It neither
// enters the town into _towns nor loads its data; callers do the first and then call
// InitializeTown.
Town* TownSectionHandler::InstantiateTown(const engine::Prefab& prefab, int position) {
    TownWindow* w = Window();
    // The town goes under the window's holder if there is one, else it is made through the lobby's
    // scope, else on its own.
    engine::Transform* parent = w && w->townHolder ? w->townHolder->Parent.Get() : nullptr;
    engine::SceneObject* root = parent ? engine::Instantiate(prefab, parent)
                                : services.scope ? services.scope->Instantiate(prefab)
                                                 : engine::Instantiate(prefab);
    Town* town = root ? root->GetComponent<Town>() : nullptr;
    if (!town) {
        // A prefab without a Town component must not leave its object in the scene.
        if (root) engine::Destroy(*root);
        return nullptr;
    }
    // Position 2 stands at twice kTownSpacing. AnimateToTown and PutCameraAt work out the camera
    // position with the same product, so the three must stay in step.
    root->GetTransform().SetLocalPosition({kTownSpacing * static_cast<float>(position), 0, 0});
    // Seen through the town camera, a town stands smaller than its layout, clear of its neighbours.
    if (w && w->_cameraManager && parent) root->GetTransform().SetLocalScale(TownWindow::kTownScale);
    // Births before the other towns are cached already use this town's remote price.
    town->SetTownIndex(position);
    return town;
}

// Loads a town's saved state and then starts it. The record holds just the id, portrait and name
// of each person, so the factory completes the data before the town reads it. A placeholder has no
// record and is only started.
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
        // The person has left a building and joined the bar, and both changes must reach the
        // record together.
        SaveData();
    } else if (!handedBack.empty()) {
        // Before the first load is done, _persons does not yet hold the saved bar. A save now
        // would overwrite it with an almost empty list, and InitializePersons would destroy cards
        // made here. The persons are therefore parked until LoadFirstTown passes them on.
        pendingHandedBack.insert(pendingHandedBack.end(), handedBack.begin(), handedBack.end());
    }
}

// Rebuilds the bar from the record, with the handed back persons after the saved ones. Old cards
// are destroyed first, so a second call would not double them.
void TownSectionHandler::InitializePersons(const std::vector<TownPersonData>& handedBack) {
    for (auto& person : _persons)
        if (TownPerson* p = person.Get()) engine::Destroy(p->GetSceneObject());
    _persons.clear();
    // The list is copied because the handed back persons are appended to it, and the record should
    // change through SaveData alone.
    std::vector<TownPersonData> all = Record().GetPersonsData();
    all.insert(all.end(), handedBack.begin(), handedBack.end());
    for (const TownPersonData& data : all)
        if (TownPerson* made = CreatePerson(personFactory->CompleteData(data)))
            if (TownWindow* w = Window()) w->AddPerson(*made);
    // Without handed back persons the bar equals the record and needs no save.
    if (!handedBack.empty()) SaveData();
}

// Makes the latest town at once so that the section has something to show, and leaves the rest to
// CacheTowns. If it fails, it logs the reason and returns before the cache starts; ready then
// stays false, which keeps CloseTownSection from switching towns.
void TownSectionHandler::LoadFirstTown() {
    const TownConfig* config = services.townService ? services.townService->GetLatestTownConfig() : nullptr;
    if (!config) {
        engine::Log::Error(kTag, "No town to build in the town list; the lobby shows none");
        return;
    }
    const engine::Prefab* prefab = LoadTownAsset(config->TownKey);
    // Index counts from 1 and positions from 0, so the town with Index 3 goes to position 2. The
    // range test below refuses an Index of 0 or one beyond the list.
    const int position = config->Index - 1;
    Town* town = prefab && position >= 0 && position < static_cast<int>(_townTemplates.size()) ? InstantiateTown(*prefab, position) : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "Init town load error! " + config->Id + " names no town asset ('" + config->TownKey + "'); the lobby shows no town");
        return;
    }
    // The town enters the row before its persons are set up, because a save made by
    // InitializePersons writes only towns it finds there.
    _towns[static_cast<size_t>(position)] = town;
    _townTemplates[static_cast<size_t>(position)] = prefab;
    InitializeTown(*town);
    TownWindow* w = Window();
    if (w) w->SetBackground(town->BackgroundTexture, town->RayTexture);
    // The exchange empties the parked list while passing it on, so the same persons cannot be
    // added twice.
    InitializePersons(std::exchange(pendingHandedBack, {}));
    // The focus is set before the notification is worked out, since CheckNotif reads the focused
    // town.
    services.townService->SetFocusTown(town);
    PutCameraAt(position);
    // No neighbours exist yet, so none are passed. OnAllTownLoadCompleted updates the window again
    // once they do.
    if (w) w->UpdateUIByTown(*town, nullptr, nullptr, true, 0);
    UpdateTownLotNotif(*town);
    CheckToUpdateHasNotif();
    CacheTowns(position).Forget();
}

// Loads the prefabs of the remaining towns, one per frame to spread the work. It makes no towns;
// that is left to PrepareNeighborTowns.
engine::Task<> TownSectionHandler::CacheTowns(int initTown) {
    std::vector<TownConfig> configs;
    if (services.townService) services.townService->GetAllTowns(configs);
    for (size_t i = 0; i < configs.size() && i < _townTemplates.size(); ++i) {
        // The first town's template was stored by LoadFirstTown and is not loaded again.
        if (static_cast<int>(i) == initTown) continue;
        co_await engine::NextFrame();
        const engine::Prefab* prefab = LoadTownAsset(configs[i].TownKey);
        // A failed town keeps its position, so later towns keep their numbers and prices.
        if (!prefab) engine::Log::Error(kTag, "Town Load Error " + configs[i].TownKey);
        _townTemplates[i] = prefab;
    }
    OnAllTownLoadCompleted();
}

// Runs after the last template: makes the towns on both sides of the latest one, shows them to the
// window, applies the frame skin and marks the row as ready.
void TownSectionHandler::OnAllTownLoadCompleted() {
    Town* town = GetLatestTown();
    if (town) {
        PrepareNeighborTowns(*town, 1);
        PrepareNeighborTowns(*town, -1);
        town->SetTownIndex(GetTownIndex(town));
        // The window is refreshed only if the latest town is still in focus, so that it does not
        // describe a town the player has left.
        if (TownWindow* w = Window(); w && town == services.townService->FocusTown())
            w->UpdateUIByTown(*town, GetPrevTown(town), GetNextTown(town), true, 0);
    }
    if (services.skinService)
        if (const SimpleFrameSkin* frame = services.skinService->GetSkinFrame()) ApplySkin(*frame);
    ready = true;
}

// Makes the missing towns up to the given distance, with the sign giving the direction. From
// position 1 with distance 2 and 3 templates, only position 2 is made, as 3 is out of range.
// Counting templates rather than entries keeps the extra last entry out of reach. Places already
// filled or without a template are skipped, so repeated calls are cheap.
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
        // In its place before it is initialised: the save of the persons it hands back must write it too.
        _towns[static_cast<size_t>(p)] = made;
        InitializeTown(*made);
        // The town stays hidden until AnimateToTown shows it.
        made->SetActive(false);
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

// The first town has no predecessor and is open. An empty place before a town also gives nullptr,
// so a town that could not be made does not lock the one after it.
bool TownSectionHandler::IsTownUnlocked(const Town& town) const {
    const Town* prev = GetPrevTown(&town);
    return !prev || TownRow::IsFinished(*prev);
}

bool TownSectionHandler::IsTutorialCanRun() const {
    TownTutorialManager* tutorial = Tutorial();
    // Before initialized is set there may be no town for the tutorial to point at.
    return initialized && tutorial && tutorial->CanRun();
}

// Moves one town back for a negative direction and one forward otherwise. Open balloons close even
// when the step is refused by the tutorial, by a switch still running or by the end of the row.
void TownSectionHandler::StepTown(int direction) {
    TownWindow* w = Window();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (focus) {
        // Two steps are prepared, not one: the town moved to and the one behind it. FocusToTown
        // then already finds that next neighbour when it updates the window.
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
        // The flag makes StepTown refuse another step until the callback at the end of the
        // sequence clears it.
        if (TownWindow* w = Window()) w->SetSwitchingTown(true);
    });
    // AnimateToTown runs now, while the sequence is being put together. The focus is therefore on
    // the new town from this call on; just the movement waits for the sequence.
    sequence.Append(AnimateToTown(toTown, IsTownUnlocked(toTown), toTown.BuildingCount(), toTown.IsClaimed()));
    sequence.AppendCallback(lifetime_, [this] {
        if (TownWindow* w = Window()) w->SetSwitchingTown(false);
    });
    return sequence;
}

// Moves the view from the focused town to another. The focus, the next background and the
// visibility change at once, and the window's details follow in the callback when the movement is
// over.
engine::tween::Sequence TownSectionHandler::AnimateToTown(Town& town, bool isUnlocked, int completeCountReq, bool isAnimateComplete) {
    // The old focus must be read before SetFocusTown replaces it, since it gives the starting
    // position and the town to hide at the end.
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
        // A negative lower bound means that one of the two towns is not in the row, for example
        // when nothing was in focus. There is then nothing between them to show.
        if (lo < 0) return;
        for (int i = lo + 1; i < hi; ++i)
            if (Town* t = _towns[static_cast<size_t>(i)].Get()) t->SetActive(on);
    };
    // Going from position 0 to 3 shows towns 1 and 2 while the camera passes over them.
    // Neighbouring towns have none in between.
    if (hi - lo >= 2) between(true);

    engine::tween::Sequence sequence = engine::tween::MakeSequence(lifetime_);
    TownCameraManager* camera = Camera();
    const float toX = kTownSpacing * static_cast<float>(toIndex);
    // The camera moves if there is one, else the window slides its track. If neither gives a valid
    // movement, an interval of the same length takes its place, so the callback keeps its timing.
    engine::tween::Tween move = camera ? camera->AnimateCameraX(toX, kMoveDuration) : w ? w->MoveTrackTo(toX, kMoveDuration) : engine::tween::Tween{};
    if (move.IsValid()) sequence.Append(move);
    else sequence.AppendInterval(kMoveDuration);
    if (w) w->FadeNextBg(sequence);
    sequence.AppendCallback(lifetime_, [this, from, to, between, isUnlocked, completeCountReq, isAnimateComplete] {
        if (Town* t = to.Get()) FocusToTown(*t, isUnlocked, completeCountReq, isAnimateComplete);
        // If the start and the target are the same town, it must stay visible.
        if (Town* f = from.Get(); f && f != to.Get()) f->SetActive(false);
        between(false);
    });
    return sequence;
}

// The immediate counterpart of the movement in AnimateToTown, with the same choice between the
// camera and the window's own track.
void TownSectionHandler::PutCameraAt(int position) {
    const float x = kTownSpacing * static_cast<float>(position);
    TownWindow* w = Window();
    if (TownCameraManager* camera = Camera()) camera->UpdateCameraX(x);
    else if (w) w->ShowTownAt(x);
}

// Brings everything in line with a town already reached: focus, camera position, index, window and
// notification. The claim animation starts only for a town that is complete and unclaimed.
void TownSectionHandler::FocusToTown(Town& town, bool isUnlocked, int completeCountReq, bool isAnimateComplete) {
    services.townService->SetFocusTown(&town);
    const int index = GetTownIndex(&town);
    TownWindow* w = Window();
    PutCameraAt(index);
    town.SetTownIndex(index);
    if (w) w->UpdateUIByTown(town, GetPrevTown(&town), GetNextTown(&town), isUnlocked, completeCountReq);
    CheckToUpdateHasNotif();
    if (isAnimateComplete && town.IsClaimable()) AnimateTownComplete(town);
}

// Leaves the section: closes the balloons, sends the camera home and asks the menu for the play
// section.
void TownSectionHandler::CloseTownSection() {
    TownWindow* w = Window();
    if (w) w->HideAllBuildingLotView(true);
    TownCameraManager* camera = Camera();
    if (camera)
        if (engine::Transform* home = camera->HomeDispRefTransform()) camera->AnimateDisplacement(*home);
    if (TownTutorialManager* tutorial = Tutorial()) tutorial->HandleClose();
    // The view goes back to the latest town, so the section opens there next time. Until the row
    // is ready this is skipped.
    if (ready && services.townService) {
        Town* focus = services.townService->FocusTown();
        Town* latest = GetLatestTown();
        if (latest && focus && latest != focus) AnimateToTown(*latest, true, focus->BuildingCount(), focus->IsClaimed());
    }
    bus->PublishAsync(MenuButton::ToggleSection(SectionWindow::SectionType::Play));
}

engine::Task<> TownSectionHandler::OnToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    TownCameraManager* camera = Camera();
    // The town takes taps only while its section shows and no completion waits for its claim; its camera draws
    // only while the section shows.
    if (camera) {
        camera->SetSelectEnabled(type == SectionWindow::SectionType::Town && !completing);
        if (engine::Camera* drawing = camera->_camera.Get()) drawing->SetEnabled(type == SectionWindow::SectionType::Town);
    }
    if (type != SectionWindow::SectionType::Town) co_return;
    // While a completion is showing, the camera keeps its pose. Otherwise the coroutine waits for
    // the movement, and the focused town is read only afterwards, since it may have changed
    // meanwhile.
    if (camera && !completing)
        if (engine::Transform* active = camera->ActiveDispRefTransform()) {
            engine::tween::Sequence pose = camera->AnimateDisplacement(*active);
            co_await pose;
        }
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    // A town completed but not claimed earlier gets its completion shown again, so the claim is
    // not lost.
    if (focus && focus->IsClaimable()) AnimateTownComplete(*focus);
    TownTutorialManager* tutorial = Tutorial();
    if (!focus || !tutorial || !tutorial->Run()) co_return;
    engine::Prefs& prefs = engine::Prefs::Current();
    // The start of the tutorial is reported once. The flag is written to the preferences and saved
    // right away, so later openings return here.
    if (prefs.GetInt(kHasSentTutorialStartKey) != 0) co_return;
    if (services.analyticService) services.analyticService->TownStart(focus->TownId, GetTownIndex(focus) + 1);
    prefs.SetInt(kHasSentTutorialStartKey, 1);
    prefs.Save();
}

void TownSectionHandler::OnCurrencyChanged(const CurrencyChangedSignal& signal) {
    // Building costs are in hammers, so a change of coins affects neither the lots' badges nor the
    // build button updated below.
    if (signal.Type != GameItemType::Hammer) return;
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    TownWindow* w = Window();
    Building* building = FocusBuilding();
    if (w && building && w->IsBuildShow())
        if (BuildingDescView* balloon = w->_buildDescView.Get()) balloon->SetButtonInteractable(IsBuildingReqFulfilled(*building));
}

// Makes a card and enters it into _persons, which makes it part of the bar: it can be dragged and
// the next save writes it. Callers still add it to the window, and must expect nullptr.
TownPerson* TownSectionHandler::CreatePerson(const TownPersonData& personData) {
    TownPerson* person = personFactory->CreatePerson(personData);
    if (person) _persons.push_back(person);
    return person;
}

// Takes a person out of the bar and updates the badges, but does not save. The caller saves once
// the person has arrived where it is going.
void TownSectionHandler::RemovePerson(const TownPersonData& personData) {
    TownRow::RemoveById(_persons, personData.Id());
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
}

std::vector<TownPersonData> TownSectionHandler::BarData() const { return TownRow::DataOf(_persons); }

void TownSectionHandler::SaveData() {
    TownRow::Save(_towns, BarData());
}

void TownSectionHandler::UpdateTownLotNotif(Town& town) {
    // Without a wallet the hammers are given as -1 rather than 0, so that even a building with a
    // cost of 0 fails the comparison.
    if (!services.townService) return;
    // Without a wallet nothing is buildable.
    TownRow::UpdateLotNotifs(town, services.currencyService ? services.currencyService->TownCurrency() : -1, BarData());
}

// The section's notification is about births, not buildings: it is on when the focused town is
// unfinished and its next birth can be paid.
bool TownSectionHandler::CheckNotif() const {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!focus || !services.currencyService || focus->IsComplete()) return false;
    return TownRow::CanAfford(focus->GetBirthCost(), services.currencyService->TownCurrency(), services.currencyService->HardCurrency());
}

void TownSectionHandler::CheckToUpdateHasNotif() {
    if (!services.townService) return;
    const int value = CheckNotif() ? 1 : 0;
    // The service is written to only when the value changes, so frequent calls cause no needless
    // updates.
    if (value != services.townService->NotifCount()) services.townService->SetNotifCount(value);
}

void TownSectionHandler::ApplySkin(const SimpleFrameSkin& frame) {
    for (const auto& person : _persons)
        if (TownPerson* p = person.Get()) p->ApplySkin(frame).Forget();
    if (TownWindow* w = Window()) w->ApplySkin(frame);
    // The loop above reaches the cards that exist now; the factory needs the skin for those it
    // makes later.
    personFactory->SetSkinPerson(frame);
}

// Marks each available town complete, claimed and fully built, both in the record and in the live
// town. Places without a template and placeholders are passed over. The disk is written once,
// after the loop.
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
        // The record keeps the short form, while the live town gets data completed by the factory.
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
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownPerson* born = focus ? GiveBirth(*focus, person) : nullptr;
    // The tutorial's birth has no flight from a candidate: its step hears of it once it is paid.
    if (TownTutorialManager* tutorial = Tutorial(); tutorial && born) tutorial->HandlePersonAdded(born);
}

void TownSectionHandler::OnAddPersonButtonClicked() {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownTutorialManager* tutorial = Tutorial();
    if (!focus || !IsTownUnlocked(*focus) || (tutorial && !tutorial->CanAddPerson())) return;
    if (TownWindow* w = Window()) w->HideAllBuildingLotView(true);
    int missing = 0;
    config::CostType type = config::CostType::Free;
    // A failed test reports what is missing and in which currency, and that decides between the
    // hammer window and the coin offer.
    if (IsTownBirthReqFulfilled(*focus, missing, type)) {
        ShowBirthChoiceView();
    } else if (type == config::CostType::Hammers) {
        ShowNotEnoughHammers(missing).Forget();
    } else if (type == config::CostType::Coins) {
        bus->Publish(OpenOutOfCoinsSignal(missing, kAddPersonPlacement));
    }
    // A price of another type was logged: no birth and no shop for it.
}

// Tells whether the next birth can be paid. A price of 50 hammers with 20 in hand sets missing to
// 30. For an unsupported type it logs, leaves missing at 0 and returns false. Without a wallet the
// balance counts as 0.
bool TownSectionHandler::IsTownBirthReqFulfilled(const Town& town, int& missing, config::CostType& type) const {
    const CostItem cost = town.GetBirthCost();
    type = cost.Type;
    missing = 0;
    CurrencyService* wallet = services.currencyService;
    int balance = 0;
    switch (cost.Type) {
        case config::CostType::Hammers: balance = wallet ? wallet->TownCurrency() : 0; break;
        case config::CostType::Coins: balance = wallet ? wallet->HardCurrency() : 0; break;
        default:
            engine::Log::Error(kTag, "Birth cost type " + std::to_string(static_cast<int>(cost.Type)) +
                                         " is not supported; change it in the remote configuration");
            return false;
    }
    if (balance >= cost.Amount) return true;
    missing = cost.Amount - balance;
    return false;
}

std::vector<BuildingPersonReq> TownSectionHandler::GetUnfulfilledReqs(std::vector<BuildingPersonReq> reqs, const std::vector<TownPerson*>& persons) {
    return TownRow::UnfulfilledReqs(std::move(reqs), persons);
}

// Shows the birth candidates, drawn from the requirements that the persons in the bar do not cover
// yet. The tutorial can supply its own requirements.
void TownSectionHandler::ShowBirthChoiceView() {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!focus) return;
    TownTutorialManager* tutorial = Tutorial();
    std::vector<BuildingPersonReq> reqs = tutorial && tutorial->IsOverrideAddPerson() ? tutorial->GetAddPersonReqs() : focus->GetPersonReqs();
    reqs = GetUnfulfilledReqs(std::move(reqs), BarPersons());
    // Candidates are kept until a pick or a reshuffle clears them, so closing and reopening the
    // window shows the same ones and is no free reshuffle.
    if (_birthChoices.empty()) {
        // With every requirement covered there would be nobody to offer, so one candidate without
        // a requirement is asked for.
        if (reqs.empty()) reqs.push_back(BuildingPersonReq::CreateNoReq());
        _birthChoices = personFactory->CreateChoicesData(reqs);
    }
    ShowChoiceWindow(_birthChoices).Forget();
}

// The candidates are taken by value because _birthChoices can be cleared while the window is
// loading.
engine::Task<> TownSectionHandler::ShowChoiceWindow(std::vector<TownPersonData> choices) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<PersonSelectionWindow>* handle = root ? root->PersonSelection() : nullptr;
    if (!handle) {
        engine::Log::Error(kTag, "No person choice window to open");
        co_return;
    }
    engine::Ref<PersonSelectionWindow> made = co_await handle->GetAsync();
    PersonSelectionWindow* window = made.Get();
    if (!window) co_return;
    // Wired once for the life of the handler; a second registration would charge one pick or
    // reshuffle twice.
    if (!personChoiceWired) {
        personChoiceWired = true;
        window->BirthChoicePickedCallback.Add(lifetime_, [this](TownBirthChoiceItemNew& item) { OnBirthChoicePicked(item); });
        window->BirthChoiceReshuffleCallback.Add(lifetime_, [this] { OnBirthChoiceReshuffle(); });
    }
    window->ResetView(choices);
    TownTutorialManager* tutorial = Tutorial();
    window->SetTutorial(!tutorial || !tutorial->IsRunning());
    window->SetActive(true);
    if (tutorial) tutorial->HandlePersonChoiceShowStart();
}

engine::Task<> TownSectionHandler::ShowNotEnoughHammers(int missing) {
    UIRoot* root = uiRoot.Get();
    AddressableUI<NotEnoughHammersWindow>* handle = root ? root->NotEnoughHammers() : nullptr;
    if (!handle) {
        engine::Log::Error(kTag, "No not-enough-hammers window to open; " + std::to_string(missing) + " hammers missing");
        co_return;
    }
    engine::Ref<NotEnoughHammersWindow> made = co_await handle->GetAsync();
    if (NotEnoughHammersWindow* window = made.Get()) {
        window->SetUp(missing);
        window->SetActive(true);
    }
}

// Tells whether a price can be paid and still leave enough for the birth itself. With a birth at
// 30 hammers, an extra price of 20 hammers needs 50. Without a wallet only an advertisement is
// possible.
bool TownSectionHandler::CanPurchaseAfterBirth(const CostItem& price) const {
    CurrencyService* wallet = services.currencyService;
    if (!wallet && price.Type != config::CostType::Ads) return false;
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    // Without a focused town the birth is taken as free, so nothing is held back.
    const CostItem birth = focus ? focus->GetBirthCost() : CostItem{config::CostType::Free, 0};
    return TownRow::CanPayWithBirth(price, birth, wallet ? wallet->TownCurrency() : 0, wallet ? wallet->HardCurrency() : 0);
}

void TownSectionHandler::OnBirthChoicePicked(TownBirthChoiceItem& item) {
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    if (!focus) return;
    const std::string townId = focus->TownId;
    const int townNumber = focus->TownIndex();
    if (!item.IsAd()) {
        // An ordinary candidate costs just the birth price, which GiveBirth takes.
        DoPickBirthChoice(item, false);
        if (services.hapticService) services.hapticService->HapticLight();
        return;
    }
    // The special price is the remote one of the candidate's place.
    int index = 0;
    // The place of the candidate decides its price, so it must be found before DoPickBirthChoice
    // clears the list. An id that is not in the list leaves place 0.
    for (size_t i = 0; i < _birthChoices.size(); ++i)
        if (_birthChoices[i].Id() == item.PersonData.Id()) index = static_cast<int>(i);
    const CostItem price = TownBirthChoiceItem::SpecialPriceOf(index, EconomyDataService::GetSpecialPersonCount(),
                                                                EconomyDataService::GetSpecialPersonCostType())
                               .value_or(CostItem{config::CostType::Ads, 0});
    CurrencyService* wallet = services.currencyService;
    // The card may be gone when the advertisement ends, so the reward reaches it through this
    // reference.
    engine::Ref<TownBirthChoiceItem> picked = &item;
    switch (price.Type) {
        case config::CostType::Hammers:
            if (!CanPurchaseAfterBirth(price)) {
                if (services.shopService) services.shopService->ShowShopPopup(kPersonSelectPlacement, GameItemType::Hammer);
            } else {
                // This reports and charges the special price alone; the birth price is taken and
                // reported separately in GiveBirth.
                if (services.analyticService)
                    services.analyticService->PickCurrencyTownPerson(townId, townNumber, GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(SimpleGameItem(GameItemType::Hammer, price.Amount))));
                DoPickBirthChoice(item, true);
                if (wallet) wallet->AddTownCurrency(-price.Amount, true);
            }
            break;
        case config::CostType::Coins:
            if (!CanPurchaseAfterBirth(price)) {
                bus->Publish(OpenOutOfCoinsSignal(price.Amount - (wallet ? wallet->HardCurrency() : 0), kPersonSelectPlacement));
            } else {
                if (services.analyticService)
                    services.analyticService->PickCurrencyTownPerson(townId, townNumber, GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(SimpleGameItem(GameItemType::Coin, price.Amount))));
                if (wallet) wallet->AddHardCurrency(-price.Amount, true);
                DoPickBirthChoice(item, true);
            }
            break;
        case config::CostType::Ads:
            ShowRewardedOrInfo(*this, uiRoot, services.rvAdService, kPickAdTownPersonPlacement, kTag,
                               "The lobby ended before the advertisement paid out; nobody is born", [this, picked, townId, townNumber] {
                                   if (services.analyticService) services.analyticService->PickAdTownPerson(townId, townNumber);
                                   if (TownBirthChoiceItem* chosen = picked.Get()) DoPickBirthChoice(*chosen, true);
                               });
            break;
        default:
            engine::Log::Error(kTag, "CostType Not Supported " + std::to_string(static_cast<int>(price.Type)));
            return;
    }
    if (services.hapticService) services.hapticService->HapticMedium();
}

// Replaces the candidates for a price. Hammers and coins are paid here and go on to the common end
// below; an advertisement does the same work in its own callback and returns early.
void TownSectionHandler::OnBirthChoiceReshuffle() {
    const TownConfig* latest = services.townService ? services.townService->GetLatestTownConfig() : nullptr;
    if (!latest) return;
    const std::string townId = latest->Id;
    const int townNumber = latest->Index;
    const CostItem price = EconomyDataService::GetShuffleCost().value_or(CostItem(config::CostType::Coins, PersonSelectionWindow::kDefaultShuffleCoins));
    CurrencyService* wallet = services.currencyService;
    std::optional<SimpleGameItem> paid;
    switch (price.Type) {
        case config::CostType::Hammers:
            // The birth price has to remain after the reshuffle, or the player would pay for new
            // candidates without being able to take one.
            if (!CanPurchaseAfterBirth(price) || !wallet) {
                if (services.shopService) services.shopService->ShowShopPopup(kTownShufflePlacement, GameItemType::Hammer);
                return;
            }
            wallet->AddTownCurrency(-price.Amount, true);
            paid = SimpleGameItem(GameItemType::Hammer, price.Amount);
            break;
        case config::CostType::Coins:
            if (!CanPurchaseAfterBirth(price) || !wallet) {
                bus->Publish(OpenOutOfCoinsSignal(price.Amount - (wallet ? wallet->HardCurrency() : 0), kTownShufflePlacement));
                return;
            }
            wallet->AddHardCurrency(-price.Amount, true);
            paid = SimpleGameItem(GameItemType::Coin, price.Amount);
            break;
        case config::CostType::Ads:
            ShowRewardedOrInfo(*this, uiRoot, services.rvAdService, kPickAdTownPersonPlacement, kTag,
                               "The lobby ended before the advertisement paid out; the candidates stay", [this, townId, townNumber] {
                                   if (services.analyticService) services.analyticService->PickAdTownPerson(townId, townNumber);
                                   _birthChoices.clear();
                                   ShowBirthChoiceView();
                               });
            return;
        default:
            return;
    }
    // The list must be empty first, since ShowBirthChoiceView draws new candidates only then.
    _birthChoices.clear();
    ShowBirthChoiceView();
    if (services.analyticService) services.analyticService->ReshuffleTownPersonChoices(townId, townNumber, GameItemExtension::ToGameItem(paid));
}

void TownSectionHandler::HidePersonChoice() {
    if (UIRoot* root = uiRoot.Get()) HideIfOpen(root->PersonSelection());
}

// Completes a pick: closes the window, drops the candidates so that the next birth draws new ones,
// and makes the person. Its special price, if there is one, is the caller's concern.
void TownSectionHandler::DoPickBirthChoice(TownBirthChoiceItem& item, bool isSpecial) {
    HidePersonChoice();
    _birthChoices.clear();
    Town* focus = services.townService ? services.townService->FocusTown() : nullptr;
    TownPerson* born = focus ? GiveBirth(*focus, item.PersonData) : nullptr;
    if (!born) return;
    TownWindow* w = Window();
    TownBirthAnimatorNew* animator = w ? w->_birthAnimator.Get() : nullptr;
    engine::Ref<TownPerson> person = born;
    if (animator && item.Person()) {
        // The card flies from the candidate to the bar, and the tutorial hears of the person when
        // it has arrived. Without an animator or a candidate's card, it hears at once.
        engine::tween::Sequence birth = animator->AnimateBirth(*item.Person(), *born, isSpecial);
        birth.AppendCallback(lifetime_, [this, person] {
            if (TownTutorialManager* tutorial = Tutorial()) tutorial->HandlePersonAdded(person.Get());
        });
    } else if (TownTutorialManager* tutorial = Tutorial()) {
        tutorial->HandlePersonAdded(born);
    }
}

// Makes a person for the bar and charges the town's birth price. It does not test whether the
// price can be paid.
TownPerson* TownSectionHandler::GiveBirth(Town& town, const TownPersonData& personData) {
    // The price is read before the birth is counted; read afterwards, it would be that of the next
    // birth, which is what the button below is given.
    const CostItem cost = town.GetBirthCost();
    town.AddBirthCount(1);
    TownPerson* person = CreatePerson(personData);
    TownWindow* w = Window();
    if (person && w) w->AddPerson(*person);
    if (w)
        if (AddPersonButton* add = w->_addPersonButton.Get()) add->SetCostData(town.GetBirthCost());
    const std::optional<SimpleGameItem> paid = TownRow::PayBirth(cost, services.currencyService);
    if (services.analyticService) services.analyticService->AddTownPerson(town.TownId, town.TownIndex(), town.BirthCount, GameItemExtension::ToGameItem(paid));
    if (Town* latest = GetLatestTown()) UpdateTownLotNotif(*latest);
    CheckToUpdateHasNotif();
    // The person and the raised birth count are saved together, so the record cannot hold one
    // without the other.
    SaveData();
    return person;
}

// Gives the lot's position for the screen. With a complete town view, the position goes through
// the town camera to a point on the canvas, and from there through the canvas transform. If a part
// of that view is missing, the lot's own position is returned.
std::optional<engine::Vec3> TownSectionHandler::SiteToScreen(const TownLot& lot) const {
    TownWindow* w = Window();
    WorldToViewportTransformer* view = w ? w->_townViewporter.Get() : nullptr;
    engine::RectTransform* onto = view ? view->_canvasRectTransform.Get() : nullptr;
    // Without the town camera the site stands on the window's own canvas.
    if (!view || !onto || !view->_mainCamera || !view->renderTexture) return lot.GetTransform().GetPosition();
    const engine::Vec2 local = view->GetTownPos(lot.GetTransform().GetPosition());
    return onto->TransformPoint({local.x, local.y, 0});
}

void TownSectionHandler::SetCloseInteractable(bool on) {
    if (TownWindow* w = Window()) w->CloseInteractable(on);
}

}  // namespace kinloom
