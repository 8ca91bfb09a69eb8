/*
 * Drives one IAPManager against a scripted store and compares the strings its callbacks and events
 * push into a journal, so that both the content and the order of the answers are checked. A test
 * sets the store's behaviour first, then lets Begin subscribe and initialise, then buys and steps
 * frames until the answer has come. The purchase events are static and so shared by the managers
 * of the process, while the initialised event belongs to one manager. Restart stands for a new
 * session: the purchase count begins again, but an owned product stays known to the store.
 */
#include <nlohmann/json.hpp>

#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "platform/IAPManager.h"
#include "sdk/SdkFixture.h"

using engine::Json;
using kinloom::IAPManager;
using Lines = std::vector<std::string>;

namespace {

// An unknown id reaches the failure callback as a null product, so null needs a text of its own:
// the journal then reads "onFail none".
std::string Id(const IAPManager::Product* p) { return p ? p->definition.id : "none"; }
int IapBought() { return kinloom::RuntimeData::GameplayStats().MonetizationData.IapBought; }

}  // namespace

// One manager over the store, with a journal of its callbacks and of the process-wide events in order.
class IAPManagerTest : public SdkTest {
protected:
    // Listeners go in before InitializeWithProducts, so that no announcement of the start-up can
    // slip past the journal. It returns void because ASSERT_TRUE needs that, and a failed
    // ASSERT_TRUE leaves this function, not the calling test.
    void Begin() {
        iap = std::make_unique<IAPManager>();
        iap->SetDebugMode(true);
        IAPManager::OnPurchaseStart().Add(GetEngine(), [this](const IAPManager::Product* p) { journal.push_back("start " + Id(p)); });
        IAPManager::OnPurchaseSuccess().Add(GetEngine(), [this](const IAPManager::Product& p) { journal.push_back("success " + Id(&p)); });
        IAPManager::OnPurchaseFailure().Add(GetEngine(), [this](IAPManager::FailureReason r) {
            journal.push_back(std::string("failure ") + sdk::store::ReasonName(r));
        });
        IAPManager::OnRestorePurchase().Add(GetEngine(), [this](const IAPManager::Product& p) { journal.push_back("restore " + Id(&p)); });
        iap->InitializedCallback.Add(GetEngine(), [this](IAPManager&) { journal.push_back("initialised"); });
        iap->InitializeWithProducts({}, [this] { journal.push_back("on initialised"); });
        Step(3);
        ASSERT_TRUE(iap->IsInitialized());
    }
    // A direct purchase whose callbacks write into the journal.
    void Buy(const std::string& id, const std::string& location = "shop") {
        // The onSuccess and onFail prefixes differ from the events' success and failure, so the
        // journal shows which of the two channels spoke first.
        iap->InitiatePurchase(id, location, [this](const IAPManager::Product* p) { journal.push_back("onSuccess " + Id(p)); },
                              [this](const IAPManager::Product* p) { journal.push_back("onFail " + Id(p)); });
    }

    std::unique_ptr<IAPManager> iap;
    Lines journal;
};

