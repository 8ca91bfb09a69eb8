/*
 * Runs the purchase store from its catalogue to its dialog and compares what a recording listener
 * heard with the expected lines. A test scripts the outcomes through the "store" settings section,
 * initialises the store with a listener, starts a purchase and steps the engine, since answers
 * come in later frames. Ownership and unfinished purchases are kept in the data folder, so
 * restarting the engine on the same folder shows what survives a run. Settings do not survive it
 * and have to be given again after each restart.
 */
#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "sdk/store/PurchaseDialog.h"
#include "sdk/store/PurchaseStore.h"
#include "foundation/PopupShots.h"
#include "support/PngImage.h"
#include "SdkFixture.h"

using engine::Json;
using namespace sdk::store;

namespace {

// Hears the store and writes down what it heard, one line per call.
struct Listener : StoreListener {
    std::vector<std::string> lines;
    std::vector<Product> delivered;
    // Returned for each delivered purchase. Set it to Pending before the purchase is made to leave
    // the purchase unfinished.
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    // The store gets a weak handle to this along with the plain reference to the listener, and so
    // can tell when the listener is gone. Declared last, it is destroyed before the vectors that
    // the callbacks write to.
    engine::Lifetime life;

    void OnInitialized(StoreController&, ExtensionProvider&) override { lines.push_back("initialised"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        lines.push_back(std::string("init failed ") + ReasonName(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        lines.push_back("bought " + p.definition.id);
        delivered.push_back(p);
        return result;
    }
    void OnPurchaseFailed(const Product* p, PurchaseFailureReason reason) override {
        // The product is null when the requested id is not known to the store; the line then says
        // "none".
        lines.push_back("failed " + (p ? p->definition.id : std::string("none")) + " " + ReasonName(reason));
    }
};

ConfigurationBuilder WholeCatalogue() {
    ConfigurationBuilder b;
    // Kept in a named local so that the catalogue outlives the loop over its items.
    const ProductCatalog catalog = ProductCatalog::LoadDefault();
    for (const auto& item : catalog.Items()) b.AddProduct(item.id, item.type);
    return b;
}

using Lines = std::vector<std::string>;

}  // namespace

class StoreTest : public SdkTest {
protected:
    PurchaseStore& Store() { return PurchaseStore::Current(); }
    // Starts the store for `l` and runs the frames that deliver what comes again at the start.
    void Start(Listener& l) {
        // The listener must stay alive as long as answers are wanted: once its `life` has ended,
        // the store drops them.
        Store().Initialize(l.life.GetWeak(), l, WholeCatalogue());
        Step(3);
        ASSERT_TRUE(Store().IsInitialized());
    }
    std::string OwnedFile() { return Read(dir / "store" / "owned.json"); }
};

TEST_F(StoreTest, TheCatalogueSkipsEntriesWithoutIdOrWithAnUnknownType) {
    engine::LogCapture log;
    auto catalog = ProductCatalog::Parse(R"({"products": [
        {"id": "a", "store_id": "com.kinloom.a", "title": "A", "price_text": "€1", "price": 1.0, "currency": "EUR", "type": "consumable"},
        {"title": "no id", "type": "consumable"},
        {"id": "b", "type": "lifetime"},
        {"id": "c", "type": "subscription"},
        {"id": "a", "type": "non_consumable"},
        7
    ]})", "fixture");
    // Of the six entries only the first "a" and "c" stay. The other four are skipped with one
    // error each: no id, an unknown type, an id already taken (the first entry wins) and a 7 that
    // is not an object.
    ASSERT_EQ(catalog.Items().size(), 2u);
    EXPECT_EQ(catalog.Items()[0].storeId, "com.kinloom.a");
    EXPECT_EQ(catalog.Items()[1].storeId, "c") << "no store id: the product's own";
    EXPECT_EQ(catalog.Items()[1].type, ProductType::Subscription);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skipped"), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "lifetime"), 1) << "the unknown type is named";

