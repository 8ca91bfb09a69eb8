/*
 * Assembles the town screen in code and hands the pieces to the town manager by filling its
 * fields. Build creates the backdrops, the towns' track, the hud, the balloons and the popups;
 * BuildTutorial adds the guidance on top, and WireCoins puts the coin layer and the completion
 * view on the canvas. Build has to run before BuildTutorial, which reads the tutorial manager and
 * the balloon from those fields. Siblings created later draw over earlier ones unless their index
 * is changed, so moving a block also changes what covers what.
 */
#include "features/town/OldTownScreen.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "features/town/AddPersonButton.h"
#include "features/town/BuildingDescView.h"
#include "features/town/CostTypeButton.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonReturner.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/CurrencyView.h"
#include "features/town/TownBackground.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownManager.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownBuildTutorialStep.h"
#include "features/town/TownPersonTutorialStep.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"

namespace kinloom {

namespace {
using engine::Color;
using engine::Sprite;
namespace ui = engine::ui;

const Color kGold = Color::FromBytes(246, 190, 80);
const Color kGreen = Color::FromBytes(76, 175, 80);
// The height of the ribbon the home screen puts over the town screen.
constexpr float kRibbonHeight = 120;

TownBackground& Backdrop(ui::ViewBuilder& b, const char* name) {
    b.Panel(name).Stretch().Group();
    auto& backdrop = b.Last().AddComponent<TownBackground>();
    // The group was added by Group() on the panel; it is fetched while Last() still means that
    // panel, before the images are added.
    backdrop._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    // The picture may be distorted, so that it fills a screen of any shape without bare edges.
    b.Image("Background", Color::FromBytes(214, 236, 214)).Stretch().RaycastTarget(false).With<ui::Image>([](ui::Image& i) {
        i.SetPreserveAspect(false);
    });
    b.Bind(backdrop._backgroundImage);
    b.Image("Ray", Color{1, 1, 1, 0.35f}).Stretch({0, 0, 0, 500}).RaycastTarget(false).Bind(backdrop._rayImage);
    b.End();
    return backdrop;
}
}  // namespace

void OldTownScreen::Build(engine::SceneObject& screen, engine::SceneObject& towns, TownManager& town) {
    // Under the towns: the backdrops draw first, and let taps through to the picture behind them.
    {
        ui::ViewBuilder b(screen);
        town._backgroundTransition = &Backdrop(b, "BackgroundTransition");
        town._backgroundReal = &Backdrop(b, "BackgroundReal");
    }
    // Both go to index 1, so the order of the names matters: BackgroundTransition, moved second,
    // pushes BackgroundReal up to 2 and lies beneath it. The child at index 0 stays under both.
    for (const char* name : {"BackgroundReal", "BackgroundTransition"})
        if (engine::SceneObject* o = screen.FindChild(name)) o->GetTransform().SetSiblingIndex(1);
    // The towns stand side by side on the track, which slides to keep the focused one in view.
    {
        ui::ViewBuilder b(towns);
        // The screen has no town camera: the camera's poses move and scale this view of the towns instead.
        b.Panel("Pose").Stretch();
        // Pose and Track are nested so that two movements can combine: the camera moves and scales
        // the outer one while the inner one slides between towns. On a single transform they would
        // overwrite each other.
        engine::Transform& view = b.Last().GetTransform();
        b.Panel("Track").Stretch();
        // The same transform serves twice, as the parent of the towns and as the thing that
        // slides, so the towns travel with it.
        town._townParentTransform = &b.Last().GetTransform();
        town._townTrack = &b.Last().GetTransform();
        b.End();
        b.End();
        if (TownCameraManager* camera = town._cameraManager.Get()) {
            camera->_townView = &view;
            // Home: the whole town; open: a little nearer; completion: farther, with room for the fireworks.
            const struct {
                // Each row pairs an object name and a distance with the camera field that receives
                // the pose, so a further pose takes one more row.
                const char* name;
                float distance;
                engine::Ref<engine::Transform> TownCameraManager::*pose;
            } poses[] = {{"HomePose", 1, &TownCameraManager::_homeDispRefTransform},
                         {"ActivePose", 0.96f, &TownCameraManager::_activeDispRefTransform},
                         {"CompletePose", 1.1f, &TownCameraManager::_completeDispRefTransform}};
            for (const auto& p : poses) {
                // The poses are only reference transforms under the camera's object and draw
                // nothing. Their scale carries the distance: 0.96 is nearer than home's 1, and 1.1
                // is farther.
                auto& pose = engine::SceneObject::Create(p.name, &camera->GetSceneObject());
                pose.GetTransform().SetLocalScale(p.distance);
                (*camera).*p.pose = &pose.GetTransform();
            }
        }
    }
    ui::ViewBuilder b(screen);
    TownDetailView& detail = TownDetailView::BuildInto(screen);
    // Under the town, clear of the balloons that open over its sites.
    engine::RectTransform& panel = *detail.GetSceneObject().GetRectTransform();
    // Anchor and pivot both sit at the bottom centre, so 166 is the gap between the screen's lower
    // edge and the panel's, whatever the panel's height.
    panel.SetAnchors({0.5f, 0}, {0.5f, 0});
    panel.SetPivot({0.5f, 0});
    panel.SetAnchoredPosition({0, 166});
    town._townDetailView = &detail;
    town._townCanvasGroup = &detail.GetSceneObject().AddComponent<engine::CanvasGroup>();
    town._balloonTopInset = kRibbonHeight;

    // The controls the completion fades out; the balloons and choices stay outside it.
    b.Panel("Hud").Stretch().Group();
    // Taken right after the panel is made, since Last() moves on with the next view.
    town._mainCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Panel("LockBar").Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({560, 110}).Active(false);
    auto& lock = b.Last().AddComponent<TownLockBar>();
    b.Image("Plate", Sprite::Shape("shape/rounded?r=40"), Color{0.1f, 0.08f, 0.12f, 0.8f}).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Text", "", 32).Stretch({80, 20, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(lock._descText);
    b.Image("Lock", Sprite::Emoji("\U0001F512")).Anchor({0, 0.5f}).Pos({50, 0}).Size({60, 60}).RaycastTarget(false);
    b.End();
    town._lockBar = &lock;

    // Both arrows start inactive, as does the lock bar, and stay unseen until something switches
    // them on.
    b.Button("PrevTown", "\u25C0").Anchor({0, 0.5f}).Pos({60, -120}).Size({90, 90}).Color(kGold).Active(false).Bind(town._prevTownButton);
    b.Button("NextTown", "\u25B6").Anchor({1, 0.5f}).Pos({-60, -120}).Size({90, 90}).Color(kGold).Active(false).Bind(town._nextTownButton);
    town._personBar = &TownPersonBar::Build(b, 150, 220);  // clear of the add-person button
    b.Panel("AddPerson").Anchor({1, 0}).Pos({-115, 75}).Size({200, 100});
    auto& add = b.Last().AddComponent<AddPersonButton>();
    add.costTypeButton = &CostTypeButton::BuildInto(b.Last(), "Price", {200, 100}, kGreen);
    b.End();
    town._addPersonButton = &add;
    // Views added after this no longer belong to the Hud and do not fade with its group.
    b.End();  // Hud

    // Building and birth each get a balloon of their own, so setting up one leaves the other's
    // slots untouched.
    town._buildDescView = &BuildingDescView::BuildInto(screen);
    town._birthDescView = &BuildingDescView::BuildInto(screen);
    // Over the balloons, so the dragged card is seen above the slots.
    TownPerson* copy = engine::Instantiate<TownPerson>(TownPerson::Template(), &screen);
    copy->GetSceneObject().SetName("DragPerson");
    // The manager and the returner below hold this same card; there is no second copy to keep in
    // step.
    town._buildDragPerson = copy;
    town._townPersonDragger = &screen.AddComponent<TownPersonDragger>();
    // Shared ownership, because the returner and the birth animator both keep this one factory and
    // neither outranks the other.
    auto factory = std::make_shared<TownPersonFactory>(engine::Engine::Current().GetRandom());
    auto& returner = screen.AddComponent<TownPersonReturner>();
    returner._dragPerson = copy;
    returner._tempParent = &screen.GetTransform();
    // Relies on the person bar made with the Hud above; moved ahead of that, this would copy an
    // unset reference.
    returner._personBar = town._personBar;
    returner._personFactory = factory;
    town._personReturner = &returner;
    auto& birth = screen.AddComponent<TownBirthAnimator>();
    birth._parentTransform = &screen.GetTransform();
    birth._personBar = town._personBar;
    birth._personFactory = factory;
    town._birthAnimator = &birth;
    town._pickOneShotPlayer = &OneShotAudioPlayer::Create(screen, "PickSound", "pop");
    town._correctOneShotPlayer = &OneShotAudioPlayer::Create(screen, "CorrectSound", "chime");
    town._wrongOneShotPlayer = &OneShotAudioPlayer::Create(screen, "WrongSound", "buzz");
    town._buildingChoiceView = &BuildingChoiceView::BuildInto(screen);
    town._birthChoiceView = &TownBirthChoiceView::BuildInto(screen);
    town._notEnoughHammerPopup = &RecommendPlayPopup::Build(screen);
    // Under the screen's ribbon, so the popup's top is not drawn over.
    engine::RectTransform& popupArea = *town._notEnoughHammerPopup->GetSceneObject().GetRectTransform();
    // For an area stretched over the screen, the height shrinks by 120 and the centre drops by 60,
    // so the top edge comes down 120 and the bottom edge stays. Both lines have to change
    // together.
    popupArea.SetSizeDelta({0, -kRibbonHeight});
    popupArea.SetAnchoredPosition({0, -kRibbonHeight / 2});
    town._buildingTwitchOneShotPlayer = &OneShotAudioPlayer::Create(screen, "TwitchSound", "pop");
    // Has no steps yet; BuildTutorial fills them in.
    town._tutorialManager = &screen.AddComponent<TownTutorialManager>();
}

namespace {
FingerCursor& Finger(ui::ViewBuilder& b, const char* name) {
    // Takes no raycasts: the finger lies over the very control it points at and would otherwise
    // catch the tap.
    b.Image(name, Sprite::Emoji("\U0001F446")).Anchor({0.5f, 0.5f}).Size({96, 96}).RaycastTarget(false);
    auto& finger = b.Last().AddComponent<FingerCursor>();
    finger._rectTransform = b.Last().GetRectTransform();
    finger._image = b.Last().GetComponent<ui::Image>();
    // Starts fully transparent while its object stays active.
    finger.ImmediateFade(0);
    return finger;
}
}  // namespace

void OldTownScreen::BuildTutorial(engine::SceneObject& screen, TownManager& town) {
    TownTutorialManager* manager = town._tutorialManager.Get();
    // Without a manager there is nobody to run the steps, so none of their views are built.
    if (!manager) return;
    ui::ViewBuilder b(screen);
    b.Panel("TutorialIris").Stretch().Group(0, false, false);
    auto& iris = b.Last().AddComponent<IrisMasker>();
    b.Bind(iris._canvasGroup);
    // The veil and the rings let raycasts through, so the controls beneath them can still be
    // tapped.
    b.Image("Veil", Color{0.05f, 0.04f, 0.1f, 0.55f}).Stretch().RaycastTarget(false);
    // Filled in the order of the names below, and read by index further down: 0 add-person, 1
    // site, 2 build button, 3 close button. A reordered name would hand a step the wrong ring.
    std::vector<engine::SceneObject*> masks;
    for (const char* name : {"AddPersonMask", "SiteMask", "BuildButtonMask", "CloseMask"}) {
        b.Image(name, Sprite::Shape("shape/ring?w=8"), Color::FromBytes(255, 236, 140)).Anchor({0.5f, 0.5f}).Size({190, 190}).RaycastTarget(false);
        masks.push_back(&b.Last());
        iris._maskGOs.push_back(&b.Last());
    }
    b.End();
    // The birth's hole stays over the add-person button, where the hud puts it.
    engine::RectTransform& hole = *masks[0]->GetRectTransform();
    hole.SetAnchors({1, 0}, {1, 0});
    // Repeats the anchor and offset of the AddPerson panel in Build; a move there needs the same
    // change here.
    hole.SetAnchoredPosition({-115, 75});
    // 40 units wider and taller than the 200 by 100 add-person panel, so the ring leaves a margin
    // around it.
    hole.SetSizeDelta({240, 140});
    b.Panel("TutorialBanner", Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 248, 225)).Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({620, 100}).Group(0, false, false);
    // Held locally for the moment, because the step that takes the banner is created only further
    // down.
    engine::Ref<engine::CanvasGroup> banner;
    b.Bind(banner);
    b.Text("Text", "Drag a person into the slot", 34).Stretch().Color(Color::FromBytes(0x3B, 0x33, 0x52)).RaycastTarget(false);
    b.End();
    FingerCursor& birthFinger = Finger(b, "BirthFinger");
    engine::RectTransform& at = *birthFinger.GetSceneObject().GetRectTransform();
    at.SetAnchors({1, 0}, {1, 0});
    // 20 units to the right of the add-person panel's offset and 20 below it, so the
    // upward-pointing finger does not cover the middle of the button.
    at.SetAnchoredPosition({-95, 55});
    FingerCursor& pressFinger = Finger(b, "PressFinger");
    FingerCursor& dragFinger = Finger(b, "DragFinger");