TEST_F(IAPManagerTest, EachDirectPurchaseCallsOneCallbackAndAnnouncesInOrder) {
    struct Case {
        const char* outcome;
        Lines expected;
    };
    // The buyer's own callback comes before the process-wide event, for example "onFail" and then
    // "failure UserCancelled".
    const Case cases[] = {
        {"buy", {"start kinloom.coins_small", "onSuccess kinloom.coins_small", "success kinloom.coins_small"}},
        {"cancel", {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure UserCancelled"}},
        {"PaymentDeclined", {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure PaymentDeclined"}},
    };
    for (const auto& c : cases) {
        // A new session per case keeps the counts apart: the buy case leaves the count at 1, and
        // the cancel case after it expects 0.
        Restart();
        Behave("store", {{"purchase", {{"script", {c.outcome}}}}});
        journal.clear();
        // Created ahead of Begin so that the debug lines of the start-up are captured as well.
        engine::LogCapture log;
        Begin();
        EXPECT_EQ(journal, (Lines{"initialised", "on initialised"}));
        journal.clear();
        Buy("kinloom.coins_small", "main_menu");
        // No step has run since the request, so the store's answer is still to come; until then
        // the manager keeps both the flag and the location.
        EXPECT_TRUE(iap->IsPurchasing);
        EXPECT_EQ(iap->CurrentLocation(), "main_menu");
        Step(5);
        EXPECT_EQ(journal, c.expected) << c.outcome;
        EXPECT_EQ(IapBought(), std::string(c.outcome) == "buy" ? 1 : 0) << c.outcome << ": the level's purchases";
        EXPECT_FALSE(iap->IsPurchasing);
        EXPECT_EQ(iap->CurrentLocation(), "");
        for (const auto& p : sdk::store::PurchaseStore::Current().Products()) {
            if (p.hasReceipt) {
                EXPECT_FALSE(log.Contains(p.receipt));
            }
        }
        // Searches for the quoted key alone, so it has something to check even when the loop above
        // found no product with a receipt.
        EXPECT_FALSE(log.Contains("\"Store\"")) << "no receipt in the debug lines";
    }
}

// The two refusals leave different traces. An unknown id gives onFail and a failure event, while a
// second purchase gives its own onFail and no event, as the first one is still running.
TEST_F(IAPManagerTest, AnUnknownIdAndASecondPurchaseFailAtOnce) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    Begin();
    journal.clear();
    Buy("kinloom.nothing");
    EXPECT_EQ(journal, (Lines{"onFail none", "failure Unknown"})) << "inside the call, with no start";
    EXPECT_FALSE(iap->IsPurchasing);

    journal.clear();
    Buy("kinloom.coins_small");
    Buy("kinloom.coins_large");
    // Starts as true, so that false afterwards proves the callback ran and reported a refusal.
    bool finished = true;
    iap->Purchase("kinloom.noads", [&](bool ok) { finished = ok; });
    EXPECT_EQ(journal, (Lines{"start kinloom.coins_small", "onFail kinloom.coins_large"}));
    EXPECT_FALSE(finished) << "the adapter's purchase is refused at once too";
    Step(3);
    EXPECT_EQ(journal.back(), "success kinloom.coins_small");
    // The two refused requests must neither take over nor repeat the callback of the purchase that
    // was under way.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onSuccess kinloom.coins_small"), 1);
}

TEST_F(IAPManagerTest, TheAdapterPurchaseFinishesOnceAndReadsTheProduct) {
    Behave("store", {{"purchase", {{"script", {"buy", "cancel"}}}}});
    Begin();
    // A list instead of a flag, because a callback that ran twice would show up as an extra entry.
    // The script answers the first purchase with buy and the second with cancel, hence true, then
    // false.
    std::vector<bool> finished;
    iap->Purchase("kinloom.coins_large", [&](bool ok) { finished.push_back(ok); });
    Step(3);
    iap->Purchase("kinloom.coins_large", [&](bool ok) { finished.push_back(ok); });
    Step(3);
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
    auto info = iap->GetProductInfo("kinloom.coins_large");
    ASSERT_TRUE(info);
    // The lookup takes the game's id, and the result carries the longer id used with the store.
    EXPECT_EQ(info->ProductID, "com.kinloom.familytree.coins_large");
    EXPECT_EQ(info->ProductType, 0);
    EXPECT_FALSE(iap->GetProductInfo("kinloom.nothing"));
}

TEST_F(IAPManagerTest, ARestoredNonConsumableIsAnnouncedAfterARestartWithoutCallbacks) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    Begin();
    Buy("kinloom.noads");
    Step(3);
    EXPECT_EQ(iap->GetPurchasedNonConsumableIds(), Lines{"kinloom.noads"});

    Restart();
    iap.reset();
    journal.clear();
    // The delay holds back the answer for coins_small, so that the re-delivery of noads comes in
    // while that purchase is still open.
    Behave("store", {{"purchase", {{"delay", 100}, {"script", {"buy"}}}}});
    iap = std::make_unique<IAPManager>();
    iap->InitializeWithProducts({}, {});
    // Listeners added after InitializeWithProducts still hear the restore, since no step has run
    // in between. There is none for the start event, which is why the expected journal has no
    // start line.
    IAPManager::OnRestorePurchase().Add(GetEngine(), [this](const IAPManager::Product& p) { journal.push_back("restore " + Id(&p)); });
    IAPManager::OnPurchaseSuccess().Add(GetEngine(), [this](const IAPManager::Product& p) { journal.push_back("success " + Id(&p)); });
    Step();
    ASSERT_TRUE(iap->IsInitialized());
    // The re-delivery arrives while another product is being bought: it is a restore all the same.
    Buy("kinloom.coins_small");
    Step(12);
    // The restored product gets the restore and success events but no onSuccess: the callback
    // passed to Buy waits for its own product.
    EXPECT_EQ(journal, (Lines{"restore kinloom.noads", "success kinloom.noads", "onSuccess kinloom.coins_small",
                              "success kinloom.coins_small"}));
    // One restore and one purchase make 2. The noads purchase before the Restart is not in this
    // count, or it would be 3.
    EXPECT_EQ(IapBought(), 2) << "the restored one counts too";
    EXPECT_TRUE(iap->HasReceipt("kinloom.noads"));
    EXPECT_EQ(iap->GetProductType("kinloom.noads"), kinloom::ProductType::NonConsumable);
}

TEST_F(IAPManagerTest, QueriesAndRestoreAnswerBeforeAndAfterTheStoreIsReady) {
    IAPManager early;
    std::vector<std::string> messages;
    auto restore = [&](bool ok, const std::string& m) { messages.push_back((ok ? "ok " : "no ") + m); };
    early.RestorePurchase(restore);
    // An empty callback is accepted too, and leaves no entry in messages.
    early.RestorePurchase({});
    EXPECT_EQ(early.GetProductPrice("kinloom.noads"), "");
    EXPECT_FALSE(early.GetProductType("kinloom.noads"));
    EXPECT_TRUE(early.GetPurchasedNonConsumableIds().empty());

    Begin();
    iap->RestorePurchase(restore);
    // Two entries, one per manager. The second is there without a step after the request, so the
    // refusal is given inside the call.
    EXPECT_EQ(messages, (Lines{"no Not initialized yet", "no Platform not provide restore capability"}));
    EXPECT_EQ(iap->GetProductPrice("kinloom.noads"), "€3.99");
    EXPECT_EQ(iap->GetProductPrice("kinloom.nothing"), "");
    EXPECT_FALSE(iap->GetProductType("kinloom.nothing"));
    EXPECT_FALSE(iap->HasReceipt("kinloom.noads"));
}

TEST_F(IAPManagerTest, AFailedStartNeverCallsTheInitialisedCallback) {
    Behave("store", {{"init", {{"fail", true}}}});
    IAPManager manager;
    // Shared by the event and the callback, so either one firing would make it nonzero.
    int ready = 0;
    manager.InitializedCallback.Add(GetEngine(), [&](IAPManager&) { ++ready; });
    manager.InitializeWithProducts({}, [&] { ++ready; });
    Step(5);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(manager.IsInitialized());
}

// Each store answer ends the purchase under way once and leaves the manager free; what comes after the bound,
// and an owned product bought again, arrives as a restore.
TEST_F(IAPManagerTest, EveryStoreAnswerEndsThePurchaseOnceAndFreesTheManager) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        int delayMs;
        const char* product;
        Lines expected;
    };
    const Case cases[] = {
        {"success", {"buy"}, 0, "kinloom.coins_small",
         {"start kinloom.coins_small", "onSuccess kinloom.coins_small", "success kinloom.coins_small"}},
        {"failure", {"PaymentDeclined"}, 0, "kinloom.coins_small",
         {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure PaymentDeclined"}},
        {"cancel", {"cancel"}, 0, "kinloom.coins_small",
         {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure UserCancelled"}},
        {"no reply", {"silent"}, 0, "kinloom.coins_small",
         {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure Unknown"}},
        {"late reply", {"buy"}, 1500, "kinloom.coins_small",
         {"start kinloom.coins_small", "onFail kinloom.coins_small", "failure Unknown", "restore kinloom.coins_small",
          "success kinloom.coins_small"}},
        {"already owned", {"buy", "buy"}, 0, "kinloom.noads",
         {"start kinloom.noads", "onFail kinloom.noads", "failure AlreadyOwned", "restore kinloom.noads", "success kinloom.noads"}},
        {"unknown product", {"buy"}, 0, "kinloom.nothing", {"onFail none", "failure Unknown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iap.reset();
        Restart();
        Behave("store", {{"purchase", {{"delay", c.delayMs}, {"script", c.script}}}});
        journal.clear();
        Begin();
        // With a bound of 1, the reply delayed by 1500 ms comes too late: the purchase has already
        // failed as Unknown, and the goods then arrive as a restore.
        iap->PurchaseReplyBound = 1;
        // Uses up the first "buy" of the script to own the product, so that the purchase under
        // test is the second one and meets AlreadyOwned.
        if (std::string(c.name) == "already owned") {
            Buy(c.product);
            Step(5);
        }
        journal.clear();
        Buy(c.product);
        // Long enough for the bound to pass and for the late reply to arrive after it.
        Step(60 * 3);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(iap->IsPurchasing) << "free again";
        bool finished = false;
        // The bool is ignored on purpose: this asks whether the manager answers again, not whether
        // the purchase succeeds.
        iap->Purchase("kinloom.coins_large", [&](bool) { finished = true; });
        EXPECT_TRUE(iap->IsPurchasing || finished) << "a later purchase is taken";
        Step(60 * 3);
        EXPECT_TRUE(finished) << "and answered";
    }
}
