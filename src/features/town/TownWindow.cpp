/*
 * Builds the town screen in code and stands between its widgets and the section handler. Build
 * creates the parts under an inactive root, whose activation then runs Awake and wires the
 * callbacks; clicks go out to townSectionHandler, and the handler's side drives the screen through
 * the update, show, hide and animation methods. The towns live in a separate world canvas, filmed
 * by their own camera into a texture that the window shows as a picture. Drags write straight into
 * the Building's slots and mirror each change in the build balloon. Services are optional and are
 * checked at each use.
 */
#include "features/town/TownWindow.h"

#include "features/town/TownBuildTutorialStepNew.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/TownPersonTutorialStepNew.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"

#include "app/AudioManager.h"
#include "app/HapticService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Format.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/town/AddPersonButton.h"
#include "features/town/BuildingDescView.h"
#include "features/town/CostTypeButton.h"
#include "features/town/Town.h"
#include "features/town/TownBackground.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownHolder.h"
#include "features/town/TownLockBar.h"
#include "features/town/Building.h"
#include "features/town/BuildingModel.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonReturner.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonReturnerNew.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "lobby/TownInfoArea.h"

namespace kinloom {

namespace {
using engine::Color;
using engine::Sprite;
namespace ui = engine::ui;

// Shared by both halves of the backdrop cross-fade, so they end together.
constexpr float kFadeDuration = 0.5f;
// The picture's texture, about the size of its rect on the reference screen.
constexpr int kPictureWidth = 680;
constexpr int kPictureHeight = 540;
// Half the town's height in its world, with a margin.
constexpr float kTownViewHalfHeight = 660 * TownWindow::kTownScale / 2 + 4;
const Color kInk = Color::FromBytes(88, 58, 44);
const Color kGreen = Color::FromBytes(108, 186, 104);
const Color kGold = Color::FromBytes(246, 190, 80);

// A missing object is skipped, so callers can pass a reference's Get() unchecked.
void SetActive(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    // Switches the component's whole scene object, not just the component.
    if (T* t = c.Get()) t->GetSceneObject().SetActive(on);
}

// The tutorial's rings stand over the balloons the veil lies under, and fade with the veil.
class VeilAlphaFollower : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> veil;
    engine::Ref<engine::CanvasGroup> own;
    // The rings need a group of their own, as the balloons stand between them and the veil.
    // Copying the alpha each frame spares them a second fade that could drift from the veil's.
    void LateUpdate() override {
        engine::CanvasGroup* from = veil.Get();
        engine::CanvasGroup* to = own.Get();
        if (from && to) to->SetAlpha(from->GetAlpha());
    }
};

// A stretched backing that fills its panel, whatever the sprite's own shape.
void Plate(ui::ViewBuilder& b, const Sprite& sprite, Color tint) {
    // Raycasts are off so that a mere backing does not take the taps.
    b.Image("Plate", sprite, tint).Stretch().RaycastTarget(false).With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
}

// Used twice, for the backdrop that stays and for the one that fades out on a switch. Group()
// comes before the component is filled, since the canvas group fetched here is the one that is
// faded.
TownBackground& BuildBackdrop(ui::ViewBuilder& b, const char* name) {
    b.Panel(name).Stretch().Group();
    auto& backdrop = b.Last().AddComponent<TownBackground>();
    backdrop._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Background", Color::FromBytes(214, 236, 214)).Stretch().RaycastTarget(false).Bind(backdrop._backgroundImage);
    b.Image("Ray", Color{1, 1, 1, 0.5f}).Stretch({0, 0, 0, 400}).RaycastTarget(false).Bind(backdrop._rayImage);
    b.End();
    return backdrop;
}
// The town camera's picture between the backdrop and the panel; the towns stand side by side in a world
// canvas of their own, which only that camera sees.
void BuildTownView(ui::ViewBuilder& b, TownWindow& window) {
    const engine::PixelSize size{kPictureWidth, kPictureHeight};
    // One texture serves both ends: the camera below renders into it and the picture draws it by
    // id. The sprite gets just the id and the size, while the camera is given the shared pointer.
    std::shared_ptr<engine::RenderTexture> texture = engine::Engine::Current().Module<engine::RenderSystem>().CreateRenderTexture(size);
    b.Image("TownPicture", Sprite::FromTexture(texture->Id(), size)).Stretch({20, 20, 340, 300}).With<ui::Image>([](ui::Image& i) {
        i.SetPreserveAspect(false);
    });
    // A tap that meets only the picture reaches the town camera.
    b.Last().SetLayer(TownCameraManager::kTownPictureLayer);
    window._townPicture = b.Last().GetRectTransform();
    engine::SceneObject& root = window.GetSceneObject();

    // Made without a parent, so it does not go with the window's own hierarchy; _townWorld keeps
    // it for OnDestroy.
    auto& world = engine::SceneObject::CreateUI("TownWorld");
    world.SetLayer(TownCameraManager::kTownPictureLayer);
    auto& worldCanvas = world.AddComponent<engine::Canvas>();
    worldCanvas.SetRenderMode(engine::Canvas::RenderMode::World);
    world.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    world.GetRectTransform()->SetSizeDelta({0, 0});
    world.GetTransform().SetPosition({0, TownWindow::kTownWorldY, 0});
    window.townHolder = &world.AddComponent<TownHolder>();
    auto& track = engine::SceneObject::CreateUI("Track", &world);
    track.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    track.GetRectTransform()->SetSizeDelta({0, 0});
    // Towns are parented to the track, not to the world object, so sliding the track moves them
    // all past a camera that stands still.
    window.townHolder->Parent = &track.GetTransform();
    window._townTrack = &track.GetTransform();
    window._townWorld = &world;

    auto& cameraParent = engine::SceneObject::Create("TownCameraParent", &world);
    // A world position, equal to the world canvas's own. Though the parent is a child of that
    // canvas, it therefore lands on the canvas's origin and not twice as far out.
    cameraParent.GetTransform().SetPosition({0, TownWindow::kTownWorldY, 0});
    auto& cameraObject = engine::SceneObject::Create("TownCamera", &cameraParent);
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kTownViewHalfHeight);
    // A mask with the single bit of the town layer. Anything added to the town world must be on
    // that layer or it will not show in the picture.
    camera.SetCullingMask(1u << TownCameraManager::kTownPictureLayer);
    // The backdrop shows around the town.
    camera.SetBackgroundColor(Color::Clear());
    camera.SetDepth(-1);
    camera.SetTargetTexture(texture);
    worldCanvas.SetWorldCamera(&camera);

