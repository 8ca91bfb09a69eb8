#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/town/CostItem.h"
#include "features/town/TownTutorialHost.h"

namespace engine {
class CanvasGroup;
struct Prefab;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class AddPersonButton;
class Building;
class BuildingChoiceItem;
class BuildingChoiceView;
class BuildingDescView;
class BuildingModel;
class CurrencyView;
class EventItem;
class EventManager;
class OneShotAudioPlayer;
class RecommendPlayPopup;
class TownBirthAnimator;
class TownCompleteView;
class TownBirthChoiceItem;
class TownBirthChoiceView;
class TownPersonDragger;
class TownPersonReturner;
class TownPersonSlot;
class SimpleGameItem;
class SpawnExplodeSpawner;
class Town;
class TownBackground;
class TownCameraManager;
class TownDetailView;
class TownLockBar;
class TownLot;
class TownPerson;
class TownPersonBar;
class TownPersonFactory;
class TownTutorialManager;

// The old town controller of the home screen. The latest town loads first, alone, and the controller reports
// initialised when that load ends, whether it worked or not, so the home tab never waits for a town that
// cannot come. The other towns follow; one that fails keeps its place empty, and the controller is ready to
// open once every load has ended. Only the focused town is active.
class TownManager : public engine::Component, public TownTutorialHost {
public:
    static constexpr const char* kHasSentTutorialStartKey = "PrefKey_HasSentTutorialStart";
    static constexpr const char* kLockLevelText = "Finish {0} levels to unlock";
    static constexpr const char* kLockTownText = "Complete previous town to unlock";
    static constexpr const char* kPremiumShopPlacement = "premium_building";
    static constexpr const char* kPremiumAdPlacement = "pick_ad_building";
    static constexpr float kCompletePause = 0.75f;
    static constexpr float kPanelFadeInDuration = 0.2f;
    static constexpr const char* kAddPersonShopPlacement = "add_person";
    static constexpr const char* kPersonSelectShopPlacement = "person_select";
    static constexpr const char* kShuffleShopPlacement = "town_shuffle";
    static constexpr const char* kPickPersonAdPlacement = "pick_ad_town_person";

    engine::Ref<TownCameraManager> _cameraManager;
    float _camFocusDuration = 0.5f;
    // Asset keys of the towns in town order, the placeholder last.
    std::vector<std::string> _town2AssetReferences;
    engine::Ref<engine::Transform> _townParentTransform;
    // Slid instead of the camera when the towns are laid out on the interface; nullptr to leave it.
    engine::Ref<engine::Transform> _townTrack;
    float _perTownDistance = 60;
    engine::Ref<TownTutorialManager> _tutorialManager;
    engine::Ref<engine::CanvasGroup> _townCanvasGroup;
    // How far down from the top of the screen the ribbon over it reaches; balloons open below it.
    float _balloonTopInset = 0;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<TownBackground> _backgroundReal;
    engine::Ref<TownBackground> _backgroundTransition;
    // The focused town's panel: its name, its built count and its backdrop.
    engine::Ref<engine::ui::Text> _townNameText;
    engine::Ref<engine::ui::Text> _townProgressText;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<TownDetailView> _townDetailView;
    engine::Ref<engine::ui::Button> _prevTownButton;
    engine::Ref<engine::ui::Button> _nextTownButton;
    engine::Ref<TownLockBar> _lockBar;
    engine::Ref<TownPersonBar> _personBar;
    engine::Ref<BuildingDescView> _buildDescView;
    engine::Ref<BuildingDescView> _birthDescView;
    engine::Ref<AddPersonButton> _addPersonButton;
    engine::Ref<BuildingChoiceView> _buildingChoiceView;
    engine::Ref<SpawnExplodeSpawner> _hardCurrencyExploder;
    float _currencySpawnInterval = 0.05f;
    float _maxCurrencySpawnDuration = 1.5f;
    engine::Ref<OneShotAudioPlayer> _balloonShowOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _buildOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _buildExclusiveOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _coinSpawnOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _coinCollectOneShotPlayer;
    engine::Ref<EventManager> eventManager;
    // The person flow: the birth choice, the not-enough-hammers popup, the drag copy and its helpers.
    engine::Ref<TownBirthChoiceView> _birthChoiceView;
    engine::Ref<RecommendPlayPopup> _notEnoughHammerPopup;
    engine::Ref<TownBirthAnimator> _birthAnimator;
    engine::Ref<TownPersonReturner> _personReturner;
    engine::Ref<TownPersonDragger> _townPersonDragger;
    engine::Ref<TownPerson> _buildDragPerson;
    engine::Ref<OneShotAudioPlayer> _pickOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _correctOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _wrongOneShotPlayer;
    // Coins a reshuffle costs when the remote configuration names no price.
    int _personReshuffleCost = 30;
    // The completion: the screen's controls fade while the finished town is celebrated, then its reward box.
    engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::CanvasGroup> _closeCanvasGroup;
    engine::Ref<TownCompleteView> _completeView;
    engine::Ref<OneShotAudioPlayer> _buildingTwitchOneShotPlayer;
    float _completePrepareDuration = 0.45f;
    float _completeReturnDuration = 0.45f;
    static constexpr float kCompleteShowPause = 0.7f;
    static constexpr float kClaimOpenPause = 0.8f;
    static constexpr float kClaimMovePause = 0.8f;
    static constexpr const char* kTownCompletePlacement = "TownComplete";