    // A document whose root is not an object gives an empty catalogue.
    EXPECT_TRUE(ProductCatalog::Parse("[1]", "fixture").Items().empty());
    EXPECT_GE(ProductCatalog::LoadDefault().Items().size(), 5u) << "the shipped catalogue";
}

TEST_F(StoreTest, EachScriptedPurchaseIsAnsweredOnceByItsOutcome) {
    struct Case {
        const char* name;
        Json script;  // null: no script at all
        Lines expected;
    };
    // A script is a list of outcomes, one for each purchase. Besides "buy", "cancel" and "fail" it
    // can name a failure reason, which reaches the listener unchanged. Without a script and
    // without a dialog, the purchase counts as cancelled by the user.
    const Case cases[] = {
        {"buy", {"buy"}, {"bought kinloom.coins_small"}},
        {"cancel", {"cancel"}, {"failed kinloom.coins_small UserCancelled"}},
        {"fail", {"fail"}, {"failed kinloom.coins_small Unknown"}},
        {"a named reason", {"PaymentDeclined"}, {"failed kinloom.coins_small PaymentDeclined"}},
        {"none left", nullptr, {"failed kinloom.coins_small UserCancelled"}},
    };
    for (const auto& c : cases) {
        Restart();
        if (!c.script.is_null()) Behave("store", {{"purchase", {{"script", c.script}}}});
        Listener l;
        Start(l);
        // Drops the "initialised" line, and anything delivered again at the start, so that only
        // the purchase's own answer is compared.
        l.lines.clear();
        Store().InitiatePurchase("kinloom.coins_small");
        EXPECT_TRUE(Store().PurchaseOpen()) << c.name;
        EXPECT_TRUE(l.lines.empty()) << c.name << ": never inside the call";
        Step(5);
        EXPECT_EQ(l.lines, c.expected) << c.name;
        EXPECT_FALSE(Store().PurchaseOpen()) << c.name;
        EXPECT_EQ(Store().Dialog(), nullptr) << c.name << ": headless, no dialog";
    }
}

TEST_F(StoreTest, ABoughtProductCarriesATransactionAndAReceiptThatNoLogShows) {
    Behave("store", {{"purchase", {{"script", {"buy", "buy"}}}}});
    engine::LogCapture log;
    Listener l;
    Start(l);
    Store().InitiatePurchase("kinloom.noads");
    Step(2);
    Store().InitiatePurchase("kinloom.coins_large");
    Step(2);
    ASSERT_EQ(l.delivered.size(), 2u);
    const Product& p = l.delivered[0];
    EXPECT_TRUE(p.hasReceipt);
    EXPECT_FALSE(p.receipt.empty());
    EXPECT_NE(p.transactionID, l.delivered[1].transactionID);
    EXPECT_EQ(p.metadata.localizedTitle, "No Ads");
    EXPECT_FALSE(p.metadata.localizedPriceString.empty());
    // The receipt delivered to the listener and the one on the store's own product differ in
    // lifetime: after completion, the store's product keeps it only for something that can be
    // owned.
    EXPECT_TRUE(Store().FindProduct("kinloom.noads")->hasReceipt) << "a non-consumable is owned";
    EXPECT_FALSE(Store().FindProduct("kinloom.coins_large")->hasReceipt) << "a consumable is not";
    for (const auto& d : l.delivered)
        EXPECT_FALSE(log.Contains(d.receipt));
}

TEST_F(StoreTest, AnUnknownIdAndASecondPurchaseFailAtOnceAndTheFirstStillEndsOnce) {
    // The delay of 500 ms keeps the second purchase open while the third is asked for. The
    // script's single "buy" is still there for it, so the unknown id before it uses up no entry.
    Behave("store", {{"purchase", {{"delay", 500}, {"script", {"buy"}}}}});
    Listener l;
    Start(l);
    l.lines.clear();
    engine::LogCapture log;
    Store().InitiatePurchase("kinloom.nothing");
    Store().InitiatePurchase("kinloom.coins_small");
    Store().InitiatePurchase("kinloom.coins_large");
    Step();
    EXPECT_EQ(l.lines, (Lines{"failed none ProductUnavailable", "failed kinloom.coins_large ExistingPurchasePending"}))
        << "both in the next frame, before the open one";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "kinloom.nothing"), 1) << "the unknown id is logged";
    // Together with the step above, 41 frames are about 680 ms, enough for the delayed answer. The
    // count of three lines then shows that nothing was answered twice.
    Step(40);
    EXPECT_EQ(l.lines.back(), "bought kinloom.coins_small");
    EXPECT_EQ(l.lines.size(), 3u);
}