    auto& manager = root.AddComponent<TownCameraManager>();
    manager._camera = &camera;
    manager._cameraParentTransform = &cameraParent.GetTransform();
    manager.renderTexture = window._townPicture;
    // Home: the whole town; shown: a little nearer; completion: the whole town with room for fireworks.
    const struct {
        const char* name;
        engine::Vec3 at;
        float distance;
        engine::Ref<engine::Transform> TownCameraManager::*pose;
    } poses[] = {{"HomePose", {0, 0, -10}, 1, &TownCameraManager::_homeDispRefTransform},
                 {"ActivePose", {0, 0, -10}, 0.96f, &TownCameraManager::_activeDispRefTransform},
                 {"CompletePose", {0, 2, -10}, 1.1f, &TownCameraManager::_completeDispRefTransform}};
    for (const auto& p : poses) {
        auto& pose = engine::SceneObject::Create(p.name, &cameraParent);
        pose.GetTransform().SetLocalPosition(p.at);
        // The pose's distance travels as its uniform scale: ActivePose, for instance, gets a scale
        // of 0.96 at the same place as HomePose. Scaling a pose for some other purpose would
        // change that distance.
        pose.GetTransform().SetLocalScale(p.distance);
        manager.*p.pose = &pose.GetTransform();
    }
    window._cameraManager = &manager;

    // Given the town camera, the window's rect and the picture's rect, because a point in the town
    // world reaches the screen by way of the picture and not directly.
    auto& viewporter = root.AddComponent<WorldToViewportTransformer>();
    viewporter._mainCamera = &camera;
    viewporter._canvasRectTransform = root.GetRectTransform();
    viewporter.renderTexture = window._townPicture;
    window._townViewporter = &viewporter;
}

