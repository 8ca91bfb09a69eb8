#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/town/TownPersonalData.h"
#include "foundation/config/EconomySchema.h"
#include "features/town/TownTutorialHost.h"
#include "lobby/LobbyHandler.h"
#include "app/SectionWindow.h"

namespace engine {
struct Prefab;
class SceneObject;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class AnalyticService;
class AudioManager;
class RvAdService;
class ShopService;
class CurrencyService;
class HapticService;
class OfferPopupService;
struct SimpleFrameSkin;
class SkinService;
class BuildingModel;
class CostItem;
class TownBirthChoiceItem;
struct BuildingPersonReq;
class Town;
class TownLot;
class TownPerson;
class TownPersonFactory;
class TownService;
class TownWindow;
class TownCameraManager;
class TownTutorialManager;
struct CurrencyChangedSignal;

// The lobby's town section. The latest town comes in first, alone, so the lobby can open; the others follow
// one a frame. Only the towns around the one in view are instantiated, and only the one in view is shown.
// A town that cannot be shown must not keep the lobby waiting: it reports the town initialised in every case.
class TownSectionHandler : public LobbyHandler, public TownTutorialHost {
public:
    static constexpr const char* kHasSentTutorialStartKey = "PrefKey_HasSentTutorialStart";
    static constexpr float kTownSpacing = 100;
    static constexpr float kMoveDuration = 0.5f;

    struct Services {
        TownService* townService = nullptr;
        CurrencyService* currencyService = nullptr;
        AnalyticService* analyticService = nullptr;
        HapticService* hapticService = nullptr;
        SkinService* skinService = nullptr;
        engine::di::LifetimeScope* scope = nullptr;
        AudioManager* audioManager = nullptr;
        ShopService* shopService = nullptr;
        RvAdService* rvAdService = nullptr;
        // Found in the live-ops system when not given.
        OfferPopupService* offerPopupService = nullptr;
        // In place of the offer popup service's ShowOffers, for a caller without live ops (tests).
        std::function<void(const std::string& placement)> showOffers;
    };
    TownSectionHandler(UIRoot* uiRoot, engine::MessageBus& bus, Services services);
    ~TownSectionHandler();
    static std::unique_ptr<TownSectionHandler> Make(engine::di::LifetimeScope& scope);

    // Tests and scenes without a registry give the window directly.
    void SetWindow(TownWindow* value);

    void Initialize();
    bool IsInitialized() const { return initialized; }
    // Every town asset has been looked at and the latest town's neighbours exist.
    bool IsReady() const { return ready; }
    bool IsTutorialCanRun() const;

    // Positions: a town's place in the town list; one entry more than there are towns, never filled.
    const std::vector<engine::Ref<Town>>& Towns() const { return _towns; }
    int GetTownIndex(const Town* town) const;
    Town* GetLatestTown() const;
    Town* GetPrevTown(const Town* town) const;
    Town* GetNextTown(const Town* town) const;
    bool IsTownUnlocked(const Town& town) const;
    void PrepareNeighborTowns(Town& town, int distance);

    void OnPrevTownClicked() { StepTown(-1); }
    void OnNextTownButtonClicked() { StepTown(1); }
    void CloseTownSection();
    engine::tween::Sequence AnimateHideUIThenGoToTown(Town& toTown);
    engine::tween::Sequence AnimateToTown(Town& town, bool isUnlocked, int completeCountReq, bool isAnimateComplete);
    void FocusToTown(Town& town, bool isUnlocked, int completeCountReq, bool isAnimateComplete);

    // The site whose build balloon is open; its building takes the drops.
    void SetFocusLot(TownLot* lot);
    // A balloon that closes lets go of its site or building.
    void OnBuildDescViewShowStateChanged(bool isShow);
    void OnBirthDescViewShowStateChanged(bool isShow);
    TownLot* FocusLot() const;
    Building* FocusResidents() const { return _focusBuilding.Get(); }

    // The camera's taps, while the section shows: a site opens its build balloon, a built building its
    // residents (or, built plain with premium looks to choose, the premium choice).
    void HandleSelectTownLot(TownLot* site);
    void HandleSelectBuilding(Building* building);
    // The build balloon's buttons.
    void OnBuildDescViewAction();
    void OnBuildDescViewClearSlotClicked(int slotIndex);
    void OnBuildingChoicePicked(BuildingModel& model, TownLot* site);
    void BuildBuildingOnLot(TownLot& site, const std::string& modelName);
    void HideBuildingChoice();

    // A finished town: the camera's completion pose, the buildings' twitch, fireworks and the completion
    // view, with taps and the close button off until the claim is done.
    engine::tween::Sequence AnimateTownComplete(Town& town);
    bool IsCompleting() const { return completing; }
    // The completion view's claim: the town's rewards once, then on to the next town.
    void OnCompleteViewRequestOpen(Town& town);