TEST_F(StoreTest, AnswersForAnEndedOwnerAreDroppedAndANewOwnerCanBuy) {
    Behave("store", {{"purchase", {{"script", {"buy", "buy"}}}}});
    auto first = std::make_unique<Listener>();
    Store().Initialize(first->life.GetWeak(), *first, WholeCatalogue());
    // The listener goes before any frame has run, so the answer to Initialize finds its owner
    // ended and must not touch the dangling reference.
    first.reset();
    Step(3);
    EXPECT_FALSE(Store().IsInitialized()) << "the answer to an ended owner was dropped";

    auto second = std::make_unique<Listener>();
    Start(*second);
    Store().InitiatePurchase("kinloom.coins_small");
    // The same with a purchase under way. It uses the first "buy" of the script, and the second is
    // left for the third listener.
    second.reset();
    Step(3);
    Listener third;
    Start(third);
    Store().InitiatePurchase("kinloom.coins_small");
    Step(2);
    // A single "bought" line also shows that the dropped purchase is not delivered again when the
    // third listener starts the store.
    EXPECT_EQ(third.lines, (Lines{"initialised", "bought kinloom.coins_small"})) << "the dropped purchase no longer blocks";
}

TEST_F(StoreTest, AFailedStartAnswersOnceWithItsReason) {
    for (bool noProducts : {false, true}) {
        Restart();
        if (!noProducts) Behave("store", {{"init", {{"fail", true}}}});
        Listener l;
        // The builder's only product is missing from the catalogue, which leaves the store nothing
        // to sell. The other round uses the whole catalogue and fails by its settings instead.
        ConfigurationBuilder b = noProducts ? ConfigurationBuilder().AddProduct("unlisted", ProductType::Consumable) : WholeCatalogue();
        // Start() would not do here, because it asserts that the store is initialised.
        Store().Initialize(l.life.GetWeak(), l, b);
        Step(3);
        EXPECT_EQ(l.lines, Lines{noProducts ? "init failed NoProductsAvailable" : "init failed PurchasingUnavailable"});
        EXPECT_FALSE(Store().IsInitialized());
    }
}

TEST_F(StoreTest, OwnedNonConsumablesAndPendingPurchasesComeBackAfterARestart) {
    Behave("store", {{"purchase", {{"script", {"buy", "buy"}}}}});
    {
        Listener l;
        Start(l);
        Store().InitiatePurchase("kinloom.unlock_stories");
        Step(2);
        // From here on a purchase stays pending although the listener answers Complete. The story
        // unlock was bought before this and is simply owned.
        Behave("store", {{"leave_pending", true}, {"purchase", {{"script", {"buy"}}}}});
        Store().InitiatePurchase("kinloom.coins_small");
        Step(2);
        EXPECT_EQ(l.lines, (Lines{"initialised", "bought kinloom.unlock_stories", "bought kinloom.coins_small"}));
    }
    // Two runs, because coming back once must not use up either purchase. The owned product comes
    // first, then the pending one, whose completion `leave_pending` holds back each time.
    for (int run = 0; run < 2; ++run) {
        Restart();
        Behave("store", {{"leave_pending", true}});
        Listener l;
        Start(l);
        EXPECT_EQ(l.lines, (Lines{"initialised", "bought kinloom.unlock_stories", "bought kinloom.coins_small"})) << run;
        EXPECT_TRUE(Store().FindProduct("kinloom.unlock_stories")->hasReceipt);
        ASSERT_EQ(l.delivered.size(), 2u);
        EXPECT_FALSE(l.delivered[1].transactionID.empty());
    }
    // Clears the pending purchase but not the ownership, and the next run on the same folder still
    // sees it that way.
    Store().ClearTransactionLog();
    Restart();
    Listener l;
    Start(l);
    EXPECT_EQ(l.lines, (Lines{"initialised", "bought kinloom.unlock_stories"})) << "cleared: the pending one no longer comes";
}