// The hand on the bar, the flights back into it, the births' flight and the tutorial.
// A new player's first visit: a birth at the add-person button, then the cottage's site, its slot, its build
// button and the close button, each under the veil's ring and a finger.
void BuildTutorial(ui::ViewBuilder& b, TownWindow& window) {
    // Reads window._buildDescView and window._closeCanvasGroup, so both must be built before this
    // runs; if one is missing, its part of the wiring is left out.
    engine::SceneObject& root = window.GetSceneObject();
    b.Panel("TutorialVeil").Stretch().Group(0, false, false);
    engine::SceneObject& veil = b.Last();
    auto& iris = b.Last().AddComponent<IrisMasker>();
    b.Bind(iris._canvasGroup);
    b.Image("Veil", Color{0.05f, 0.04f, 0.1f, 0.55f}).Stretch().RaycastTarget(false);
    b.End();
    b.Panel("TutorialRings").Stretch().Group(0, false, false);
    auto& follower = b.Last().AddComponent<VeilAlphaFollower>();
    follower.veil = iris._canvasGroup;
    follower.own = b.Last().GetComponent<engine::CanvasGroup>();
    // The order of the names fixes the indices used below: 0 add-person, 1 site, 2 build button, 3
    // close. A new ring belongs at the end, or the indices must move with it.
    std::vector<engine::SceneObject*> masks;
    for (const char* name : {"AddPersonMask", "SiteMask", "BuildButtonMask", "CloseMask"}) {
        b.Image(name, Sprite::Shape("shape/ring?w=8"), Color::FromBytes(255, 236, 140)).Anchor({0.5f, 0.5f}).Size({190, 190}).RaycastTarget(false);
        masks.push_back(&b.Last());
        iris._maskGOs.push_back(&b.Last());
    }
    b.End();
    // The balloons stay bright and tappable over the veil; the rings, the hint and the fingers stand over them.
    if (BuildingDescView* balloon = window._buildDescView.Get()) veil.GetTransform().SetSiblingIndex(balloon->GetTransform().GetSiblingIndex());
    // The add-person button stands still: its ring is placed once, where the button is.
    masks[0]->GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    masks[0]->GetRectTransform()->SetAnchoredPosition({0, 240});
    // The add-person button is 240 by 100 at the same anchor and offset, so a ring of 300 by 160
    // leaves 30 units clear on each side. Move or resize the two together.
    masks[0]->GetRectTransform()->SetSizeDelta({300, 160});
    engine::CanvasGroup* banner = nullptr;
    b.Panel("HintBanner", Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 248, 225)).Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({620, 100}).Group(0, false, false);
    banner = b.Last().GetComponent<engine::CanvasGroup>();
    b.Text("Text", "Drag a person into the slot", 34).Stretch().Color(kInk).RaycastTarget(false);
    b.End();
    // Index 0 goes to the person step, 1 and 2 to the build step as its press and drag fingers.
    FingerCursor* fingers[3] = {};
    const char* names[3] = {"AddPersonFinger", "PressFinger", "DragFinger"};
    for (int i = 0; i < 3; ++i) {
        b.Image(names[i], Sprite::Emoji("\U0001F446")).Anchor({0.5f, 0.5f}).Size({96, 96}).RaycastTarget(false);
        auto& f = b.Last().AddComponent<FingerCursor>();
        f._rectTransform = b.Last().GetRectTransform();
        f._image = b.Last().GetComponent<ui::Image>();
        // Only the alpha is cleared, so the emoji keeps its tint and stays unseen until a step
        // brings the finger up.
        if (f._image) f._image->SetColor(f._image->GetColor().WithAlpha(0));
        fingers[i] = &f;
    }
    // Anchored to the bottom centre like its ring, so both keep their place beside the button at
    // any screen height. At (60, 200) it points from below and to the right of the ring's centre.
    fingers[0]->_rectTransform->SetAnchors({0.5f, 0}, {0.5f, 0});
    fingers[0]->_rectTransform->SetAnchoredPosition({60, 200});

    auto& host = engine::SceneObject::Create("TownTutorial", &root);
    auto& tutorial = host.AddComponent<TownTutorialManager>();
    auto& person = host.AddComponent<TownPersonTutorialStepNew>();
    person._fingerCursor = fingers[0];
    person._irisMasker = &iris;
    person._addPersonMaskGO = masks[0];
    auto& build = host.AddComponent<TownBuildTutorialStepNew>();
    build._buildingDescView = window._buildDescView;
    if (engine::CanvasGroup* close = window._closeCanvasGroup.Get()) build._closeButton = &close->GetTransform();
    build._pressFinger = fingers[1];
    build._dragFinger = fingers[2];
    build._hintBanner = banner;
    build._irisMasker = &iris;
    build._siteMaskGO = masks[1];
    build._buildButtonMaskGO = masks[2];
    build._closeButtonMaskGO = masks[3];
    // The manager runs the first unfinished step, so this order has a person born before the build
    // step asks for one to be dragged into a slot.
    tutorial._steps = {&person, &build};
    window._tutorialManager = &tutorial;
}

void BuildTownHands(ui::ViewBuilder& b, TownWindow& window) {
    // Needs the person bar and the balloons to exist already, since their references are copied
    // into the helpers here. A bar built later would leave the returner and the birth animator
    // without one.
    engine::SceneObject& root = window.GetSceneObject();
    b.Panel("Flights").Stretch().RaycastTarget(false);
    window._flightParent = &b.Last().GetTransform();
    b.Image("Shine", Sprite::Emoji("\u2728")).Anchor({0.5f, 0}).Pos({0, 110}).Size({220, 220}).RaycastTarget(false).Group();
    engine::CanvasGroup* shine = b.Last().GetComponent<engine::CanvasGroup>();
    b.End();

    auto& dragger = root.AddComponent<TownPersonDragger>();
    // The dragger works on the root canvas, not on the nearest one. With no canvas above the
    // window, both of its canvas fields stay unset.
    if (engine::Canvas* canvas = root.GetComponentInParent<engine::Canvas>()) {
        dragger._canvas = canvas->RootCanvas();
        dragger._canvasRectTransform = dragger._canvas->GetSceneObject().GetRectTransform();
    }
    window._townPersonDragger = &dragger;

    auto& returner = root.AddComponent<TownPersonReturnerNew>();
    returner._tempParent = window._flightParent;
    returner._personBar = window._personBar;
    window._personReturner = &returner;

    auto& birth = root.AddComponent<TownBirthAnimatorNew>();
    birth._parentTransform = window._flightParent;
    birth._personBar = window._personBar;
    birth._shineCanvasGroup = shine;
    window._birthAnimator = &birth;

    // Last, so that the rings, the hint and the fingers come after the flight layer among the
    // window's children and are drawn over it.
    BuildTutorial(b, window);
}
// How far above the point it is given a balloon must stand for its arrow's tip to touch that point.
engine::Vec2 ArrowTipAt(const BuildingDescView& balloon, engine::Vec2 point) {
    const engine::RectTransform* box = balloon._rectTransform.Get();
    const engine::RectTransform* arrow = balloon._arrowRectTransform.Get();
    if (!box || !arrow) return point;
    // Takes the arrow's position as measured from the box's bottom edge, and the box as placed by
    // its centre. With a box 200 high and an arrow 40 high at y -10, the tip is at -30, so a point
    // at y 50 puts the box at 50 + 100 + 30 = 180. The x is kept; without a box or an arrow the
    // point itself is returned.
    return {point.x, point.y + box->GetSizeDelta().y / 2 - (arrow->GetAnchoredPosition().y - arrow->GetSizeDelta().y / 2)};
}
}  // namespace

