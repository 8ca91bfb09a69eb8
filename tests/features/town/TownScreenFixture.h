/*
 * Builds a small town screen for drag tests and drives it with scripted pointer input. SetUp makes
 * the person factory and the canvas, then the slots, the bar with its cards and tabs, and last the
 * dragger, whose callbacks write to a text log. A test presses, moves and releases at points taken
 * from the cards and slots, one frame for each call. It then compares the log, where each entry
 * carries a frame number.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonBarTab.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonReturnerNew.h"
#include "features/town/TownPersonSlot.h"
#include "foundation/ui/Rotator.h"
#include "game/GameConstants.h"
#include "game/GameFixture.h"

namespace towntest {

using engine::Color;
using engine::Vec2;

// A town screen on a 720x1280 overlay canvas (one canvas unit is one screen pixel): a person bar of three cards
// at the bottom with two filter tabs, two requirement slots above it, the dragger and the returner, and a log of
// what the dragger reports.
class TownScreenFixture : public GameTest {
protected:
    // The order matters: the bar's cards come from the factory, the hidden drag copy is made from
    // the first card, and the dragger needs the canvas. The two frames at the end let the screen
    // settle before a test reads positions.
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(MakeBackend());
        factory = std::make_shared<kinloom::TownPersonFactory>(random);
        factory->_maleBgColor = Color::FromBytes(0xCF, 0xE3, 0xFA);
        factory->_femaleBgColor = Color::FromBytes(0xFB, 0xD9, 0xE6);
        canvasObject = &engine::SceneObject::CreateUI("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder(*canvasObject).Panel("Backdrop", Color::FromBytes(0xDA, 0xEE, 0xD6)).Stretch().RaycastTarget(false);
        BuildSlots();
        BuildBar();
        BuildDragger();
        Step(2);
    }

    // A derived fixture can override this to draw for real. It is called from SetUp and not from a
    // constructor, where the override would not be reached yet.
    virtual std::unique_ptr<engine::RenderBackend> MakeBackend() { return engine::MakeNullBackend({720, 1280}); }

    void BuildSlots() {
        const char* labels[] = {"Man", "Doctor"};
        for (int i = 0; i < 2; ++i) {
            engine::ui::ViewBuilder b(*canvasObject);
            // The slots stand at x -130 and +130 from the middle and 120 above it, each 150 wide,
            // which leaves 110 between them.
            b.Panel("Slot" + std::to_string(i)).Anchor({0.5f, 0.5f}).Pos({-130.f + 260.f * float(i), 120}).Size({150, 150}).Group();
            auto& slot = b.Last().AddComponent<kinloom::TownPersonSlot>();
            b.Bind(slot._canvasGroup);
            b.Image("Ring", engine::Sprite::Shape("shape/ring?w=10"), Color::FromBytes(0xF2, 0xC9, 0x4C)).Stretch().RaycastTarget(false);
            b.Bind(slot._slotImage);
            slot._rotator = &b.Last().AddComponent<kinloom::Rotator>();
            slot._rotator->SetRotateVec({0, 0, -90});
            // The ring has its turning speed set but starts paused, so nothing moves until a test
            // or the code under test lets it.
            slot._rotator->SetPaused(true);
            b.Text("Label", labels[i], 30).Stretch().Color(Color::FromBytes(0x3B, 0x33, 0x52)).RaycastTarget(false).Bind(slot._labelText);
            // A transparent image over the whole slot takes the pointer and carries the slot tag.
            // The ring and the label ignore raycasts, so a ray that meets the slot finds the
            // tagged object.
            b.Image("HitArea", Color::Clear()).Stretch();
            b.Last().SetTag(std::string(kinloom::GameConstants::TagPersonSlot));
            b.End();
            slots.push_back(&slot);
        }
    }

    void BuildBar() {
        engine::ui::ViewBuilder b(*canvasObject);
        b.Panel("PersonBar", Color::FromBytes(0x5C, 0x7A, 0x5C)).Bottom(200);
        bar = &b.Last().AddComponent<kinloom::TownPersonBar>();
        auto& scroll = b.Last().AddComponent<engine::ui::ScrollView>();
        scroll.SetVertical(false).SetHorizontal(true);
        auto& viewport = engine::SceneObject::CreateUI("Viewport", &b.Last());
        viewport.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        viewport.GetRectTransform()->SetSizeDelta({0, 0});
        viewport.AddComponent<engine::ui::Image>().SetColor(Color::Clear());
        auto& content = engine::SceneObject::CreateUI("Content", &viewport);
        engine::RectTransform& cr = *content.GetRectTransform();
        // Anchored to the left edge over the full height, with the pivot on the left, so the row
        // grows to the right when the fitter changes its width.
        cr.SetAnchors({0, 0}, {0, 1});
        cr.SetPivot({0, 0.5f});
        cr.SetSizeDelta({540, 0});
        content.AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(40).SetControlChildSize(false, false).SetChildForceExpand(false, false);
        content.AddComponent<engine::ui::ContentSizeFitter>().SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        scroll.SetViewport(viewport.GetRectTransform());
        scroll.SetContent(&cr);
        bar->_scrollRect = &scroll;
        bar->_contentRect = &cr;
        const kinloom::BuildingPersonReq reqs[] = {{"", kinloom::Gender::Male, kinloom::Occupation::None},
                                                   {"", kinloom::Gender::Female, kinloom::Occupation::Doctor},
                                                   {"", kinloom::Gender::Male, kinloom::Occupation::Firefighter}};
        // The order of these requirements fixes the names in the log: the man is card0, the doctor
        // card1 and the firefighter card2.
        for (const auto& req : reqs) {
            kinloom::TownPerson* card = factory->CreatePerson(factory->CreateData(req));
            card->SetNameTextColor(Color::White());
            bar->AddPerson(*card);
            cards.push_back(card);
        }
        b.End();
        const char* tabNames[] = {"All", "Men"};
        for (int i = 0; i < 2; ++i) {
            // The tabs sit on the upper edge of the bar, which is 200 high. They start at x 30 and
            // 200, and with a width of 160 that leaves a gap of 10.
            b.Panel("Tab" + std::to_string(i)).Anchor({0, 0}).Pivot({0, 0}).Pos({30.f + 170.f * float(i), 200}).Size({160, 42});
            auto& tab = b.Last().AddComponent<kinloom::TownPersonBarTab>();
            // The second tab shows men only; the first keeps the filter off.
            tab.isMale = i == 1;
            tab._activeColor = Color::FromBytes(0x5C, 0x7A, 0x5C);
            tab._inactiveColor = Color::FromBytes(0x9C, 0xB5, 0x9C);
            b.Image("Background", Sprite::Shape("shape/rounded?r=14")).Stretch().Bind(tab._bgImage).With<engine::ui::Image>(
                [](engine::ui::Image& i) { i.SetPreserveAspect(false); });
            tab._button = &b.Last().AddComponent<engine::ui::Button>();
            b.Text("Label", tabNames[i], 28).Stretch().Color(Color::White()).RaycastTarget(false);
            b.Image("BottomBar", Color::FromBytes(0x5C, 0x7A, 0x5C)).Bottom(6);
            tab._bottomBar = &b.Last();
            b.End();
            tabs.push_back(&tab);
            bar->_tabObjects.push_back(&tab.GetSceneObject());
        }
        // The copy shown under the finger. It starts fully transparent and lets raycasts through,
        // so it cannot cover the card or slot beneath it. It is not in cards, so NameOf calls it
        // "other".
        ghost = factory->CreatePerson(cards[0]->ToData(), canvasObject);
        ghost->SetNameTextColor(Color::White());
        ghost->SetCanvasGroupAlpha(0);
        ghost->SetCanvasGroupBlockRaycast(false);
        auto& temp = engine::SceneObject::CreateUI("TempCards", canvasObject);
        temp.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        temp.GetRectTransform()->SetSizeDelta({0, 0});
        returner = &canvasObject->AddComponent<kinloom::TownPersonReturnerNew>();
        returner->_dragPerson = ghost;
        returner->_personFactory = factory;
        returner->_tempParent = &temp.GetTransform();
        returner->_personBar = bar;
    }

    void BuildDragger() {
        dragger = &engine::SceneObject::Create("TownPersonDragger").AddComponent<kinloom::TownPersonDragger>();
        dragger->_canvas = canvas;
        dragger->_canvasRectTransform = canvasObject->GetRectTransform();
        // The callbacks only write down what happened, in order, so a test can compare a whole
        // drag as a list of strings.
        dragger->IdleCallback.Add(*dragger, [this] { Note("idle"); });
        dragger->StartDragCallback.Add(*dragger, [this](kinloom::TownPerson& p, Vec2) { Note("start " + NameOf(p)); });
        dragger->EnterSlotCallback.Add(*dragger, [this](kinloom::TownPersonSlot& s) { Note("enter " + s.GetSceneObject().GetName()); });
        dragger->ExitSlotCallback.Add(*dragger, [this](kinloom::TownPersonSlot& s) { Note("exit " + s.GetSceneObject().GetName()); });
        // The slot is null when a drag ends outside every slot. Such an entry reads, for example,
        // "f7 end card0 none".
        dragger->EndDragCallback.Add(*dragger, [this](kinloom::TownPerson& p, kinloom::TownPersonSlot* s) {
            Note("end " + NameOf(p) + " " + (s ? s->GetSceneObject().GetName() : "none"));
        });
    }

    // Uses the frame of the latest pointer event, not the engine's current one. An event that
    // happens during a later plain Step still carries the older number.
    void Note(std::string what) { log.push_back("f" + std::to_string(frame) + " " + what); }
    // Finds the card by its address, so two cards with equal data keep separate names.
    std::string NameOf(const kinloom::TownPerson& p) const {
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i] == &p) return "card" + std::to_string(i);
        return "other";
    }

    // Screen points (overlay canvas: world is screen pixels).
    static Vec2 ScreenOf(const engine::Component& c) { return c.GetTransform().GetPosition().xy(); }
    Vec2 CardAt(int i) const { return ScreenOf(*cards[i]); }
    Vec2 SlotAt(int i) const { return ScreenOf(*slots[i]); }

    // Each applies at the next frame and runs it.
    void Press(Vec2 at) { Feed(&engine::InputScript::Press, at); }
    void MoveTo(Vec2 at) { Feed(&engine::InputScript::Move, at); }
    void Release(Vec2 at) { Feed(&engine::InputScript::Release, at); }
    // The three calls above pass the script method to use. The event is booked for the coming
    // frame and then that one frame is run. The number is stored before the step, so entries
    // logged during it carry the right frame.
    void Feed(engine::InputScript& (engine::InputScript::*what)(int64_t, Vec2, int), Vec2 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        frame = input.NextFrame();
        (input.Script().*what)(frame, at, engine::kMousePointer);
        Step();
    }

    using Sprite = engine::Sprite;
    // A fixed seed, so the factory makes the same persons in each run. Declared before the factory
    // that is built from it.
    engine::Random random{11};
    std::shared_ptr<kinloom::TownPersonFactory> factory;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    kinloom::TownPersonBar* bar = nullptr;
    // Plain pointers to components that belong to the scene; nothing here deletes them.
    std::vector<kinloom::TownPerson*> cards;
    std::vector<kinloom::TownPersonBarTab*> tabs;
    std::vector<kinloom::TownPersonSlot*> slots;
    kinloom::TownPerson* ghost = nullptr;
    kinloom::TownPersonReturnerNew* returner = nullptr;
    kinloom::TownPersonDragger* dragger = nullptr;
    std::vector<std::string> log;
    int64_t frame = 0;
};

}  // namespace towntest
