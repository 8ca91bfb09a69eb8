/*
 * Levels built from the shipped configuration are checked for how their families look. One test
 * compares hair colours between children and parents over many seeds, joining the board's persons
 * to the kinship in the level text by person id. The other lays one family out on its slots and
 * takes an off-screen picture. Both create the builder, fill the manager's override list and seed
 * the engine before they generate a level, and initialize the level before they read or move its
 * cards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "level/ShippedConfigFixture.h"
#include "level/board/Person.h"
#include "level/build/LevelBuilder.h"
#include "level/build/LevelData.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/person/PersonCatalogues.h"
#include "level/board/PersonSlot.h"
#include "level/tray/PersonDrawer.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class ChildPortraitsTest : public leveltest::ShippedConfigTest {};

// White hair is the old look of the plain portraits: a son or daughter on the board never has it unless a
// parent of theirs has it too. Shipped levels whose trees run over two and three generations, many seeds.
TEST_F(ChildPortraitsTest, NoChildLooksOlderThanItsParents) {
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    auto& arranger = Create("LevelArranger").AddComponent<BottomLevelArranger>();
    const TaggedPortraitRepo& portraits = *PersonCatalogues::Current().TaggedPortraits();
    // The sprite is looked up among the tagged portraits and the first match decides. A sprite
    // that belongs to no tagged portrait counts as not old.
    auto isOld = [&](const engine::Sprite& sprite) {
        for (const TaggedPortrait& p : portraits.Portraits())
            if (p.Sprite() == sprite) return p.HairColor() == HairColor::White;
        return false;
    };
    int childrenSeen = 0;
    for (int levelNumber : {1, 3, 6, 12}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << levelNumber << " seed " << seed);
            // Seeding again for each pair of level and seed lets a failure be repeated from the
            // two numbers in its trace, without the runs before it.
            GetEngine().SeedRandom(seed);
            ASSERT_TRUE(manager.GenerateLevel(levelNumber));
            Level& level = *manager.generatedLevel->GetComponent<Level>();
            level.Initialize(arranger);
            std::map<std::string, bool> old;
            // The board knows the portraits and the level text knows the families, so the hair
            // result is stored under the id that both use.
            for (auto& person : level.Persons()) old[person->ID()] = isOld(person->PortraitSprite());
            const auto record = LevelData::FromJson(manager.generatedLevelText);
            ASSERT_TRUE(record);
            for (const auto& stage : record->sublevels)
                for (const auto& family : stage.families)
                    for (const auto& child : family.children) {
                        // Counted once per family, so a child listed in two families adds two.
                        ++childrenSeen;
                        if (!old[child]) continue;
                        // Each parent of the family must have white hair, not just one of them. An
                        // id missing from the map is added as false by the lookup, so a parent
                        // without a card would fail here too.
                        for (const auto& parent : family.parents) EXPECT_TRUE(old[parent]) << child << " looks older than " << parent;
                    }
        }
    }
    // Without children the loops above would pass while checking nothing.
    EXPECT_GT(childrenSeen, 0);
}

// The first level on the reference screen, at a seed that once gave the son white hair beside young parents.
TEST_F(ChildPortraitsTest, TheFirstLevelsFamilyOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    engine::SceneObject& camObject = Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    GetEngine().SeedRandom(2);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    ASSERT_TRUE(manager.GenerateLevel(1));
    Level& level = *manager.generatedLevel->GetComponent<Level>();
    auto& arranger = Create("LevelArranger").AddComponent<BottomLevelArranger>();
    // Set before the arranger is used, because both the level's initialization and the camera
    // setting below go through it.
    arranger._maxOrthoSize = 16;
    level.Initialize(arranger);
    const LevelCamSetting view = arranger.GetLevelCamSetting(level, *level.ActiveSublevel());
    camObject.GetTransform().SetPosition({view.Position.x, view.Position.y, -10});
    camera.SetOrthographicSize(view.OrthoSize);
    // Every card on its own slot, so the picture shows who is whose child.
    for (auto& card : level.ActiveSublevel()->GetPersonDrawer()->DrawerPersons())
        for (auto& slot : level.PersonSlots())
            if (slot->GetSceneObject().GetName() == "PersonSlot" + card->ID()) {
                card->GetTransform().SetParent(slot->GetTransform().GetParent(), true);
                card->GetTransform().SetPosition(slot->GetTransform().GetPosition());
                card->SetSortingLayer("Default");
                card->SetBorderEnabled(true);
            }
    // A duration of zero and the call to Complete bring the items to their end state, so the
    // picture does not catch them halfway.
    level.AnimateEnableOrDisableSublevelItems(*level.ActiveSublevel(), 0).Complete();
    Step(5);
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "first_level_family.png");
}

}  // namespace