// The order of the calls is also the drawing order, later children over earlier ones: backdrops,
// town picture, controls, balloons, flights and tutorial, and the completion view on top. Moving a
// part changes what covers it and can leave a later helper with an empty reference.
TownWindow& TownWindow::Build(engine::SceneObject& section) {
    auto& root = engine::SceneObject::CreateUI("TownWindow", &section);
    // Wired on waking, once its parts exist.
    root.SetActive(false);
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    auto& window = root.AddComponent<TownWindow>();
    ui::ViewBuilder b(root);
    // The fading backdrop lies under the real one. During a switch the old picture fades out
    // beneath while the new one fades in above.
    window._backgroundTransition = &BuildBackdrop(b, "BackgroundTransition");
    window._backgroundReal = &BuildBackdrop(b, "BackgroundReal");
    BuildTownView(b, window);

    b.Panel("TownInfo").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -130}).Size({460, 150});
    auto& info = b.Last().AddComponent<TownInfoArea>();
    Plate(b, Sprite::Shape("shape/rounded?r=30"), Color{1, 1, 1, 0.85f});
    b.Text("Title", "", 40).Anchor({0.5f, 1}).Pos({0, -36}).Size({420, 60}).Color(kInk).RaycastTarget(false).Bind(info.townTitle);
    b.Panel("Bar").Anchor({0.5f, 0}).Pos({-20, 40}).Size({340, 34});
    Plate(b, Sprite::Shape("shape/rounded?r=18"), Color{0, 0, 0, 0.12f});
    // Two plates of the same shape, first the dark trough and then the green fill. Bind takes the
    // one built last, so the fill must come second.
    Plate(b, Sprite::Shape("shape/rounded?r=18"), kGreen);
    b.Bind(info.progressFill);
    b.End();
    // Starts empty; SetTownInfoProgress moves the fill from here on.
    info.progressFill->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    b.Image("RewardBox", Sprite::Emoji("\U0001F381")).Anchor({1, 0}).Pos({-44, 56}).Size({60, 60}).RaycastTarget(false).Bind(info.rewardBox);
    b.End();
    window.townInfo = &info;

    b.Panel("LockBar").Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({520, 110});
    auto& lock = b.Last().AddComponent<TownLockBar>();
    Plate(b, Sprite::Shape("shape/rounded?r=40"), Color{0.1f, 0.08f, 0.12f, 0.8f});
    b.Text("Text", "", 34).Stretch({70, 20, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(lock._descText);
    b.Image("Lock", Sprite::Emoji("\U0001F512")).Anchor({0, 0.5f}).Pos({50, 0}).Size({60, 60}).RaycastTarget(false);
    b.End();
    window._lockBar = &lock;

    b.Button("PrevTown", "\u25C0").Anchor({0, 0.5f}).Pos({60, 0}).Size({90, 90}).Color(kGold).Bind(window._prevTownButton);
    b.Button("NextTown", "\u25B6").Anchor({1, 0.5f}).Pos({-60, 0}).Size({90, 90}).Color(kGold).Bind(window._nextTownButton);
    // The canvas group sits on a panel around the button, so the whole close control can be locked
    // through CloseInteractable, while the completion view hides it by switching the panel off.
    b.Panel("Close").Anchor({1, 1}).Pos({-60, -60}).Size({90, 90}).Group();
    window._closeCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Button("Button", "\u2715").Stretch().Color(kInk).Bind(window._closeButton);
    b.End();

    // Shares its place with the add-person button. UpdateUIByTown shows the ribbon for a town both
    // complete and claimed, and the button for one that is neither, so it never shows the two at
    // once.
    b.Panel("CompleteRibbon", Sprite::Shape("shape/rounded?r=30"), kGold).Anchor({0.5f, 0}).Pos({0, 240}).Size({420, 90}).RaycastTarget(false);
    window.completeRibbon = &b.Last();
    b.Text("Text", "\u2605 \u2605 \u2605", 40).Stretch().Color(kInk).RaycastTarget(false);
    b.End();

    b.Panel("AddPerson").Anchor({0.5f, 0}).Pos({0, 240}).Size({240, 100});
    auto& add = b.Last().AddComponent<AddPersonButton>();
    add.costTypeButton = &CostTypeButton::BuildInto(b.Last(), "Price", {240, 100}, kGreen);
    b.End();
    window._addPersonButton = &add;

    window._personBar = &TownPersonBar::Build(b, 170);

    // Both balloons come before BuildTownHands, which slips the tutorial's veil in at the build
    // balloon's place among the children.
    window._buildDescView = &BuildingDescView::BuildInto(root);
    window._birthDescView = &BuildingDescView::BuildInto(root);
    BuildTownHands(b, window);
    window._townCompleteView = &TownCompleteViewNew::Build(root);
    // Activation runs Awake, which looks up the widgets bound above. A part added after this line
    // would miss its callbacks.
    root.SetActive(true);
    return window;
}

// TryResolve may leave any of these null, hence the checks throughout the window. A missing
// service costs its own effect, such as a sound or a translation, and the rest goes on.
void TownWindow::Inject(engine::di::Resolver& resolver) {
    townSectionHandler = resolver.TryResolve<TownSectionHandler>();
    audioManager = resolver.TryResolve<AudioManager>();
    hapticService = resolver.TryResolve<HapticService>();
    localizer = resolver.TryResolve<LocalizerService>();
    onLanguageChanged = resolver.TryResolve<engine::MessageBus>();
    // The subscription captures this window, so it goes into disposables and ends in OnDestroy.
    if (onLanguageChanged)
        disposables.Add(onLanguageChanged->Subscribe<ActiveLanguageChangedSignal>(*this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void TownWindow::Awake() {
    // The callbacks read townSectionHandler when they fire, not when they are added, so it does
    // not matter whether Awake runs before or after Inject.
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] {
            if (townSectionHandler) townSectionHandler->CloseTownSection();
        });
    if (auto* b = _prevTownButton.Get())
        b->onClick.Add(*this, [this] {
            if (townSectionHandler) townSectionHandler->OnPrevTownClicked();
        });
    if (auto* b = _nextTownButton.Get())
        b->onClick.Add(*this, [this] {
            if (townSectionHandler) townSectionHandler->OnNextTownButtonClicked();
        });
    // Shown or hidden before the controller is known: nobody to tell.
    if (auto* v = _buildDescView.Get())
        v->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (townSectionHandler) townSectionHandler->OnBuildDescViewShowStateChanged(shown);
        });
    if (auto* v = _birthDescView.Get())
        v->ShowStateChangedCallback.Add(*this, [this](bool shown) {
            if (townSectionHandler) townSectionHandler->OnBirthDescViewShowStateChanged(shown);
        });
    if (auto* add = _addPersonButton.Get())
        add->ButtonCallback.Add(*this, [this] {
            // Without a handler nothing happens at all, not even the haptic tick, so the player
            // gets no feedback for a birth that was not asked for.
            if (!townSectionHandler) return;
            townSectionHandler->OnAddPersonButtonClicked();
            if (hapticService) hapticService->HapticMedium();
        });
    // Only the build balloon has its action and slot-clearing wired; the birth balloon just
    // reports being shown or hidden.
    if (auto* v = _buildDescView.Get()) {
        v->ActionCallback.Add(*this, [this] {
            if (townSectionHandler) townSectionHandler->OnBuildDescViewAction();
        });
        v->ClearSlotClickedCallback.Add(*this, [this](int slot) {
            if (townSectionHandler) townSectionHandler->OnBuildDescViewClearSlotClicked(slot);
        });
    }
    for (auto* view : {_buildDescView.Get(), _birthDescView.Get()}) {
        if (!view) continue;
        // Switched on first, then hidden by the balloon's own means. Its object stays active while
        // hidden, so a later AnimateShow needs no activation.
        view->GetSceneObject().SetActive(true);
        view->ImmediateHide();
    }
    SetActive(completeRibbon.Get(), false);
}

