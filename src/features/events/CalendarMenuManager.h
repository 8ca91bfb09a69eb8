#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/CostItem.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class CanvasGroup;
class Registry;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

namespace config {
struct LiveGameEvent;
}

class Building;
class BuildingDescView;
class CalendarBar;
class CalendarClaimRewardView;
class CalendarTownCompleteView;
class CalendarTownPersonFactory;
class CurrencyView;
class OneShotAudioPlayer;
class SkinFrame;
class RecommendPlayPopup;
class SimpleGameItem;
class Town;
class TownBirthAnimator;
class TownBirthChoiceView;
class TownCameraManager;
class TownLot;
class TownPerson;
class TownPersonBarTab;
class TownPersonDragger;
class TownPersonReturner;
class TownPersonSlot;
struct CalendarEventProgressData;

// The calendar event's own town screen on the old home screen: the event's town, its births paid in event
// currency, its buildings built once their slots hold fitting persons and the balance reaches their cost,
// the gifts at the bar's milestones and the reward box of the finished town. Its progress lives in the
// calendar's saved progress, never in the regular town record.
class CalendarMenuManager : public engine::Component {
public:
    static constexpr int AnalyticTownNumber = 202402;
    // The screen's catalogue key, and the event whose own dressing the second one wears.
    static constexpr const char* kAssetKey = "town_menu";
    static constexpr const char* kShufflePlacement = "town_shuffle";
    static constexpr const char* kAdPersonPlacement = "pick_ad_town_person";

    engine::Ref<TownCameraManager> _cameraManager;
    engine::Ref<TownPersonDragger> _townPersonDragger;
    // The card that follows the finger while a bar person is dragged.
    engine::Ref<TownPerson> _buildDragPerson;
    engine::Ref<TownPersonReturner> _personReturner;
    // The town is the catalogue object prefix + event key + suffix.
    std::string _townKeyPrefix = "EventTown_";
    std::string _townKeySuffix;
    engine::Ref<engine::RectTransform> _townParent;
    std::optional<engine::Vec2> _townRestPosition;
    // The panel size the town was last fitted to.
    engine::Vec2 _townFittedTo{-1, -1};
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<engine::RectTransform>> _safeAreaRects;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<kinloom::CurrencyView> _eventCurrencyView;
    engine::Ref<CalendarBar> _bar;
    engine::Ref<engine::SceneObject> _personBarGO;
    engine::Ref<engine::RectTransform> _personBarContent;
    // The bar's filters; the first one shows everybody.
    std::vector<engine::Ref<TownPersonBarTab>> _personBarTabs;
    engine::Ref<BuildingDescView> _buildDescView;
    // Who lives in a built building.
    engine::Ref<BuildingDescView> _birthDescView;
    engine::Ref<engine::ui::Button> _addPersonButton;
    engine::Ref<engine::ui::Text> _addPersonCostText;
    engine::Ref<TownBirthChoiceView> _birthChoiceView;
    engine::Ref<TownBirthAnimator> _birthAnimator;
    engine::Ref<RecommendPlayPopup> _recommendPlayPopup;
    engine::Ref<engine::ui::Button> _tooltipButton;
    engine::Ref<CalendarClaimRewardView> _claimView;
    engine::Ref<engine::SceneObject> _completeRibbonGO;
    engine::Ref<CalendarTownCompleteView> _completeView;
    engine::Ref<OneShotAudioPlayer> _pickPersonOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _personCorrectOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _personWrongOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _balloonShowOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _buildOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _buildingTwitchOneShotPlayer;

    int _personReshuffleCost = 30;
    float _completePrepareDuration = 0.45f;
    float _completeReturnDuration = 0.45f;
    // The town lies on the screen's canvas rather than under a camera, so the camera's moves are its panel's:
    // for the completion the whole town a little farther, centred in the room the faded bars leave.
    float _completeTownScale = 0.92f;
    engine::Vec2 _completeTownShift{0, 35};

    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    engine::Callback<int> NotifCountChangedCallback;

    // Loads and places the event's town; a bad key or a failed load ends the task with a log and no town.
    engine::Task<> SpawnTown(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token);
    std::string TownKey(const std::string& eventKey) const { return _townKeyPrefix + eventKey + _townKeySuffix; }
    void SetEventVisuals(const config::LiveGameEvent& gameEvent);
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void SetMenuActive(bool active);
    bool IsMenuActive() const;
    // Shown: the first-visit step (tutorial once per occurrence), then the gift check. A screen without a
    // town asks to be closed.
    void HandleMenuActiveChanged(bool active);
    bool IsShownToPlayer() const { return _isShown; }
    Town* GetTown() const;
    const std::vector<engine::Ref<engine::RectTransform>>& SafeAreaRects() const { return _safeAreaRects; }
    int NotifCount() const { return _notifCount; }
    void SetNotifCount(int value);
    const std::string& EventKey() const { return _eventKey; }
    void DestroyMenu();

