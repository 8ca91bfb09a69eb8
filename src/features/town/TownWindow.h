#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine {
class CanvasGroup;
class MessageBus;
class RectTransform;
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class AddPersonButton;
class AudioManager;
class HapticService;
class BuildingDescView;
class LocalizerService;
struct SimpleFrameSkin;
class Town;
class TownBackground;
class TownCameraManager;
class TownHolder;
class TownInfoArea;
class TownLockBar;
class TownPerson;
class TownPersonBar;
class TownPersonDragger;
class TownPersonReturner;
class TownPersonReturnerNew;
class TownPersonSlot;
class TownBirthAnimatorNew;
class TownCompleteViewNew;
class WorldToViewportTransformer;
class Building;
class BuildingModel;
struct BuildingPersonReq;
class TownLot;
struct TownPersonData;
class TownSectionHandler;
class TownTutorialManager;

// The lobby's town section: the focused town's panel (title, progress, lock bar, arrows, add-person button,
// completion ribbon, person bar), the two balloons and the backdrop. The section's controller holds the logic;
// the window forwards the buttons to it and shows what it is told.
class TownWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* kLockLevelText = "Finish {0} levels to unlock";
    static constexpr const char* kLockTownText = "Complete previous town to unlock";

    // Scene parts the controller drives.
    engine::Ref<TownHolder> townHolder;
    engine::Ref<TownCameraManager> _cameraManager;
    engine::Ref<TownTutorialManager> _tutorialManager;
    engine::Ref<TownPersonDragger> _townPersonDragger;
    engine::Ref<TownPersonReturnerNew> _personReturner;
    engine::Ref<TownBirthAnimatorNew> _birthAnimator;
    // Without a town camera, the towns' parent slides instead.
    engine::Ref<engine::Transform> _townTrack;
    // The rect showing the town camera's picture, and the town's world seen through it.
    engine::Ref<engine::RectTransform> _townPicture;
    engine::Ref<WorldToViewportTransformer> _townViewporter;
    // The world canvas the towns stand in; it goes with the window.
    engine::Ref<engine::SceneObject> _townWorld;
    // Where temporary cards fly: births and persons leaving a building.
    engine::Ref<engine::Transform> _flightParent;

    engine::Ref<TownInfoArea> townInfo;
    engine::Ref<engine::CanvasGroup> _closeCanvasGroup;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<TownBackground> _backgroundReal;
    engine::Ref<TownBackground> _backgroundTransition;
    engine::Ref<engine::ui::Button> _prevTownButton;
    engine::Ref<engine::ui::Button> _nextTownButton;
    engine::Ref<TownLockBar> _lockBar;
    engine::Ref<TownPersonBar> _personBar;
    engine::Ref<BuildingDescView> _buildDescView;
    engine::Ref<BuildingDescView> _birthDescView;
    engine::Ref<AddPersonButton> _addPersonButton;
    // The copy of the held person that follows the pointer.
    engine::Ref<TownPerson> _buildDragPerson;
    engine::Ref<engine::SceneObject> completeRibbon;
    // The celebration of a finished town, over everything else of the window.
    engine::Ref<TownCompleteViewNew> _townCompleteView;

    // The town camera sees the towns in a world of their own, far from the lobby's camera.
    static constexpr float kTownWorldY = -10000;
    // A town asset is laid out in canvas units; in the town's world it stands this much smaller, so towns
    // 100 units apart never overlap in the camera's view.
    static constexpr float kTownScale = 0.1f;

    // The window inside the lobby's town section, with the town camera drawing into the window's picture.
    static TownWindow& Build(engine::SceneObject& section);

    // Injected; tests set them directly.
    AudioManager* audioManager = nullptr;
    HapticService* hapticService = nullptr;

    void Inject(engine::di::Resolver& resolver) override;
    // Tests and scenes without a scope.
    void SetController(TownSectionHandler* controller) { townSectionHandler = controller; }
    void SetLocalizer(LocalizerService* value) { localizer = value; }

    void UpdateUIByTown(Town& town, Town* prevTown, Town* nextTown, bool isUnlocked, int completeCountReq);
    // The town at x along the track in view, now or over `duration`.
    void ShowTownAt(float x);
    engine::tween::Tween MoveTrackTo(float x, float duration);
    void SetTownInfoProgress(int count, int maxCount);
    void SetSwitchingTown(bool state);
    bool IsSwitchingTown() const { return switchingTowns; }
    void CloseInteractable(bool state);
    void HideAllBuildingLotView(bool isForceClose);
    void HandleSelectTown(Town& town);
    void ShowBuildDesc(engine::Vec2 position, const std::vector<BuildingPersonReq>& reqs, const std::vector<TownPersonData>& persons,
                       int buildCost, bool isBuildable);
    void ShowBirthDesc(engine::Vec2 position, const std::vector<TownPersonData>& persons);
    // Builds through the controller, with the build's sound and pulse, and closes the model choice.
    void InitiateBuildingOnLot(TownLot& site, BuildingModel& model);
    bool IsBuildShow() const;
    bool IsBirthShow() const;
    void HideBuildDesc();
    void HideBirthDesc();
    void AddPerson(TownPerson& person);

    // A bar person dragged onto the build balloon's slots of `building`.
    void OnTownPersonDraggerStartDrag(TownPerson& person, engine::Vec2 position);
    void OnTownPersonDraggerDrag(engine::Vec2 position);
    void OnTownPersonDraggerEnterSlot(TownPersonSlot& slot, Building* building);
    void OnTownPersonDraggerExitSlot(TownPersonSlot& slot, Building* building);
    void OnTownPersonDraggerEndDrag(TownPerson& person, TownPersonSlot& slot, Building* building, TownPersonReturner* returner);
    void OnTownPersonDraggerIdle();
    void SetBackground(const engine::Sprite& background, const engine::Sprite& ray);
    void SetNextTownBg(const engine::Sprite& background, const engine::Sprite& ray);
    void FadeNextBg(engine::tween::Sequence& sequence);
    void ApplySkin(const SimpleFrameSkin& frame);
    void PrepareTownComplete();
    // Shows the completion view with the town's rewards; an empty sequence without the view.
    engine::tween::Sequence StartCompleteAnim(std::vector<SimpleGameItem> rewards, Town& town);
    // The claim taken: the view goes and the close button is back.
    void EndCompleteView();
    bool CanClose() const;
    void Localize();

    // The lock bar's text as it stands after the last panel update.
    const std::string& LockText() const { return lockText; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    TownSectionHandler* townSectionHandler = nullptr;
    LocalizerService* localizer = nullptr;
    engine::MessageBus* onLanguageChanged = nullptr;
    std::string lockText;
    bool switchingTowns = false;
    engine::tween::Tween trackTween;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