// Catches up with the language each time the window is enabled. The first time may come before
// Inject, and then Localize returns at once for want of a localizer.
void TownWindow::OnEnable() { Localize(); }

void TownWindow::OnDestroy() {
    // Before the world is destroyed, because this tween moves the track inside it.
    trackTween.Kill();
    // Torn down with the window, though it stands outside it.
    if (engine::SceneObject* world = _townWorld.Get()) engine::Destroy(*world);
    disposables.Dispose();
}

// Refreshes just the info area. The build balloon is translated each time ShowBuildDesc opens it,
// so one that is already open keeps its text when the language changes.
void TownWindow::Localize() {
    if (!localizer) return;
    if (auto* info = townInfo.Get()) info->Localize(*localizer);
}

void TownWindow::UpdateUIByTown(Town& town, Town* prevTown, Town* nextTown, bool isUnlocked, int completeCountReq) {
    // A town that is complete but not yet claimed falls between the states: no ribbon and no
    // add-person button, while the reward box and the person bar stay.
    const bool finished = town.IsComplete() && town.IsClaimed();
    if (auto* info = townInfo.Get()) {
        // A town with the id "harbor" gets the key "harbor.display_name". SetUp gives the plain
        // name, or the id when the name is empty, so there is a title even without a localizer.
        info->titleKey = town.TownId + ".display_name";
        info->SetUp(town.TownName.empty() ? town.TownId : town.TownName, town.GetBuiltCount(), town.BuildingCount());
        if (localizer) info->Localize(*localizer);
        info->SetBox(!finished);
    }
    // Three cases: unlocked gives an empty text, locked behind another town names that condition,
    // and a locked first town, which has none before it, shows the count it requires.
    lockText = isUnlocked ? std::string() : prevTown ? kLockTownText : engine::Format(kLockLevelText, completeCountReq);
    if (auto* lock = _lockBar.Get()) {
        lock->GetSceneObject().SetActive(!isUnlocked);
        if (!isUnlocked) lock->SetDescText(lockText);
    }
    SetActive(_prevTownButton, prevTown != nullptr);
    SetActive(_nextTownButton, nextTown != nullptr);
    // Also sets the real backdrop opaque and the fading one clear, so the screen does not stay in
    // the middle of a switch.
    SetBackground(town.BackgroundTexture, town.RayTexture);
    SetActive(completeRibbon.Get(), finished);
    const bool canAdd = isUnlocked && !town.IsPlaceholder && !town.IsComplete() && !town.IsClaimed();
    if (auto* add = _addPersonButton.Get()) {
        add->GetSceneObject().SetActive(canAdd);
        if (canAdd) {
            // The price is read afresh on each update, as GetBirthCost belongs to the town now
            // shown. A hidden button keeps its old price until it is next needed.
            add->SetCostData(town.GetBirthCost());
            add->SetButtonInteractable(true);
        }
    }
    if (auto* bar = _personBar.Get()) {
        // A locked town keeps the bar itself but loses its tab and persons; a placeholder or
        // finished town loses the bar altogether.
        bar->SetBarActive(!town.IsPlaceholder && !finished);
        bar->SetPersonTabActive(isUnlocked);
        bar->SetPersonViewActive(isUnlocked);
    }
}