    TownManager();
    ~TownManager() override;

    TownCameraManager* CameraManager() const { return _cameraManager.Get(); }

    virtual void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    virtual bool IsReady() const { return _isReady; }
    virtual bool CanClose() const;
    virtual bool IsTutorialCanRun() const;

    int NotifCount() const { return _notifCount; }
    // Stores the count and always tells the listeners.
    void SetNotifCount(int value);
    Town* FocusTown() const { return _focusTown.Get(); }
    // 1 while the focused town shows its birth button and its next birth is affordable, else 0; tells the
    // listeners only on a change.
    void CheckToUpdateHasNotif();
    void UpdateUIByTown();
    void UpdateTownLotNotif(Town& town);

    // Positions: a town's place in the asset list; an entry is empty until its town is made.
    const std::vector<engine::Ref<Town>>& Towns() const { return _towns; }
    int GetTownIndex(const Town* town) const;
    Town* GetLatestTown() const;
    Town* GetPrevTown(const Town* town) const;
    Town* GetNextTown(const Town* town) const;
    bool IsTownUnlocked(const Town& town) const;
    // Unlocked, not the placeholder, neither complete nor claimed: the town has a birth to offer.
    bool ShowsBirthButton(const Town& town) const;
    void PrepareNeighborTowns(Town& town, int distance);
    bool IsSwitchingTowns() const { return switchingTowns; }

    void HandleMenuActivated();
    void HandleMenuDeactivated();
    bool IsMenuActive() const { return _isMenuActive; }
    void OnPrevTownButtonClicked() { StepTown(-1); }
    void OnNextTownButtonClicked() { StepTown(1); }
    engine::tween::Sequence AnimateHideUIThenGoToTown(Town& toTown);
    engine::tween::Sequence AnimateToTown(Town& town, bool isAnimateComplete);
    void FocusToTown(Town& town, bool isAnimateComplete);
    void HideAllBuildingLotView(bool isForceClose);

    // Taps routed here while the town screen is open.
    virtual void HandleSelectTown(Town*);
    virtual void HandleSelectTownLot(TownLot* lot);
    virtual void HandleSelectBuilding(Building* building);
    TownLot* FocusLot() const { return _focusLot.Get(); }

    void OnBuildDescViewAction();
    void ShowBuildingChoiceView(TownLot& lot);
    void ShowPremiumBuildingChoiceView(TownLot& lot);
    void OnBuildingChoicePicked(BuildingChoiceItem& item);
    void InitiateBuildingOnLot(TownLot& lot, const BuildingModel& model);
    void BuildBuildingOnLot(TownLot& lot, const std::string& modelName);
    engine::tween::Sequence AnimateBuildHCReward(TownLot& lot, int hcReward, int fromHC, int toHC);
    // The premium price: the remote value, else an advertisement at price 0.
    static CostItem PremiumCost();

    const std::vector<engine::Ref<TownPerson>>& Persons() const { return _persons; }

    // Completion and the claim.
    int CompleteReward(const Town& town) const;
    void OnCompleteViewRequestOpen(Town* town);
    void ShowTownCompletePlacement();
    // From the completion's start to the claim's end only the reward box answers.
    bool IsCompleting() const { return _isCompleting; }

