/*
 * Taps a town on the screen and checks which callback of TownCameraManager answers. A test first
 * builds one of two scenes, whose listeners turn picks into lines of text in said; Tap then
 * scripts a pointer tap and runs frames, and the test compares said with the lines it expects. On
 * the old path the town's own positions are screen points, while on the newer one a world point is
 * first carried through the camera and the picture rect. The redesign flag in RuntimeData chooses
 * the path, so it has to match the scene that was built. Further tests move the camera and take an
 * offscreen shot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/EventItem.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownAsset.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownLot.h"
#include "game/GameConstants.h"
#include "game/GameFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kTownLayer = static_cast<int>(GameConstants::TownLayer);

// Town_01 with its cottage built and an egg by the fountain, the camera manager recording what taps pick. The
// old path lays the town out on an overlay canvas over the town's picture (layer 6) with a button over part of
// it; the newer path draws it on a world canvas through a camera into a render texture that a rect shows.
class TownCameraManagerTest : public GameTest {
protected:
    // MakeBackend is virtual and is called from SetUp, not from a constructor, so a derived
    // fixture's override is the one that runs.
    void SetUp() override { GetEngine().Module<engine::RenderSystem>().SetBackend(MakeBackend()); }
    virtual std::unique_ptr<engine::RenderBackend> MakeBackend() { return engine::MakeNullBackend({720, 1280}); }

    // Loads the town asset, builds it under the given parent and adds the egg. The cottage is
    // marked as built before Initialize, so the town starts with one building that a tap can pick.
    // The reasons list is filled by Load and gives the failure message its first entry.
    Town& BuildTown(engine::SceneObject& parent) {
        std::vector<std::string> reasons;
        std::optional<TownAsset> asset = TownAsset::Load("Town_01", reasons);
        EXPECT_TRUE(asset) << (reasons.empty() ? "" : reasons.front());
        auto& root = engine::SceneObject::CreateUI("Town_01", &parent);
        asset->Build(root);
        Town& town = *root.GetComponent<Town>();
        town.GetBuilding("house2")->SetIsBuilt(true);
        town.Initialize();
        auto& egg = engine::SceneObject::CreateUI("Egg", &root);
        egg.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        egg.GetRectTransform()->SetSizeDelta({50, 60});
        egg.GetRectTransform()->SetAnchoredPosition({0, -200});
        // The egg's look takes no pointer hits, so a tap on it has to be found through the
        // collider on the Hit child.
        engine::ui::ViewBuilder(egg).Image("Look", engine::Sprite::Emoji("🥚")).Stretch().RaycastTarget(false);
        auto& pick = engine::SceneObject::CreateUI("Hit", &egg);
        // Tag, layer and collider sit on the child while EventItem sits on its parent, so a pick
        // has to climb from the collider to reach the item. The PoolIndex of 3 is what the tests
        // read back as "egg 3".
        pick.SetTag(std::string(GameConstants::TagEventItem));
        pick.SetLayer(kTownLayer);
        pick.AddComponent<engine::BoxCollider2D>().SetSize({50, 60});
        egg.AddComponent<EventItem>().PoolIndex = 3;
        return town;
    }

    // Here the canvas is an overlay of 720 by 1280, so a position anchored to the centre becomes a
    // screen point by adding (360, 640).
    void BuildOldPath() {
        RuntimeData::SetRedesign(false);
        auto& canvasObject = engine::SceneObject::CreateUI("Canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder b(canvasObject);
        b.Image("Picture", Color::FromBytes(214, 236, 214)).Stretch();
        // The picture fills the canvas on the town layer, yet a tap on it outside the town must
        // come out as "nothing".
        b.Last().SetLayer(kTownLayer);
        town = &BuildTown(canvasObject);
        // Over the lower part of the clinic's site.
        b.Button("Over", "i").Anchor({0.5f, 0.5f}).Pos(LotCentre("clinic") + Vec2{0, -50}).Size({80, 60});
        // The button is 60 high and centred 50 below the site's centre, so it covers heights from
        // -80 to -20. A tap 40 above the centre therefore misses it and still reaches the site.
        over = b.Last().GetComponent<engine::ui::Button>();
        // A site collider whose site component was left off.
        auto& stray = engine::SceneObject::CreateUI("StrayLot", &canvasObject);
        stray.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        stray.GetRectTransform()->SetAnchoredPosition({300, 560});
        // Tagged and layered like a real site but without a TownLot, so the search for the
        // component has to fail with a log and not with a crash.
        stray.SetTag(std::string(GameConstants::TagTownLot));
        stray.SetLayer(kTownLayer);
        stray.AddComponent<engine::BoxCollider2D>().SetSize({60, 60});
        auto& managerObject = engine::SceneObject::CreateUI("TownCamera", &canvasObject);
        manager = &managerObject.AddComponent<TownCameraManager>();
        manager->_townCanvas = canvas;
        Listen();
        Step(2);
    }

    // Gives the five callbacks one common record, so a test sees which of them fired, in what
    // order and how often. The handlers write to this fixture through the captured pointer. The
    // town handler accepts null; the lot, building and egg handlers need a real object.
    void Listen() {
        manager->SelectTownCallback.Add(*manager, [this](Town* t) { said.push_back("town " + (t ? t->TownId : "?")); });
        manager->SelectTownLotCallback.Add(*manager, [this](TownLot* l) { said.push_back("lot " + l->GetSceneObject().GetName()); });
        manager->SelectBuildingCallback.Add(*manager, [this](Building* b) { said.push_back("building " + b->BuildingId); });
        manager->SelectEventItem.Add(*manager, [this](EventItem* e) { said.push_back("egg " + std::to_string(e->PoolIndex)); });
        manager->SelectNothingCallback.Add(*manager, [this] { said.push_back("nothing"); });
    }

    // Searches the town's lots by the id of their building, so it needs a built scene in which the
    // lots have one. An unknown id is recorded as a failure that does not stop the test, and the
    // first lot is returned to keep the reference valid.
    TownLot& LotOf(const std::string& id) {
        for (const auto& lot : town->TownLots)
            if (lot->Building->BuildingId == id) return *lot.Get();
        ADD_FAILURE() << id;
        return *town->TownLots.front().Get();
    }
    // Anchored position of a site on the old path's canvas (the town sits at its centre).
    Vec2 LotCentre(const std::string& id) { return LotOf(id).GetSceneObject().GetRectTransform()->GetAnchoredPosition(); }
    // On the overlay canvas this result serves directly as a screen point; on the newer path it
    // has to go through OnPicture first.
    static Vec2 WorldOf(const engine::SceneObject& o) { return o.GetTransform().GetPosition().xy(); }

    // The tap is scripted for the coming frame, and two frames then run, so the callbacks have
    // fired by the time this returns.
    void Tap(Vec2 screen) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        input.Script().Tap(input.NextFrame(), screen);
        Step(2);
    }

    // These stay null until one of the build methods has run. They only point at objects of the
    // scene and do not own them.
    engine::Canvas* canvas = nullptr;
    Town* town = nullptr;
    engine::ui::Button* over = nullptr;
    TownCameraManager* manager = nullptr;
    std::vector<std::string> said;
};

TEST_F(TownCameraManagerTest, ATapPicksWhatIsDrawnOnTopAndOnlyTheTownsPictureCountsAsTheTown) {
    BuildOldPath();
    Building& cottage = *town->GetBuilding("house2");
    // The centre of the 720 by 1280 screen. The egg at (0, -200) is thus tapped at (360, 440), and
    // the stray collider at (300, 560) is tapped at (660, 1200).
    const Vec2 centre{360, 640};
    struct Case {
        const char* name;
        Vec2 screen;
        std::vector<std::string> said;
    } cases[] = {
        {"a site", centre + LotCentre("clinic") + Vec2{0, 40}, {"lot Lot_clinic"}},
        {"a built building", WorldOf(cottage.GetSceneObject()), {"building house2"}},
        {"the ground", centre + Vec2{0, 90}, {"town town1"}},
        {"an egg", centre + Vec2{0, -200}, {"egg 3"}},
        {"the picture beyond the town", {360, 60}, {"nothing"}},
        {"a button over the town", centre + LotCentre("clinic") + Vec2{0, -50}, {}},
        {"a site collider without its site", {660, 1200}, {"nothing"}},
    };
    // The button case expects no line at all in said, so this count is what shows that the tap
    // arrived somewhere.
    int clicks = 0;
    over->onClick.Add(*over, [&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        // A fresh capture for each case keeps one tap's messages from satisfying the check of
        // another.
        engine::LogCapture log;
        Tap(c.screen);
        EXPECT_EQ(said, c.said);
        if (std::string(c.name) == "a site collider without its site") {
            EXPECT_TRUE(log.Contains("StrayLot has no building site within 10 objects"));
        }
    }
    EXPECT_EQ(clicks, 1) << "the button took its own tap";

    said.clear();
    // With selection off even "nothing" must not be reported, which sets it apart from a tap that
    // misses.
    manager->SetSelectEnabled(false);
    Tap(centre + LotCentre("clinic") + Vec2{0, 40});
    Tap(centre + Vec2{0, 90});
    EXPECT_TRUE(said.empty()) << "selection off";
}

TEST_F(TownCameraManagerTest, ATapWithNothingToSeeTheTownThroughIsIgnoredWithALog) {
    BuildOldPath();
    manager->_townCanvas = nullptr;
    engine::LogCapture log;
    Tap({480, 520});
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(log.Contains("Tap ignored"));
    // The flag is switched on the same manager without a rebuild. The camera and the picture rect
    // were not set on the old path, so the newer path now has nothing to look through either.
    RuntimeData::SetRedesign(true);
    log.Clear();
    Tap({480, 520});
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(log.Contains("no camera or picture rect"));
}

// The newer generation: the town camera draws into a texture that the picture rect shows.
class TownCameraPictureTest : public TownCameraManagerTest {
protected:
    // The texture goes before the engine that made it.
    void TearDown() override {
        texture.reset();
        TownCameraManagerTest::TearDown();
    }
    // Builds the chain a tap has to follow backwards: world canvas, town camera, render texture,
    // picture rect. The texture must exist before the camera can draw into it and before the
    // picture's sprite can refer to its id.
    void BuildNewerPath() {
        RuntimeData::SetRedesign(true);
        auto& world = engine::SceneObject::CreateUI("TownWorld");
        auto& worldCanvas = world.AddComponent<engine::Canvas>();
        worldCanvas.SetRenderMode(engine::Canvas::RenderMode::World);
        // Made as an overlay, it first covered the screen: a world canvas stands where it is put.
        world.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        world.GetRectTransform()->SetSizeDelta({800, 800});
        world.GetTransform().SetPosition({0, 0, 0});
        engine::ui::ViewBuilder(world).Image("Sky", Color::FromBytes(0xBF, 0xE0, 0xF5)).Stretch().RaycastTarget(false);
        town = &BuildTown(world);
        // The camera hangs under a parent of its own: moving between towns shifts the parent,
        // while poses change the camera's local position and size.
        auto& parent = engine::SceneObject::Create("CameraParent");
        auto& cameraObject = engine::SceneObject::Create("TownCamera", &parent);
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(400);
        texture = GetEngine().Module<engine::RenderSystem>().CreateRenderTexture({512, 512});
        camera->SetTargetTexture(texture);
        worldCanvas.SetWorldCamera(camera);

        auto& ui = engine::SceneObject::CreateUI("Canvas");
        canvas = &ui.AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder b(ui);
        b.Image("Backdrop", Color::FromBytes(0x4A, 0x5D, 0x7E)).Stretch().RaycastTarget(false);
        b.Text("Title", "Town seen through its picture", 36).Top(120, 40).Color(Color::White()).RaycastTarget(false);
        b.Image("Picture", engine::Sprite::FromTexture(texture->Id(), {512, 512})).Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({600, 600});
        b.Last().SetLayer(kTownLayer);
        picture = b.Last().GetRectTransform();
        // Centred at screen point (610, 890) and 80 wide, the button lies wholly inside the
        // picture, which spans 60 to 660 across and 340 to 940 up.
        b.Button("Info", "i").Anchor({0.5f, 0.5f}).Pos({250, 250}).Size({80, 80});

        auto& managerObject = engine::SceneObject::CreateUI("TownCameraManager", &ui);
        manager = &managerObject.AddComponent<TownCameraManager>();
        manager->_camera = camera;
        manager->_cameraParentTransform = &parent.GetTransform();
        manager->renderTexture = picture;
        Listen();
        Step(2);
    }

    // Where the picture shows a world point: through the camera's viewport onto the 600-unit rect at the centre.
    Vec2 OnPicture(Vec2 world) const {
        // The viewport runs from 0 to 1, and the rect's lower left corner is (360 - 300, 640 -
        // 300) = (60, 340). The viewport's middle (0.5, 0.5) therefore lands on (360, 640).
        const Vec3 v = camera->WorldToViewportPoint({world.x, world.y, 0});
        return {60 + v.x * 600, 340 + v.y * 600};
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> texture;
    engine::RectTransform* picture = nullptr;
};

TEST_F(TownCameraPictureTest, ATapOnThePictureReachesTheTownThroughTheRect) {
    BuildNewerPath();
    const Vec2 clinic = WorldOf(LotOf("clinic").GetSceneObject());
    const struct {
        const char* name;
        Vec2 screen;
        std::vector<std::string> said;
    } cases[] = {
        {"a site", OnPicture(clinic), {"lot Lot_clinic"}},
        {"the cottage", OnPicture(WorldOf(town->GetBuilding("house2")->GetSceneObject())), {"building house2"}},
        {"an egg", OnPicture({0, -200}), {"egg 3"}},
        {"the ground", OnPicture({0, 90}), {"town town1"}},
        {"the button over the picture", {360 + 250, 640 + 250}, {}},
        {"beside the picture", {30, 640}, {"nothing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        Tap(c.screen);
        EXPECT_EQ(said, c.said);
    }
    // Moving the camera to another town moves what the same screen point picks.
    manager->UpdateCameraX(10000);
    said.clear();
    // The camera has moved along with the world point, so this is the screen point that gave the
    // ground before. No town stands at x = 10000, so the answer changes to "nothing".
    Tap(OnPicture({10000, 90}));
    EXPECT_EQ(said, std::vector<std::string>{"nothing"});
}

TEST_F(TownCameraPictureTest, TheCameraGlidesBetweenTownsAndPosesKeepingWhatItIsNotToldToChange) {
    BuildNewerPath();
    engine::Transform& parent = *manager->_cameraParentTransform;
    // Three different values make it visible if a move along x disturbs y or z.
    parent.SetPosition({5, 7, 2});
    manager->UpdateCameraX(100);
    EXPECT_EQ(parent.GetPosition(), (Vec3{100, 7, 2}));
    engine::tween::Tween glide = manager->AnimateCameraX(200, 0.5f);
    Step(30);
    EXPECT_FALSE(glide.IsActive());
    EXPECT_EQ(parent.GetPosition(), (Vec3{200, 7, 2}));

    // The pose shares the camera's parent, so its local position can be compared with the camera's
    // own.
    auto& active = engine::SceneObject::Create("ActivePose", &parent.GetSceneObject());
    active.GetTransform().SetLocalPosition({0, -120, -10});
    active.GetTransform().SetLocalScale(0.75f);
    manager->_activeDispRefTransform = &active.GetTransform();
    struct Case {
        std::optional<float> told;
        float seconds;
    } cases[] = {{std::nullopt, 0.25f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        // Puts the camera back, so that the second case has a real way to go and does not pass on
        // the first one's result.
        camera->GetTransform().SetLocalPosition({0, 0, -10});
        camera->SetOrthographicSize(400);
        engine::tween::Sequence pose = manager->AnimateDisplacement(*manager->ActiveDispRefTransform(), c.told);
        EXPECT_NEAR(pose.Duration(), c.seconds, 1e-4f);
        // One frame more than the duration needs: 0.25 s gives 15 + 1 frames.
        Step(int(c.seconds * 60) + 1);
        EXPECT_FALSE(pose.IsActive());
        EXPECT_EQ(camera->GetTransform().GetLocalPosition(), (Vec3{0, -120, -10}));
        // 300 is the size of 400 times the pose's scale of 0.75.
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 300) << "a nearer pose sees less";
    }
}

// Repeats the newer scene on a backend that draws without a window, since a shot needs real
// pixels.
class TownCameraShotTest : public TownCameraPictureTest {
protected:
    std::unique_ptr<engine::RenderBackend> MakeBackend() override { return engine::MakeOffscreenBackend({720, 1280}); }
};

TEST_F(TownCameraShotTest, ATownSeenThroughTheRenderTextureRectOffScreen) {
    BuildNewerPath();
    Step(5);
    testsupport::ExpectShot(GetEngine(), dir, "town_camera_picture.png");
}

}  // namespace