void TownWindow::ShowTownAt(float x) {
    // Stops a slide still under way, which would otherwise pull the track off again on its next
    // step.
    trackTween.Kill();
    if (engine::Transform* track = _townTrack.Get()) {
        engine::Vec3 p = track->GetLocalPosition();
        // The track moves against the town: for a town at x 40 the track goes to -40, and 40 - 40
        // = 0 is where the camera looks.
        track->SetLocalPosition({-x, p.y, p.z});
    }
}

engine::tween::Tween TownWindow::MoveTrackTo(float x, float duration) {
    // The running slide is dropped even when there is no track, and the caller then gets an empty
    // tween. Otherwise the new slide starts from wherever the old one had got to.
    trackTween.Kill();
    engine::Transform* track = _townTrack.Get();
    if (!track) return {};
    // The handle is kept as well as returned, so the next move or OnDestroy can kill a slide the
    // caller has already put to use.
    trackTween = engine::tween::LocalMoveX(*track, -x, duration).SetOwner(*this);
    return trackTween;
}

void TownWindow::SetTownInfoProgress(int count, int maxCount) {
    if (auto* info = townInfo.Get()) info->SetProgress(count, maxCount);
}

// Sets the flag and locks both arrows together, so that a second switch cannot be started from
// them during the first. Each call with true needs one with false later.
void TownWindow::SetSwitchingTown(bool state) {
    switchingTowns = state;
    for (auto* b : {_prevTownButton.Get(), _nextTownButton.Get()})
        if (b) b->SetInteractable(!state);
}

void TownWindow::CloseInteractable(bool state) {
    if (auto* group = _closeCanvasGroup.Get()) group->SetInteractable(state);
}

// The birth balloon goes in any case; the build balloon may be held open by the tutorial. With a
// step that refuses CanHideLotDetail, a plain call leaves it up and only isForceClose removes it.
void TownWindow::HideAllBuildingLotView(bool isForceClose) {
    if (IsBirthShow()) HideBirthDesc();
    if (!IsBuildShow()) return;
    TownTutorialManager* tutorial = _tutorialManager.Get();
    if (isForceClose || !tutorial || tutorial->CanHideLotDetail()) HideBuildDesc();
}

// Not forced, so selecting a town respects a tutorial step that needs the build balloon.
void TownWindow::HandleSelectTown(Town&) { HideAllBuildingLotView(false); }

void TownWindow::ShowBuildDesc(engine::Vec2 position, const std::vector<BuildingPersonReq>& reqs, const std::vector<TownPersonData>& persons,
                               int buildCost, bool isBuildable) {
    BuildingDescView* v = _buildDescView.Get();
    if (!v) return;
    // Filled, then translated, then shown: the translation works on the requirements just set, and
    // the balloon never opens with the previous site's content. The position is where the arrow's
    // tip should touch, not the balloon's centre.
    v->SetAsBuildView(ArrowTipAt(*v, position), reqs, persons, buildCost, isBuildable);
    if (localizer) v->LocalizeBuildView(reqs);
    v->AnimateShow();
}

void TownWindow::ShowBirthDesc(engine::Vec2 position, const std::vector<TownPersonData>& persons) {
    BuildingDescView* v = _birthDescView.Get();
    if (!v) return;
    v->SetAsBirthView(ArrowTipAt(*v, position), persons);
    v->AnimateShow();
}