TEST_F(StoreTest, APurchaseTheListenerLeavesPendingComesAgainUntilItIsCompleted) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    {
        Listener l;
        // Here the listener itself holds the purchase back, without the `leave_pending` setting.
        // The next run's listener answers with the default Complete, which ends it, so the third
        // run hears nothing of it.
        l.result = PurchaseProcessingResult::Pending;
        Start(l);
        Store().InitiatePurchase("kinloom.coins_large");
        Step(2);
    }
    Restart();
    {
        Listener l;
        Start(l);
        EXPECT_EQ(l.lines, (Lines{"initialised", "bought kinloom.coins_large"}));
    }
    Restart();
    Listener l;
    Start(l);
    EXPECT_EQ(l.lines, Lines{"initialised"}) << "completed at the last start";
}

TEST_F(StoreTest, AnUnreadableLedgerIsMovedAsideAndTheStoreStartsEmpty) {
    // The first text is not JSON at all; the second parses, but its "owned" is a number. Both are
    // treated as unreadable, and the text is kept unchanged in the .bad file.
    for (const char* text : {"{ broken", R"({"owned": 5})"}) {
        Write(dir / "store" / "owned.json", text);
        // The file is written before the restart so that the new run's store is the one to meet
        // it.
        Restart();
        engine::LogCapture log;
        Listener l;
        Start(l);
        EXPECT_EQ(l.lines, Lines{"initialised"}) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "moved aside"), 1) << text;
        EXPECT_EQ(Read(dir / "store" / "owned.json.bad"), text);
        std::filesystem::remove(dir / "store" / "owned.json.bad");
    }
}

namespace {

// Corners 0 and 2 lie diagonally opposite, so halfway between them is the middle: (100, 200) and
// (300, 260) give (200, 230).
engine::Vec2 CentreOf(engine::SceneObject& o) {
    auto c = o.GetRectTransform()->GetWorldCorners();
    return {engine::math::Lerp(c[0].x, c[2].x, 0.5f), engine::math::Lerp(c[0].y, c[2].y, 0.5f)};
}

}  // namespace

TEST_F(StoreTest, TheDialogAsksAndAClickOnBuyOrCancelAnswersOnce) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    // The dialog needs something to draw on; without a backend the store answers by itself and
    // Dialog() stays null. No purchase script is set, so the clicks decide.
    render.SetBackend(engine::MakeOffscreenBackend({540, 960}));
    Behave("store", {{"focus_loss", true}});
    Listener l;
    Start(l);
    l.lines.clear();
    bool focused = true;
    GetEngine().GetApplication().AddFocusListener(GetEngine(), [&](bool f) { focused = f; });

    Store().InitiatePurchase("kinloom.noads");
    // The dialog and the loss of focus are there as soon as InitiatePurchase returns, without a
    // step; only the answer waits for later frames.
    engine::SceneObject* dialog = Store().Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(focused) << "the dialog takes the focus";
    auto* question = engine::ui::FindInView<engine::ui::Text>(*dialog, "Question");
    ASSERT_NE(question, nullptr);
    const std::string price = Store().FindProduct("kinloom.noads")->metadata.localizedPriceString;
    EXPECT_EQ(question->GetText(), "Buy No Ads for " + price + "?");
    Step(2);
    ASSERT_TRUE(popuptest::Shot(GetEngine(), dir, "store_purchase_dialog.png"));
    auto png = testsupport::PngImage::Load((dir / "store_purchase_dialog.png").string());
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(4), 8u) << "a dialog with text, not a flat fill";

    auto& input = GetEngine().Module<engine::Input>();
    for (const char* button : {"Cancel", "Buy"}) {
        // The first round uses the dialog opened above, which Cancel closes; the second round
        // needs a new one for Buy.
        if (!Store().Dialog()) Store().InitiatePurchase("kinloom.noads");
        Step();
        engine::SceneObject* target = engine::ui::FindInView(*Store().Dialog(), button);
        ASSERT_NE(target, nullptr);
        input.Script().Tap(input.NextFrame(), CentreOf(*target));
        // The point is worked out now, while the button still exists; three frames later only the
        // position is used.
        input.Script().Tap(input.NextFrame() + 3, CentreOf(*target));  // a second click on the closed dialog
        Step(8);
        EXPECT_EQ(Store().Dialog(), nullptr) << button;
        EXPECT_TRUE(focused) << button;
    }
    // One line for each round: the second clicks added no answer and opened no purchase.
    EXPECT_EQ(l.lines, (Lines{"failed kinloom.noads UserCancelled", "bought kinloom.noads"}));
}