    auto& person = screen.AddComponent<TownPersonTutorialStep>();
    // A factory of the tutorial's own, separate from the one the returner and the birth animator
    // share, though both use the engine's random source.
    person._personFactory = std::make_shared<TownPersonFactory>(engine::Engine::Current().GetRandom());
    person._fingerCursor = &birthFinger;
    person._irisMasker = &iris;
    person._addPersonMaskGO = masks[0];
    auto& build = screen.AddComponent<TownBuildTutorialStep>();
    build._buildingDescView = town._buildDescView;
    // The close button is optional; without one the step's reference is left unset, while its ring
    // is still handed over.
    if (auto* close = town._closeButton.Get()) build._closeButton = &close->GetTransform();
    build._pressFinger = &pressFinger;
    build._dragFinger = &dragFinger;
    build._hintBanner = banner;
    build._irisMasker = &iris;
    build._siteMaskGO = masks[1];
    build._buildButtonMaskGO = masks[2];
    build._closeButtonMaskGO = masks[3];
    // Replaces the manager's whole list, with the person step ahead of the building step.
    manager->_steps = {&person, &build};
}

void OldTownScreen::WireCoins(engine::SceneObject& canvas, TownManager& town, CurrencyView* counter) {
    auto& flying = engine::SceneObject::CreateUI("TownCoins", &canvas);
    // Anchored to the canvas corners with no size difference, the layer covers the canvas at
    // whatever size it has.
    flying.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    flying.GetRectTransform()->SetSizeDelta({0, 0});
    auto& spawner = flying.AddComponent<SpawnExplodeSpawner>();
    spawner._spawnEffectTemplate = SpawnEffect::IconTemplate("TownFlyCoin", "\U0001FA99", 56);
    spawner._parentTransform = &flying.GetTransform();
    town._hardCurrencyExploder = &spawner;
    // Stored as given, so a null counter leaves the manager without one.
    town._hardCurrencyView = counter;
    // Over the whole menu, the coin counter included, so the box is the only thing to tap.
    town._completeView = &TownCompleteView::Build(canvas);
    // The completion view was added after the coin layer and would cover it; moving the layer last
    // makes the coins fly over the box.
    flying.GetTransform().SetAsLastSibling();
}

}  // namespace kinloom