// The building is placed first and the choice closed last. The model is read again after the
// placing, for the sound, so it must outlive that call.
void TownWindow::InitiateBuildingOnLot(TownLot& site, BuildingModel& model) {
    if (!townSectionHandler) return;
    townSectionHandler->BuildBuildingOnLot(site, model.ModelName);
    if (audioManager) audioManager->PlayClip(model.IsExclusive() ? "BuildExclusive" : "Build");
    if (hapticService) hapticService->HapticMedium();
    townSectionHandler->HideBuildingChoice();
}

bool TownWindow::IsBuildShow() const { return _buildDescView && _buildDescView->IsShow; }
bool TownWindow::IsBirthShow() const { return _birthDescView && _birthDescView->IsShow; }

void TownWindow::HideBuildDesc() {
    if (auto* v = _buildDescView.Get()) v->AnimateHide();
}
void TownWindow::HideBirthDesc() {
    if (auto* v = _birthDescView.Get()) v->AnimateHide();
}

void TownWindow::AddPerson(TownPerson& person) {
    if (auto* bar = _personBar.Get()) bar->AddPerson(person);
}

void TownWindow::OnTownPersonDraggerStartDrag(TownPerson& person, engine::Vec2 position) {
    // The same finger movement would scroll the bar under the drag. OnTownPersonDraggerIdle turns
    // scrolling on again, so a drag must end up there or the bar stays stuck.
    if (auto* bar = _personBar.Get()) bar->SetScrollRectEnabled(false);
    TownPerson* copy = _buildDragPerson.Get();
    if (!copy) return;
    // The copy takes on the card's data and follows the finger; the bar's own card is not moved
    // here.
    copy->SetFromData(person.ToData());
    copy->GetTransform().SetPosition({position.x, position.y, 0});
    copy->SetCanvasGroupAlpha(1);
}

void TownWindow::OnTownPersonDraggerDrag(engine::Vec2 position) {
    if (TownPerson* copy = _buildDragPerson.Get()) copy->GetTransform().SetPosition({position.x, position.y, 0});
}

// Previews the drop. The person is written into the building at once, fitting or not, and the
// balloon is told whether the requirement is met. Leaving the slot or a failed drop clears it
// again, and nothing is saved here.
void TownWindow::OnTownPersonDraggerEnterSlot(TownPersonSlot& slot, Building* building) {
    BuildingDescView* balloon = _buildDescView.Get();
    TownPerson* copy = _buildDragPerson.Get();
    const int index = balloon ? balloon->GetSlotIndex(&slot) : -1;
    // A missing balloon gives index -1 and so leaves here too, which is why the balloon is used
    // below without a check of its own.
    if (!building || !copy || index < 0 || index >= static_cast<int>(building->PersonReqs.size())) return;
    const TownPersonData data = copy->ToData();
    building->SetPersonData(index, data);
    balloon->UpdateSlotView(index, data, building->PersonReqs[static_cast<size_t>(index)].IsMetBy(data.Gender, data.Occupation));
    // The slot now shows the person, so the copy under the finger would be a double. It is made
    // transparent, not deactivated, and keeps following.
    copy->SetCanvasGroupAlpha(0);
}

void TownWindow::OnTownPersonDraggerExitSlot(TownPersonSlot& slot, Building* building) {
    BuildingDescView* balloon = _buildDescView.Get();
    const int index = balloon ? balloon->GetSlotIndex(&slot) : -1;
    if (!building || index < 0) return;
    // Takes back the preview written on entering: the slot's data and its view are emptied
    // together, and the copy reappears under the finger.
    building->SetPersonData(index, TownPersonData::NewEmpty());
    balloon->ClearSlotView(index);
    if (TownPerson* copy = _buildDragPerson.Get()) copy->SetCanvasGroupAlpha(1);
}

