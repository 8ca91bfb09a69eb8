/*
 * Runs the chain offer's popup from opening to its last step, with a test wallet, a test store and
 * a clock the tests can advance. The fixture adds an offer of eight steps to the live-ops
 * configuration and starts the services that pay and reward. Most tests open the popup through the
 * popup service, buy the front slot and step the engine frame by frame, because a purchase sets
 * off timed moves of slots and arrows that are checked midway and at the end. The last test makes
 * popups straight from their template to leave parts out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/COGridLayout.h"
#include "liveops/COPopup.h"
#include "liveops/COPopupTemplates.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "support/ScreenShot.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

// More than the ladder's six cells, so two steps begin out of sight and have to come in later.
constexpr int kSteps = 8;
constexpr int kFps = 60;

// A chain offer of eight steps, a coin each, in an event that ends an hour into the run.
class COPopupTest : public LiveOpsTest {
protected:
    void SetUp() override {
        // The edit must be in place before LiveOpsTest::SetUp runs, and the services are fetched
        // after it.
        editConfig = [this](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            nlohmann::ordered_json steps = nlohmann::ordered_json::array();
            for (int i = 1; i <= kSteps; ++i) {
                const std::string id = "si_step" + std::to_string(i);
                // Step i costs one coin from the wallet and gives i hammers.
                m["MyStoreItem"].push_back({{"id", id}, {"Name", "Step " + std::to_string(i)},
                                            {"Price", {{"Type", 1}, {"Items", {{{"ItemId", "item_coins"}, {"Count", 1}}}}}},
                                            {"Reward", {{{"ItemId", "item_hammers"}, {"Count", i}}}}});
                steps.push_back(id);
            }
            // The eight steps were appended last, so the size minus eight is the index of
            // si_step1. With 10 items in the list that is index 2.
            if (firstStepInStore) m["MyStoreItem"][m["MyStoreItem"].size() - kSteps]["Price"] = {{"Type", 0}, {"ProductId", kStepProduct}};
            m["COPopupUI"] = {{{"id", "co_popup_ui"}, {"Name", "Ladder"}, {"Asset", "COPopup"}}};
            m["OfferCO"] = {{{"id", "co_ladder"}, {"Name", "Ladder"}, {"StoreItems", steps}, {"PopupUI", "co_popup_ui"}, {"Priority", 1}}};
            // The event ends 3600 s after kNow, which is why tests advance the clock by 3601 s to
            // run it out.
            m["LiveGameEvent"].push_back({{"id", "99"}, {"Name", "Chain"}, {"StartTime", 1699999900}, {"EndTime", kNow + 3600}, {"Offers", {"co_ladder"}}});
        };
        LiveOpsTest::SetUp();
        LiveOpsSystem::Get<InventoryService>().Initialize(wallet_);
        LiveOpsSystem::Get<RewardService>().Initialize(wallet_);
        LiveOpsSystem::Get<PurchaseService>().Initialize(store_);
        Step(5);
    }

    OfferPopupService& Popups() { return LiveOpsSystem::Get<OfferPopupService>(); }
    // Returns null when the service refuses the offer, when no popup appears within the wait, or
    // when the popup is of another type, so callers assert on the result before using it.
    COPopup* Open() {
        if (!Popups().ShowOfferByUnnyId("co_ladder", nullptr)) return nullptr;
        StepUntil([&] { return Popups().CurrentPopup() != nullptr; }, 20);
        return dynamic_cast<COPopup*>(Popups().CurrentPopup());
    }
    // Buys the front step, the one that is unlocked. An ASSERT in here ends this helper but not
    // the calling test.
    static void Buy(COPopup& popup) {
        BuyButton* buy = popup.Slots().front()->GetBuyButton();
        ASSERT_TRUE(buy->IsInteractable());
        buy->TryToBuy();
    }
    // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 frames even if the product falls
    // just below 54.
    void Seconds(float s) { Step(static_cast<int>(s * kFps + 0.5f)); }
    static engine::Vec2 At(const engine::SceneObject& o) {
        const engine::Vec3 p = o.GetTransform().GetLocalPosition();
        return {p.x, p.y};
    }
    static std::string Counter(const COPopup& p) { return p._counter->GetText(); }

    // Expected places come from the template's own constants, so the tests pin the arrangement and
    // not the sizes.
    const COGridLayout::Geometry grid{.cell = COPopupTemplates::kCell, .spacing = COPopupTemplates::kSpacing, .topMargin = COPopupTemplates::kTopMargin};
    static constexpr const char* kStepProduct = "kinloom.chain_step1";
    bool firstStepInStore = false;
    TestWallet wallet_;
    TestStore store_;
};

// The same chain whose first step is a store product.
class COPopupStoreTest : public COPopupTest {
protected:
    // The fixture is constructed before SetUp runs, and SetUp is where the flag is read; setting
    // it in a test body would be too late.
    COPopupStoreTest() { firstStepInStore = true; }
};

TEST_F(COPopupTest, EightStepsOpenAsALadderOfSixWithFiveArrows) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Slots().size(), 8u);
    // The ladder winds through two columns: cells 0 and 1 in the first row, then 3 and 2 from
    // right to left, then 4 and 5. That is why the third and fourth steps have swapped cells.
    const int cells[] = {0, 1, 3, 2, 4, 5};
    for (int i = 0; i < kSteps; ++i) {
        const COPopupSlotView& slot = *popup->Slots()[i];
        const engine::SceneObject& o = slot.GetSceneObject();
        EXPECT_EQ(slot.GridIndex(), i);
        if (i < 6) {
            EXPECT_TRUE(o.IsActiveSelf()) << i;
            EXPECT_EQ(At(o), grid.GridPosition(cells[i])) << i;
        } else {
            EXPECT_FALSE(o.IsActiveSelf()) << i << " waits";
            EXPECT_EQ(At(o), grid.AppearPosition()) << i;
        }
        EXPECT_EQ(slot.IsUnlocked(), i == 0) << i;
        EXPECT_EQ(slot.LockIcon()->IsActiveSelf(), i != 0) << i;
        EXPECT_EQ(slot.GetBuyButton()->IsInteractable(), i == 0) << i;
    }
    ASSERT_EQ(popup->Arrows().size(), 5u);
    // The arrows follow the same path: right, down, left, down, right.
    const float turns[] = {0, 270, 180, 270, 0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(popup->Arrows()[k]->GetSceneObject().GetTransform().GetLocalEulerAngles().z, turns[k]) << k;
        // Each arrow sits halfway between neighbouring steps, so six cells make five arrows.
        EXPECT_EQ(At(popup->Arrows()[k]->GetSceneObject()), (grid.CellPosition(k) + grid.CellPosition(k + 1)) * 0.5f) << k;
    }
    EXPECT_EQ(Counter(*popup), "0/8");
}

TEST_F(COPopupTest, PicturesOfTheLadderBeforeAndAfterAPurchase) {
    // The off-screen backend is set before the popup opens, so the pictures need no window.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Step(30);
    EXPECT_EQ(popup->_headerTitle->GetText(), "Ladder");
    EXPECT_FALSE(popup->Slots()[0]->GetBuyButton()->_priceText->GetText().empty()) << "the price is drawn";
    testsupport::ExpectShot(GetEngine(), dir, "chain_popup_eight_steps.png");
    Buy(*popup);
    Seconds(3);
    EXPECT_EQ(Counter(*popup), "1/8");
    testsupport::ExpectShot(GetEngine(), dir, "chain_popup_one_bought.png");
}

TEST_F(COPopupTest, BuyingTheFirstStepMovesTheLadderOnePlaceBack) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // These are kept from before the purchase, because the bought slot leaves the list and the
    // indexes shift by one.
    auto first = popup->Slots()[0];
    auto second = popup->Slots()[1];
    auto third = popup->Slots()[2];
    auto seventh = popup->Slots()[6];
    Buy(*popup);
    Step();
    EXPECT_EQ(Counter(*popup), "1/8");
    EXPECT_EQ(popup->Slots().size(), 7u);
    EXPECT_TRUE(first->CompletedImage()->IsActiveSelf());
    EXPECT_TRUE(seventh->GetSceneObject().IsActiveSelf()) << "the seventh comes in at once";
    EXPECT_TRUE(seventh->IsNewSlot());

    // Together with the single step above this makes 55 frames, about 0.92 s, still short of the
    // one-second wait.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(first->GetSceneObject().GetTransform().GetLocalScale().x, 1) << "the bought step waits a second";
    EXPECT_EQ(At(second->GetSceneObject()), grid.CellPosition(1)) << "nothing moves before 1 s";
    Seconds(0.2f);  // 1.1 s: the new first has set off, the next waits for 1.25 s
    EXPECT_NE(At(second->GetSceneObject()), grid.CellPosition(1));
    EXPECT_EQ(At(third->GetSceneObject()), grid.CellPosition(2));
    EXPECT_LT(first->GetSceneObject().GetTransform().GetLocalScale().x, 1) << "shrinking";
    // Now at 85 frames, about 1.42 s, past the third slot's start at 1.25 s.
    Seconds(0.3f);
    EXPECT_NE(At(third->GetSceneObject()), grid.CellPosition(2));

    Seconds(2.5f);
    EXPECT_FALSE(first->GetSceneObject().IsActiveSelf());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(At(popup->Slots()[i]->GetSceneObject()), grid.CellPosition(i)) << i;
    EXPECT_FLOAT_EQ(seventh->GetSceneObject().GetTransform().GetLocalScale().x, 1) << "grown in at cell 5";
    EXPECT_EQ(At(seventh->GetSceneObject()), grid.CellPosition(5));
    EXPECT_EQ(popup->Arrows().size(), 5u) << "six or more left: every arrow stays";
    EXPECT_TRUE(second->IsUnlocked());
    EXPECT_FALSE(second->LockIcon()->IsActiveSelf()) << "the unlock clip ended";
    EXPECT_TRUE(second->GetBuyButton()->IsInteractable());
    EXPECT_TRUE(third->LockIcon()->IsActiveSelf());
}

// Paid through the store, the step moves the ladder on as a coin step does, and no coin goes.
TEST_F(COPopupStoreTest, AStepBoughtThroughTheStoreMovesTheLadderOn) {
    // The price is set before the popup opens, since the button's text is checked right after
    // opening.
    store_.prices[kStepProduct] = "$0.99";
    const int coins = wallet_.GetItemAmount("item_coins");
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto second = popup->Slots()[1];
    EXPECT_EQ(popup->Slots().front()->GetBuyButton()->_priceText->GetText(), "$0.99");
    Buy(*popup);
    Seconds(3);
    EXPECT_EQ(store_.payments, std::vector<std::string>{kStepProduct});
    EXPECT_EQ(wallet_.GetItemAmount("item_coins"), coins);
    EXPECT_EQ(Counter(*popup), "1/8");
    EXPECT_EQ(popup->Slots().front(), second);
    EXPECT_TRUE(second->IsUnlocked());
    EXPECT_TRUE(second->GetBuyButton()->IsInteractable());
}

TEST_F(COPopupTest, TheLastStepsTakeTheirArrowsAndTheLastClosesThePopup) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // arrows before each purchase -> the index that goes (-1: none)
    struct Case { size_t arrowsBefore; int removed; };
    // Holds the last three purchases. With three steps left there are two arrows and index 1 goes,
    // with two left index 0 goes, and with one left there is no arrow to take.
    std::vector<Case> cases;
    for (int bought = 0; bought < kSteps; ++bought) {
        const int left = kSteps - bought;
        const size_t before = popup->Arrows().size();
        // A copy, not a reference: it still holds the arrows from before the purchase, and the one
        // that can't be found in the list afterwards gives the removed index.
        const auto arrows = popup->Arrows();
        Buy(*popup);
        Step();
        int removed = -1;
        for (size_t k = 0; k < arrows.size(); ++k)
            if (std::find(popup->Arrows().begin(), popup->Arrows().end(), arrows[k]) == popup->Arrows().end()) removed = static_cast<int>(k);
        if (left <= 3) cases.push_back({before, removed});
        // The last purchase skips the wait, so the event can be ended while the bought slot is
        // still on screen.
        if (left == 1) break;
        Seconds(3);
        ASSERT_EQ(Popups().CurrentPopup(), popup) << "open after step " << bought + 1;
    }
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].arrowsBefore, 2u);
    EXPECT_EQ(cases[0].removed, 1) << "three left";
    EXPECT_EQ(cases[1].removed, 0) << "two left";
    EXPECT_EQ(cases[2].arrowsBefore, 0u);
    EXPECT_EQ(cases[2].removed, -1) << "one left";
    EXPECT_EQ(Counter(*popup), "8/8");
    // The live-ops stand-in keeps a finished chain active until its event ends: end it before the last
    // slot has gone, and the popup closes when it has.
    clock.Advance(engine::TimeSpan::FromSeconds(3601));
    Seconds(0.5f);
    EXPECT_EQ(Popups().CurrentPopup(), popup) << "still celebrating";
    Seconds(1.5f);
    EXPECT_EQ(Popups().CurrentPopup(), nullptr) << "the ended chain closes its popup";
}

// The reopened popup must be built from the progress made: 8 - 2 = 6 slots, with si_step3 in front
// and unlocked.
TEST_F(COPopupTest, ReopenedItStartsAtTheFirstStepNotBought) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 2; ++i) {
        Buy(*popup);
        Seconds(3);
    }
    popup->_closeButton->Press();
    Step(2);
    // The pointer is replaced, because the closed popup must not be used any more.
    popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Slots().size(), 6u);
    EXPECT_EQ(popup->Slots()[0]->StoreItem()->GetId(), "si_step3");
    EXPECT_TRUE(popup->Slots()[0]->IsUnlocked());
    EXPECT_EQ(Counter(*popup), "2/8");
    EXPECT_EQ(popup->Arrows().size(), 5u);
}

TEST_F(COPopupTest, AStepWithoutItsUnlockClipStillDropsItsLock) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One step without an animator, one whose animation component is gone.
    auto second = popup->Slots()[1];
    auto third = popup->Slots()[2];
    second->GetSceneObject().GetComponent<COPopupSlotUnlockAnimation>()->_animator = {};
    third->_unlockAnimation = {};
    // The first purchase unlocks the second step and the next one the third, so each damaged slot
    // has its turn. Buy also asserts that the front button can be pressed, so a step that stayed
    // locked would fail here.
    for (int i = 0; i < 2; ++i) {
        Buy(*popup);
        Seconds(3);
        if (i == 0) EXPECT_FALSE(second->LockIcon()->IsActiveSelf()) << "no animator: unlocked at once";
    }
    EXPECT_TRUE(third->IsUnlocked());
    EXPECT_FALSE(third->LockIcon()->IsActiveSelf());
    EXPECT_FALSE(second->GetSceneObject().IsActiveSelf()) << "bought and gone";
    EXPECT_EQ(Counter(*popup), "2/8");
}

TEST_F(COPopupTest, APressShakesOnlyALockedStep) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Both conditions are needed: the animator may be playing another clip, or still name the
    // shake after it has stopped.
    auto shakes = [&](int slot) {
        auto& o = popup->Slots()[slot]->GetSceneObject();
        o.GetComponent<LockedCOSlotAnimationTrigger>()->OnPointerDown({});
        auto* animator = o.GetComponent<engine::Animator>();
        return animator->IsPlaying() && animator->CurrentClip() == LockedCOSlotAnimationTrigger::kShake;
    };
    EXPECT_FALSE(shakes(0));
    EXPECT_TRUE(shakes(1));
}

TEST_F(COPopupTest, AnOfferRunningOutLeavesThePopupOpen) {
    COPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    clock.Advance(engine::TimeSpan::FromSeconds(3601));
    // 61 frames are just over a second, enough for anything that updates once a second to notice
    // the end. Unlike the finished chain above, this one has steps left and stays open.
    Step(61);
    EXPECT_FALSE(LiveOpsSystem::Get<OfferService>().IsOfferActive(*popup->OfferData));
    EXPECT_EQ(Popups().CurrentPopup(), popup);
}

TEST_F(COPopupTest, WithoutItsTemplatesOrOfferThePopupStaysEmpty) {
    engine::LogCapture log;
    engine::SceneObject* made = engine::Instantiate(COPopupTemplates::Popup());
    ASSERT_NE(made, nullptr);
    auto& popup = *made->GetComponent<COPopup>();
    // Called before Init, when the popup has no offer to match the id against.
    popup.OnStoreItemPurchased("si_step1");
    EXPECT_TRUE(popup.Slots().empty()) << "a report without an offer is ignored";

    // The templates are cleared before Init, which builds the slots and arrows from them.
    popup._slotTemplate = {};
    popup._arrowTemplate = {};
    std::shared_ptr<OfferData> offer;
    for (const auto& o : LiveOpsSystem::Get<OfferService>().AllOffers)
        if (o->GetOfferUnnyId() == "co_ladder") offer = o;
    ASSERT_NE(offer, nullptr);
    popup.Init(offer, LiveOpsSystem::Get<OfferService>(), Popups());
    EXPECT_TRUE(popup.Slots().empty());
    EXPECT_EQ(popup._gridLayout->GetSceneObject().GetTransform().ChildCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no ladder"), 1);
    EXPECT_EQ(Counter(popup), "0/8") << "the rest of the popup is still filled";

    // A slot template without an arrow template: the whole ladder, no arrows, and a purchase still moves it on.
    engine::SceneObject* second = engine::Instantiate(COPopupTemplates::Popup());
    ASSERT_NE(second, nullptr);
    auto& bare = *second->GetComponent<COPopup>();
    bare._arrowTemplate = {};
    bare.Init(offer, LiveOpsSystem::Get<OfferService>(), Popups());
    EXPECT_EQ(bare.Slots().size(), 8u);
    EXPECT_TRUE(bare.Arrows().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no arrows"), 1);
    bare.OnStoreItemPurchased("si_hammers");
    EXPECT_EQ(bare.Slots().size(), 8u) << "another store item bought: the ladder stays";
    bare.OnStoreItemPurchased("si_step1");
    EXPECT_EQ(bare.Slots().size(), 7u);
    EXPECT_TRUE(bare.Arrows().empty());
}

}  // namespace