    const std::vector<engine::Ref<TownPerson>>& Persons() const { return _persons; }
    TownPerson* CreatePerson(const TownPersonData& personData);
    void RemovePerson(const TownPersonData& personData);
    void SaveData();

    void UpdateTownLotNotif(Town& town);
    bool CheckNotif() const;
    void CheckToUpdateHasNotif();
    void ApplySkin(const SimpleFrameSkin& frame);
    // A debugging aid: every town complete and claimed.
    void UnlockAllTowns();

    // Births: the add-person button, the candidates' window and its pick.
    void OnAddPersonButtonClicked();
    void OnBirthChoicePicked(TownBirthChoiceItem& item);
    // New candidates for the reshuffle price; a price that cannot be paid leaves them.
    void OnBirthChoiceReshuffle();
    // The requirements no bar person meets yet, sorted by gender and occupation.
    static std::vector<BuildingPersonReq> GetUnfulfilledReqs(std::vector<BuildingPersonReq> reqs, const std::vector<TownPerson*>& persons);
    const std::vector<TownPersonData>& BirthChoices() const { return _birthChoices; }
    TownPerson* GiveBirth(Town& town, const TownPersonData& personData);

    // The tutorial's questions.
    Town* GetTown(const std::string& townId) const override;
    std::string LatestTownId() const override;
    bool IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const override;
    bool IsBuildingReqFulfilled(Building& building) const override;
    std::vector<TownPerson*> BarPersons() const override;
    // The tutorial's birth, in the focus town, charged and counted like any other.
    void GiveBirth(const TownPersonData& person) override;
    std::optional<engine::Vec3> SiteToScreen(const TownLot& lot) const override;
    void SetCloseInteractable(bool on) override;

private:
    TownWindow* Window() const;
    // The window's scene parts; nullptr without a window or without the part.
    TownTutorialManager* Tutorial() const;
    TownCameraManager* Camera() const;
    const engine::Prefab* LoadTownAsset(const std::string& key) const;
    Town* InstantiateTown(const engine::Prefab& prefab, int position);
    void InitializeTown(Town& town);
    void InitializePersons(const std::vector<TownPersonData>& handedBack);
    void LoadFirstTown();
    engine::Task<> CacheTowns(int initTown);
    void OnAllTownLoadCompleted();
    void StepTown(int direction);
    // The town camera at that position, or the window's track without one.
    void PutCameraAt(int position);
    engine::Task<> OnToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    void OnCurrencyChanged(const CurrencyChangedSignal& signal);
    void WireDragger(TownWindow& w);
    void WireCompleteView(TownWindow& w);
    OfferPopupService* Offers();
    static void StartFireworks(Town& town, bool on);
    Building* FocusBuilding() const;
    bool IsTownBirthReqFulfilled(const Town& town, int& missing, config::CostType& type) const;
    void ShowBirthChoiceView();
    engine::Task<> ShowChoiceWindow(std::vector<TownPersonData> choices);
    engine::Task<> ShowNotEnoughHammers(int missing);
    bool CanPurchaseAfterBirth(const CostItem& price) const;
    void DoPickBirthChoice(TownBirthChoiceItem& item, bool isSpecial);
    void HidePersonChoice();
    engine::Task<> ShowBuildingChoice(engine::Ref<TownLot> site, std::vector<engine::Ref<BuildingModel>> models);
    void InitiateBuildingOnLot(TownLot& site, BuildingModel& model);
    // Where a world point of the town shows, in the window's own units.
    std::optional<engine::Vec2> TownToWindow(engine::Vec3 world) const;
    void PlayClip(const char* id);
    std::vector<TownPersonData> BarData() const;

    Services services;
    std::shared_ptr<TownPersonFactory> personFactory;
    engine::Ref<TownWindow> window;
    std::vector<engine::Ref<TownPerson>> _persons;
    engine::Ref<TownLot> _focusLot;
    engine::Ref<Building> _focusBuilding;
    // One per position; nullptr where the asset failed or is not looked at yet.
    std::vector<const engine::Prefab*> _townTemplates;
    std::vector<engine::Ref<Town>> _towns;
    // Persons the first town hands back before the bar exists.
    std::vector<TownPersonData> pendingHandedBack;
    bool initialized = false;
    bool ready = false;
    bool choiceWired = false;
    bool personChoiceWired = false;
    // From the start of a completion to the end of its claim.
    bool completing = false;
    // The three candidates shown until one is picked.
    std::vector<TownPersonData> _birthChoices;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