// Settles the drag over a slot. A fit is checked anew from the card's own data and does not rely
// on the preview. A fitting person moves from the bar into the building; any other leaves the slot
// empty and flies back.
void TownWindow::OnTownPersonDraggerEndDrag(TownPerson& person, TownPersonSlot& slot, Building* building, TownPersonReturner* returner) {
    BuildingDescView* balloon = _buildDescView.Get();
    const int index = balloon ? balloon->GetSlotIndex(&slot) : -1;
    const TownPersonData data = person.ToData();
    // The index is tested before it is used on PersonReqs; changing the order of these conditions
    // could read outside the list.
    const bool fits = building && index >= 0 && index < static_cast<int>(building->PersonReqs.size()) &&
                      building->PersonReqs[static_cast<size_t>(index)].IsMetBy(data.Gender, data.Occupation);
    if (fits) {
        building->SetPersonData(index, data);
        balloon->UpdateSlotFinalView(index, data, true);
        // Asked after the slot is filled, since the answer depends on every slot holding a fitting
        // person. The last missing person is what can turn the build button on.
        if (townSectionHandler) balloon->SetButtonInteractable(townSectionHandler->IsBuildingReqFulfilled(*building));
        if (TownTutorialManager* tutorial = _tutorialManager.Get()) tutorial->HandleAddPersonToBuilding(&person, building);
        // The bar person goes after the tutorial has seen it: the record is taken above.
        if (townSectionHandler) townSectionHandler->RemovePerson(data);
        if (audioManager) audioManager->PlayClip("PickCorrect");
        // After both the slot and the bar have changed, so the save cannot hold the person in two
        // places or in neither.
        if (townSectionHandler) townSectionHandler->SaveData();
    } else {
        // The preview may have hidden the copy; it must be visible again for the way back.
        if (TownPerson* copy = _buildDragPerson.Get()) copy->SetCanvasGroupAlpha(1);
        if (building && index >= 0) {
            building->SetPersonData(index, TownPersonData::NewEmpty());
            balloon->ClearSlotView(index);
        }
        slot.AnimateLabelShake();
        if (audioManager) audioManager->PlayClip("PickWrong");
        // Without a returner there is no flight, but the slot has been cleared all the same.
        if (returner) returner->AnimateDragPersonReturn(person);
    }
    // Felt on both outcomes; the sound tells them apart.
    if (hapticService) hapticService->HapticMedium();
}

void TownWindow::OnTownPersonDraggerIdle() {
    if (auto* bar = _personBar.Get()) bar->SetScrollRectEnabled(true);
}

void TownWindow::SetBackground(const engine::Sprite& background, const engine::Sprite& ray) {
    if (auto* real = _backgroundReal.Get()) {
        real->SetBackgroundTexture(background);
        real->SetRayTexture(ray);
        real->SetAlpha(1);
    }
    if (auto* transition = _backgroundTransition.Get()) transition->SetAlpha(0);
}

// First half of a switch: the old picture moves to the fading backdrop at full alpha and the new
// one waits unseen in the real backdrop, so nothing changes on screen yet. FadeNextBg does the
// visible part and relies on this having run.
void TownWindow::SetNextTownBg(const engine::Sprite& background, const engine::Sprite& ray) {
    TownBackground* real = _backgroundReal.Get();
    TownBackground* transition = _backgroundTransition.Get();
    if (!real || !transition) return;
    // Must come before the real backdrop is given its new textures, or the old picture would be
    // lost and the new one would fade into itself.
    transition->CopyBackgroundTextures(*real);
    transition->SetAlpha(1);
    real->SetBackgroundTexture(background);
    real->SetRayTexture(ray);
    real->SetAlpha(0);
}

void TownWindow::FadeNextBg(engine::tween::Sequence& sequence) {
    TownBackground* real = _backgroundReal.Get();
    TownBackground* transition = _backgroundTransition.Get();
    if (!real || !transition) return;
    // Joined, so both fades run side by side within the caller's sequence. If either backdrop is
    // missing, the sequence is left as it was.
    sequence.Join(transition->AnimateFade(0, kFadeDuration));
    sequence.Join(real->AnimateFade(1, kFadeDuration));
}

void TownWindow::PrepareTownComplete() {
    SetActive(completeRibbon.Get(), true);
    SetActive(_addPersonButton, false);
    // Locks the town arrows for the celebration. EndCompleteView does not unlock them, so the
    // caller must call SetSwitchingTown(false) when it is over.
    SetSwitchingTown(true);
}

void TownWindow::ApplySkin(const SimpleFrameSkin& frame) {
    // Not waited for: the rest of the window is skinned without regard to when the copy is done.
    if (TownPerson* copy = _buildDragPerson.Get()) copy->ApplySkin(frame).Forget();
    for (auto* view : {_buildDescView.Get(), _birthDescView.Get()})
        if (view) view->ApplySkin(frame);
}

engine::tween::Sequence TownWindow::StartCompleteAnim(std::vector<SimpleGameItem> rewards, Town& town) {
    TownCompleteViewNew* view = _townCompleteView.Get();
    // An empty sequence instead of none, so the caller can chain on it as usual. The ribbon and
    // the close button are then left as they are.
    if (!view) return engine::tween::MakeSequence(*this);
    // The view has the screen to itself: the ribbon would sit under its claim button, and close does nothing now.
    SetActive(completeRibbon.Get(), false);
    SetActive(_closeCanvasGroup, false);
    // Activated before its animation is asked for, and switched off again by EndCompleteView.
    view->SetActive(true);
    return view->AnimateStart(std::move(rewards), &town);
}

void TownWindow::EndCompleteView() {
    // The ribbon hidden at the start is not brought back here; the next UpdateUIByTown decides on
    // it from the town's state.
    if (TownCompleteViewNew* view = _townCompleteView.Get()) view->SetActive(false);
    // Back, though not interactable until the section has moved on.
    SetActive(_closeCanvasGroup, true);
}

// The tutorial alone can hold the window open; with no tutorial, or none of its steps running, the
// answer is yes.
bool TownWindow::CanClose() const {
    TownTutorialManager* tutorial = _tutorialManager.Get();
    return !tutorial || tutorial->CanClose();
}

}  // namespace kinloom