    // --- Rules ---
    static bool IsBuildingReqFulfilled(Building& building);
    static bool IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons);
    static bool IsTownBirthReqFulfilled(const Town* town);
    // The requirements no bar person can fill: sorted by gender + 100 × occupation, matched from the last.
    static std::vector<BuildingPersonReq> GetUnfulfilledReqs(std::vector<BuildingPersonReq> reqs,
                                                             const std::vector<TownPersonData>& persons);
    // The one reshuffle price for text, check, charge and analytics: the remote one when configured with a
    // currency the wallet holds, else the screen's coins.
    CostItem ReshufflePrice() const;

    // --- Births ---
    // The add-person button: the choice view when the balance covers the birth price, else the recommend-play
    // popup. Whether the choices were offered.
    bool OnAddPersonClicked();
    // The candidates shown: the kept ones, else three new ones for the open requirements.
    const std::vector<TownPersonData>& ShowBirthChoices();
    const std::optional<std::vector<TownPersonData>>& BirthChoices() const { return _birthChoices; }
    // Takes candidate `index` (an advertisement candidate after its advertisement); whether it was taken now.
    bool PickCandidate(int index, bool isAd = false);
    // Whether the candidates were replaced (too little opens the shop and keeps them).
    bool Reshuffle();
    const std::vector<TownPersonData>& Persons() const { return _persons; }
    // Makes `tab` the only active tab, which filters the bar.
    void SetOnlyActiveTab(TownPersonBarTab* tab);

    // --- Slots and building ---
    // A bar person dropped on a slot of a building: a fitting drop places it, takes it off the bar and saves;
    // a wrong drop, or a drop on a slot that already holds somebody, changes nothing.
    bool DropPerson(int personIndex, Building& building, int slot);
    // Puts a placed person back at the end of the bar and saves.
    bool ClearSlot(Building& building, int slot);
    // Builds with the first model when every slot fits and the balance reaches the cost; spends nothing.
    bool Build(Building& building);
    // The building balloon for a lot (a second tap on the same lot closes it).
    void OnSelectLot(TownLot* lot);
    TownLot* FocusLot() const { return _focusLot.Get(); }
    // The birth balloon of a built building (a second tap on the same building closes it).
    void OnSelectBuilding(Building* building);
    Building* FocusBuilding() const { return _focusBuilding.Get(); }

    // --- Gifts and completion ---
    engine::tween::Sequence CheckToAnimateClaimGift();
    engine::tween::Sequence AnimateTownComplete(Town& town);
    engine::tween::Sequence AnimateHideCompleteAndReturn();
    // The town's panel to its completion pose or back to where it rests.
    engine::tween::Sequence AnimateTownPose(bool complete, float duration);
    void OnGiftOpen(int index, const std::vector<SimpleGameItem>& items);
    static void UseSkins(const std::vector<SimpleGameItem>& items);
    void OnOpenRewardBox();
    // The running gift or completion animation.
    const engine::tween::Sequence& RunningSequence() const { return _sequence; }

    // The frame skin on every person the screen shows, and on the persons made later.
    void ApplySkin(const SkinFrame& frame);

    // The countdown: "-" once less than a second is left.
    static std::string CountdownText(int64_t secondsLeft);

    int CheckNotif() const;
    void SaveData();

    static void Register(engine::Registry& registry);

    CalendarMenuManager();
    ~CalendarMenuManager() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    CalendarEventProgressData* Progress() const;
    static void StartFireworks(Town& town, bool withSound);
    void RestoreTown();
    void FitTownToPanel();
    void RestorePersons();
    void RefreshLotNotifications();
    void CheckToUpdateHasNotif();
    void RefreshUIActiveStates();
    void RefreshAddPersonButton();
    void RefreshBuildButton();
    void RebuildPersonBar();
    TownPerson* AddBarCard(const TownPersonData& person);
    TownPerson* GiveBirth(const TownPersonData& data);
    void TakeCandidate(int index, const TownPersonData& data, bool isAd);
    void RemoveBarPerson(const TownPersonData& data);
    void OnEventCurrencyChanged(int value);
    void ApplyUsedSkin();
    void ClearBarFilter();
    void FilterBar();
    TownPersonBarTab* ActiveTab() const;
    void OnLanguageChanged();
    void SetTimerText();
    void WireViews();
    void WireHands();
    void HideBalloons();
    engine::Vec2 BalloonAnchor(BuildingDescView& balloon, const TownLot& lot) const;
    static void Play(const engine::Ref<OneShotAudioPlayer>& player);
    static void Haptic(bool medium);
    void OnDragStart(TownPerson& person, engine::Vec2 at);
    void OnDrag(engine::Vec2 at);
    void OnEnterSlot(TownPersonSlot& slot);
    void OnExitSlot();
    void OnEndDrag(TownPerson& person, TownPersonSlot* slot);
    // Takes back the dragged card's stand-in from the slot it hovers; the slot index it held, or -1.
    int ClearTentativeSlot();
    int BarIndexOf(const TownPerson& person) const;
    std::string TownIdOrEmpty() const;
    engine::Sprite EventCurrencyIcon() const;

    engine::Ref<Town> _town;
    std::shared_ptr<CalendarTownPersonFactory> _personFactory;
    std::vector<TownPersonData> _persons;
    std::optional<std::vector<TownPersonData>> _birthChoices;
    engine::Ref<TownLot> _focusLot;
    engine::Ref<Building> _focusBuilding;
    // The slot that shows the dragged card for now, and its building.
    engine::Ref<Building> _tentativeBuilding;
    int _tentativeSlot = -1;
    engine::tween::Sequence _sequence;
    std::shared_ptr<config::LiveGameEvent> _gameEvent;
    std::string _eventKey;
    int _notifCount = 0;
    int _lastSecond = -1;
    bool _isInitialized = false;
    bool _isShown = false;
    bool _hasSkin = false;
};

}  // namespace kinloom