    // Births and placement.
    void OnAddPersonButtonClicked();
    // `type` is set to the kind of the price at the town's birth count.
    bool IsTownBirthReqFulfilled(const Town* town, config::CostType& type) const;
    void ShowBirthChoiceView();
    const std::vector<TownPersonData>& BirthChoices() const { return _birthChoices; }
    void OnBirthChoicePicked(TownBirthChoiceItem& item);
    bool CanPurchaseAfterBirth(const CostItem& item) const;
    void DoPickBirthChoice(TownBirthChoiceItem& item);
    TownPerson* GiveBirth(Town& town, const TownPersonData& personData);
    void OnBirthChoiceReshuffle();
    void Reshuffle();
    CostItem ReshuffleCost() const;
    void OnBuildDescViewClearSlotClicked(int slotIndex);
    void RemovePerson(const TownPersonData& personData);
    // The dragger's steps, public for the tests that drive them without a pointer.
    bool CanSelectPerson(TownPerson& person) const;
    void OnDragStart(TownPerson& person, engine::Vec2 at);
    void OnDrag(engine::Vec2 at);
    void OnEnterSlot(TownPersonSlot& slot);
    void OnExitSlot(TownPersonSlot& slot);
    void OnEndDrag(TownPerson& person, TownPersonSlot* slot);
    void OnDragIdle();
    void SaveData();
    // Every town complete and claimed; nothing calls it, it reaches the last town.
    void UnlockAllTowns();

    // The egg hunt's side of the towns.
    void TrySpawnItemInTown(EventItem* item);
    void SpawnItemInTown(Town& town, EventItem& item);
    void TrySpawnInTown(int townIndex);
    void OnSelectEventItem(EventItem* item);
    // The egg's burst plays before it goes back to the pool; a second tap meanwhile is ignored.
    engine::Task<> ClaimEgg(engine::Ref<EventItem> item);
    void FreeEggPoint(int townIndex, int position);

    // The tutorial's questions.
    Town* GetTown(const std::string& townId) const override;
    std::string LatestTownId() const override;
    bool IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const override;
    bool IsBuildingReqFulfilled(Building& building) const override;
    std::vector<TownPerson*> BarPersons() const override;
    // The tutorial's birth, in the focused town.
    void GiveBirth(const TownPersonData& person) override;
    std::optional<engine::Vec3> SiteToScreen(const TownLot& lot) const override;

    engine::Callback<> InitializedCallback;
    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    engine::Callback<int> NotifCountChangedCallback;

protected:
    void ReportInitialized();
    // The claimable town's completion; the claim flow builds on it.
    virtual engine::tween::Sequence AnimateCompleteTown(Town& town);
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Prefab> LoadTownAsset(const std::string& key);
    Town* InstantiateTown(const engine::Prefab& prefab, int position);
    void InitializeTown(Town& town);
    void InitializePersons(const std::vector<TownPersonData>& handedBack);
    void LoadLatestTown(int position);
    engine::Task<> LoadOtherTowns(int latest);
    void OnAllTownLoadCompleted();
    void StepTown(int direction);
    void PutCameraAt(int position);
    engine::tween::Tween MoveCameraTo(int position, float duration);
    void OnHammersChanged();
    void SetSwitchingTowns(bool on);
    void ShowBackground(const Town& town);
    engine::Vec2 BalloonAnchor(const engine::Transform& at, const BuildingDescView& balloon) const;
    void KeepBalloonUnderRibbon(BuildingDescView& balloon) const;
    void PayAndBuild(TownLot& lot, const BuildingModel& model);
    void ShowChoice(BuildingChoiceView& choice, TownLot& lot, const std::vector<BuildingModel*>& models);
    void Haptic(bool medium) const;
    void InitializePersonFlow();
    void SetCompleting(bool on);
    void AddBarPerson(TownPerson& person);
    std::vector<TownPersonData> BarData() const;
    int Hammers() const;
    int Coins() const;
    int TownNumber(const Town& town) const { return GetTownIndex(&town) + 1; }

    bool _isInitialized = false;
    bool _isReady = false;
    bool _isMenuActive = false;
    bool switchingTowns = false;
    int _notifCount = 0;
    std::unique_ptr<TownPersonFactory> _personFactory;
    engine::Ref<Town> _focusTown;
    engine::Ref<TownLot> _focusLot;
    engine::Ref<Building> _focusBuilding;
    std::vector<engine::Ref<Town>> _towns;
    std::vector<int> _claimingEggs;
    // One per position; nullptr where the asset failed or has not loaded yet.
    std::vector<std::shared_ptr<engine::Prefab>> _townTemplates;
    std::vector<engine::Ref<TownPerson>> _persons;
    std::vector<TownPersonData> pendingHandedBack;
    // The three candidates on offer, kept until a pick or a reshuffle; never saved.
    std::vector<TownPersonData> _birthChoices;
    // The slot the dragged person is tried on, -1 when none.
    int _dragSlot = -1;
    bool _isCompleting = false;
    engine::tween::Sequence completeSequence;
    engine::tween::Sequence moveSequence;
};

}  // namespace kinloom
