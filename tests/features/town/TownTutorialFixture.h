/*
 * Builds a small playable town in code and stands in for the controller, so that tutorial steps
 * can be driven without the real town screen. SetUp makes the town and the overlay but no
 * tutorial; a test calls MakeTutorial to choose the older or newer steps. ShowBalloon and Place
 * then play the user's part by changing the view or building and telling the manager, so they need
 * a tutorial to exist. The steps call back through the host methods, whose effects land in public
 * fields that a test can read.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/Town.h"
#include "features/town/TownBuildTutorialStepNew.h"
#include "features/town/TownLot.h"
#include "features/town/TownPersonTutorialStepNew.h"
#include "features/town/TownTutorialHost.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"
#include "TownScreenFixture.h"

namespace towntest {

// The town screen of the person bar's fixture with town1 above it: the sites of "house2" (a man and a female
// doctor, 3 hammers) and "house1", the balloon, the close button, the fingers, veil and banner, and the two
// tutorial steps. The fixture is also the controller the tutorial asks: a wallet of hammers and the bar's
// cards. The bar starts with its three cards (a man, a female doctor, a male firefighter).
class TownTutorialFixture : public TownScreenFixture, public kinloom::TownTutorialHost {
protected:
    // The base runs first because its slots are used on the next line and its canvas by both
    // builders. The two frames at the end let the new objects settle before the test starts.
    void SetUp() override {
        TownScreenFixture::SetUp();
        for (auto* slot : slots) slot->GetSceneObject().SetActive(false);
        BuildTown();
        BuildOverlay();
        Step(2);
    }

    // The steps of either generation, person step first; a tutorial made before goes.
    void MakeTutorial(bool newer) {
        // Both steps are components of the manager's object, so destroying it removes them too.
        // Only the completed list is reset with it; births, fingerAlphaAtBirth and siteAsks carry
        // on from the earlier tutorial.
        if (manager) engine::DestroyImmediate(manager->GetSceneObject());
        completed.clear();
        auto& o = engine::SceneObject::Create("TownTutorial");
        manager = &o.AddComponent<kinloom::TownTutorialManager>();
        // The newer step is held through a pointer to the older type, so the wiring below serves
        // both generations.
        personStep = newer ? &o.AddComponent<kinloom::TownPersonTutorialStepNew>() : &o.AddComponent<kinloom::TownPersonTutorialStep>();
        personStep->_personFactory = factory;
        personStep->_fingerCursor = pressFinger;
        personStep->_irisMasker = iris;
        // The mask indexes follow the order in which BuildOverlay creates the rings: add person,
        // site, build button, close.
        personStep->_addPersonMaskGO = masks[0];
        buildStep = newer ? &o.AddComponent<kinloom::TownBuildTutorialStepNew>() : &o.AddComponent<kinloom::TownBuildTutorialStep>();
        buildStep->_buildingDescView = balloon;
        buildStep->_closeButton = &closeButton->GetTransform();
        buildStep->_pressFinger = pressFinger;
        buildStep->_dragFinger = dragFinger;
        buildStep->_hintBanner = banner;
        buildStep->_irisMasker = iris;
        buildStep->_siteMaskGO = masks[1];
        buildStep->_buildButtonMaskGO = masks[2];
        buildStep->_closeButtonMaskGO = masks[3];
        // The steps and their references are filled in before Initialize, which hands them this
        // fixture as their host.
        manager->_steps = {personStep, buildStep};
        manager->Initialize(this);
        // The casts give both pointers one type, which a braced list in a range-for requires. The
        // callbacks are added after Initialize, so completed records only what finishes from here
        // on.
        for (auto* step : {static_cast<kinloom::TownBaseTutorialStep*>(personStep), static_cast<kinloom::TownBaseTutorialStep*>(buildStep)})
            step->CompletedCallback.Add(*step, [this, step] { completed.push_back(step == personStep ? "person" : "build"); });
    }

    // --- The controller's side ---------------------------------------------------------------
    kinloom::Town* GetTown(const std::string& townId) const override { return town && town->TownId == townId ? town : nullptr; }
    std::string LatestTownId() const override { return latestTown; }
    // Asks whether the given persons could fill the slots, whereas IsBuildingReqFulfilled asks
    // whether those already placed do. With the default 3 hammers house2 (cost 3) is affordable
    // and house1 (cost 20) is not.
    bool IsBuildingBuildable(kinloom::Building& b, const std::vector<kinloom::TownPersonData>& persons) const override {
        return hammers >= b.BuildCost && b.IsPersonReqSolvable(persons);
    }
    bool IsBuildingReqFulfilled(kinloom::Building& b) const override { return hammers >= b.BuildCost && b.IsPersonReqValid(); }
    std::vector<kinloom::TownPerson*> BarPersons() const override { return cards; }
    // Notes the press finger's alpha before the card is made, so a test can tell whether the
    // finger was still visible at that moment. The card then joins both the bar and cards, so the
    // next BarPersons call includes it.
    void GiveBirth(const kinloom::TownPersonData& person) override {
        births.push_back(person);
        fingerAlphaAtBirth.push_back(FingerAlpha(pressFinger));
        kinloom::TownPerson* card = factory->CreatePerson(person);
        card->SetNameTextColor(Color::White());
        bar->AddPerson(*card);
        cards.push_back(card);
    }
    // Returns the lot's position unchanged, with no camera conversion, and always has a value. The
    // counter lets a test see how often the position is asked for.
    std::optional<engine::Vec3> SiteToScreen(const kinloom::TownLot& lot) const override {
        ++siteAsks;
        return lot.GetTransform().GetPosition();
    }
    void SetHeaderInteractable(bool on) override { headerUsable = on; }
    void SetCloseInteractable(bool on) override { closeUsable = on; }

    // --- Helpers ------------------------------------------------------------------------------
    void EmptyBar() {
        // The list is cleared right after the objects are destroyed, since BarPersons would
        // otherwise hand out dangling pointers. The frame afterwards lets the tutorial notice the
        // empty bar.
        for (auto* card : cards) engine::DestroyImmediate(card->GetSceneObject());
        cards.clear();
        Step();
    }
    // Runs at 60 frames a second and rounds to the nearest frame: 0.33 s is 19.8 frames, so 20 are
    // stepped.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    static float FingerAlpha(const kinloom::FingerCursor* f) { return f->Image()->GetColor().a; }
    static Vec2 At(const engine::Component& c) { return c.GetTransform().GetPosition().xy(); }
    static Vec2 At(const engine::SceneObject& o) { return o.GetTransform().GetPosition().xy(); }
    // Opens the balloon for house2 in its finished state. The show animation is completed at once
    // and the alpha forced to 1 before the manager is told, so a step that reads slot positions
    // does not see them mid-animation.
    void ShowBalloon() {
        balloon->SetAsBuildView({0, 380}, house2->PersonReqs, house2->PersonsData(), house2->BuildCost, hammers >= house2->BuildCost);
        balloon->AnimateShow();
        balloon->_showHideTween.Complete();  // the slots where they will stay
        balloon->_canvasGroup->SetAlpha(1);
        manager->HandleBuildDescViewShown();
    }
    // Updates the building first, then the balloon's slot, and tells the manager last, so a step
    // that reacts by checking house2 finds the person already placed. The card itself stays in
    // cards.
    void Place(int slot, kinloom::TownPerson* card) {
        house2->SetPersonData(slot, card->ToData());
        balloon->UpdateSlotFinalView(slot, card->ToData(), true);
        manager->HandleAddPersonToBuilding(card, house2);
    }

    // Each site becomes a lot with a button, plus a separate building object under the town's
    // root, joined only by lot.Building. The lists grow in step, so index 0 is house2 and index 1
    // is house1 in lots, siteButtons and the town's own lists.
    void BuildTown() {
        auto& root = engine::SceneObject::CreateUI("Town1", canvasObject);
        root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        root.GetRectTransform()->SetSizeDelta({0, 0});
        town = &root.AddComponent<kinloom::Town>();
        town->TownId = "town1";
        struct Site {
            const char* id;
            Vec2 pos;
            int cost;
            std::vector<kinloom::BuildingPersonReq> reqs;
        };
        const Site sites[] = {{"house2", {-170, 180}, 3, {{"Man", kinloom::Gender::Male, kinloom::Occupation::None}, {"Doctor", kinloom::Gender::Female, kinloom::Occupation::Doctor}}},
                              {"house1", {170, 180}, 20, {{"", kinloom::Gender::Female, kinloom::Occupation::None}}}};
        for (const Site& s : sites) {
            engine::ui::ViewBuilder b(root);
            b.Image(std::string("Lot_") + s.id, Sprite::Emoji("\U0001F6A7")).Anchor({0.5f, 0.5f}).Pos(s.pos).Size({150, 150});
            auto& lot = b.Last().AddComponent<kinloom::TownLot>();
            auto& button = b.Last().AddComponent<engine::ui::Button>();
            auto& building = engine::SceneObject::CreateUI(s.id, &root).AddComponent<kinloom::Building>();
            building.BuildingId = s.id;
            building.BuildCost = s.cost;
            building.PersonReqs = s.reqs;
            lot.Building = &building;
            town->TownLots.push_back(&lot);
            town->Buildings.push_back(&building);
            lots.push_back(&lot);
            siteButtons.push_back(&button);
        }
        // Looked up by id, so these pointers do not depend on the order of the sites above.
        house2 = town->GetBuilding("house2");
        house1 = town->GetBuilding("house1");
    }

    // Needs the canvas from the base fixture and fills the members that MakeTutorial later hands
    // to the steps, so it must run before any tutorial is made.
    void BuildOverlay() {
        balloon = &kinloom::BuildingDescView::BuildInto(*canvasObject);
        engine::ui::ViewBuilder b(*canvasObject);
        b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-60, -60}).Size({80, 80}).Bind(closeButton);
        b.Panel("Iris").Stretch().Group(0, false, false);
        iris = &b.Last().AddComponent<kinloom::IrisMasker>();
        b.Bind(iris->_canvasGroup);
        b.Image("Veil", Color{0.05f, 0.04f, 0.1f, 0.55f}).Stretch().RaycastTarget(false);
        // Keep this order, because MakeTutorial picks the rings by index. The iris masker receives
        // the same four objects as masks.
        for (const char* name : {"AddPersonMask", "SiteMask", "BuildButtonMask", "CloseMask"}) {
            b.Image(name, Sprite::Shape("shape/ring?w=8"), Color::FromBytes(255, 236, 140)).Anchor({0.5f, 0.5f}).Size({190, 190}).RaycastTarget(false);
            masks.push_back(&b.Last());
            iris->_maskGOs.push_back(&b.Last());
        }
        b.End();
        b.Panel("HintBanner", Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 248, 225)).Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({620, 100}).Group(0, false, false);
        b.Bind(banner);
        b.Text("Text", "Drag a person into the slot", 34).Stretch().Color(Color::FromBytes(0x3B, 0x33, 0x52)).RaycastTarget(false);
        b.End();
        // Iterates over the addresses of the two member pointers, so one body can build either
        // finger and store it through the pointer at the end.
        for (auto* finger : {&pressFinger, &dragFinger}) {
            b.Image(finger == &pressFinger ? "PressFinger" : "DragFinger", Sprite::Emoji("\U0001F446")).Anchor({0.5f, 0.5f}).Size({96, 96}).RaycastTarget(false);
            auto& f = b.Last().AddComponent<kinloom::FingerCursor>();
            f._rectTransform = b.Last().GetRectTransform();
            f._image = b.Last().GetComponent<engine::ui::Image>();
            *finger = &f;
        }
    }

public:  // the tables' arrangements set them
    std::string latestTown = "town1";
    // Exactly the price of house2, so a test that lowers it by one makes that building
    // unaffordable.
    int hammers = 3;
    kinloom::Town* town = nullptr;
    kinloom::Building* house2 = nullptr;
    kinloom::Building* house1 = nullptr;
    std::vector<kinloom::TownLot*> lots;
    std::vector<engine::ui::Button*> siteButtons;
    kinloom::BuildingDescView* balloon = nullptr;
    engine::Ref<engine::ui::Button> closeButton;
    kinloom::IrisMasker* iris = nullptr;
    std::vector<engine::SceneObject*> masks;
    engine::Ref<engine::CanvasGroup> banner;
    kinloom::FingerCursor* pressFinger = nullptr;
    kinloom::FingerCursor* dragFinger = nullptr;
    // Null until MakeTutorial runs, as are the two steps below.
    kinloom::TownTutorialManager* manager = nullptr;
    kinloom::TownPersonTutorialStep* personStep = nullptr;
    kinloom::TownBuildTutorialStep* buildStep = nullptr;
    std::vector<kinloom::TownPersonData> births;
    std::vector<float> fingerAlphaAtBirth;
    // Holds "person" and "build" in the order the steps finished.
    std::vector<std::string> completed;
    // Mutable because SiteToScreen is const in the host interface.
    mutable int siteAsks = 0;
    // Both flags start as usable and change only when the tutorial calls the matching setter, so a
    // test can check that a lock was set and later lifted.
    bool headerUsable = true;
    bool closeUsable = true;
};

}  // namespace towntest
