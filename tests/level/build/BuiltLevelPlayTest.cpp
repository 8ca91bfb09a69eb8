#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "level/build/LevelBuildFixture.h"
#include "level/build/PlayScreen.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/tray/PersonDrawer.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// A built level on a phone-shaped screen, played the way the play loop will: each drop is judged by its slot,
// a right one places the card and answers clues, an empty tray moves on to the next sublevel.
class BuiltLevelPlayTest : public buildtest::LevelBuildFixture {
protected:
    void Start(std::unique_ptr<engine::RenderBackend> backend) {
        GetEngine().Module<engine::RenderSystem>().SetBackend(std::move(backend));
        engine::SceneObject& camObject = Create("Main Camera");
        camObject.SetTag("MainCamera");
        camObject.GetTransform().SetPosition({0, 0, -10});
        camera = &camObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(6.4f);

        level = &Build();
        arranger = &buildtest::StartOnPlayScreen(*level, Create("LevelArranger"), [this](Sublevel& next) { Show(next); }, won);

        dragger = &Create("PersonDragger").AddComponent<PersonDragger>();
        dragger->_camera = camera;
        dragger->PutCallback.Add(*dragger, [this](PersonDrawer& tray, Person& person, PersonSlot& slot) { Judge(tray, person, slot); });
        Show(*level->ActiveSublevel());
        level->HandleReady();
        Step();
    }

    void Show(Sublevel& sublevel) {
        LevelCamSetting setting = arranger->GetLevelCamSetting(*level, sublevel);
        camera->GetTransform().SetPosition({setting.Position.x, setting.Position.y, -10});
        camera->SetOrthographicSize(setting.OrthoSize);
        level->AnimateEnableOrDisableSublevelItems(sublevel, 0).Complete();
        arranger->ArrangePersonDrawer(*sublevel.GetPersonDrawer(), setting);
        sublevel.GetPersonDrawer()->AnimateShow(0).Complete();
        shown.push_back(sublevel.GetSceneObject().GetName());
    }

    void Judge(PersonDrawer& tray, Person& person, PersonSlot& slot) {
        if (!slot.IsPersonPossible(person)) {
            ++wrongDrops;
            level->AddLife(-1);
            level->HandlePersonPut(person, false);
            flight = dragger->AnimateReturnCurrPerson();
            return;
        }
        for (auto& hint : buildtest::PlaceRightDrop(*level, tray, person, slot)) answered.push_back(hint->Text());
    }

    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, Vec3, int), Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        Step();
    }
    // Lifts the card with an upward move, carries it over the slot and lets go.
    void Drag(Person& person, const PersonSlot& slot) {
        const Vec3 from = person.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + Vec3{0, 0.4f, 0});
        for (float t : {0.3f, 0.7f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        Do(&engine::InputScript::Release, to);
        Step(40);
        while (flight.IsActive()) Step();  // a refused card is home before the next drag
    }

    engine::Camera* camera = nullptr;
    Level* level = nullptr;
    BottomLevelArranger* arranger = nullptr;
    PersonDragger* dragger = nullptr;
    engine::tween::Tween flight;
    std::vector<std::string> shown, answered;
    int wrongDrops = 0;
    std::optional<bool> won;
};

TEST_F(BuiltLevelPlayTest, DraggingEveryCardOntoItsSlotPlaysEachSublevelAndWinsTheLevel) {
    Start(engine::MakeNullBackend({720, 1280}));
    // One wrong drop first: it costs a life and the card goes home. (The wife on her husband's place would be
    // right: the clues cannot tell those two places apart.)
    Sublevel& first = *level->ActiveSublevel();
    Person& f1 = *Card(*level, "F1");
    Drag(f1, *SlotOf(*level, "M2"));
    EXPECT_EQ(wrongDrops, 1);
    EXPECT_EQ(level->LifeCount(), 2);
    EXPECT_TRUE(first.GetPersonDrawer()->HasPerson(f1));

    int sublevels = 0;
    while (Sublevel* active = level->ActiveSublevel().Get()) {
        ASSERT_LT(sublevels++, 3);
        while (!active->GetPersonDrawer()->IsCompleted()) {
            Person& card = *active->GetPersonDrawer()->DrawerPersons().front();
            Drag(card, *SlotOf(*level, card.ID()));
            ASSERT_EQ(card.Slot(), SlotOf(*level, card.ID())) << card.ID() << " was not placed";
        }
        if (won) break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"subLevel_0", "subLevel_1", "subLevel_2"}));
    EXPECT_EQ(won, true);
    EXPECT_EQ(answered.size(), 7u);
    EXPECT_EQ(level->GetEmptySlotCount(), 0);
}

// A three-generation level drawn off screen: tree, lines, the tray with portraits and the clue texts.
TEST_F(BuiltLevelPlayTest, ABuiltLevelOffScreen) {
    Start(engine::MakeOffscreenBackend({540, 960}));
    // The first sublevel played, so that two rows of the tree are filled while the second tray waits.
    while (level->ActiveSublevel() == level->Sublevels()[0]) {
        Person& card = *level->ActiveSublevel()->GetPersonDrawer()->DrawerPersons().front();
        Drag(card, *SlotOf(*level, card.ID()));
    }
    // The clue list of the play screen stands above the tree: the second sublevel's clues as texts.
    const LevelCamSetting view = arranger->GetLevelCamSetting(*level, *level->ActiveSublevel());
    float y = view.Position.y + view.OrthoSize - 0.45f;
    for (const auto& hint : level->ActiveSublevel()->Hints()) {
        auto& text = Create("Clue").AddComponent<engine::WorldText>();
        text.GetTransform().SetPosition({view.Position.x, y, 0});
        text.SetSize({5.0f, 0.5f});
        text.Style().size = 30;
        text.Style().color = engine::Color{0.15f, 0.15f, 0.2f, 1};
        text.Style().align = engine::TextAlign::Center;
        text.SetText(hint->FormattedText());
        EXPECT_FALSE(hint->FormattedText().empty());
        y -= 0.6f;
    }
    Step(5);
    testsupport::TempDir dir;
    const std::string file = (dir / "kinloom_built_level.png").string();
    ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
    auto png = testsupport::PngImage::Load(file);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Width(), 540);
    EXPECT_GT(png.ColourCount(3), 200u);  // portraits, cards, lines and texts, not a flat fill
}

}  // namespace
