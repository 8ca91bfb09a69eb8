/*
 * Checks the shop window as a whole: the order of its sections, the loading indicator, updates
 * that arrive while a page is filling, the offer reports and the loading of view templates. SetUp
 * writes a three-page store, boots the game, puts a recorder in place of the event adapter and
 * then initialises the live services. Tests open the shop through RemoteShop and step frames until
 * the indicator goes. A test that needs another configuration sets edit and calls SetUp again,
 * which restarts the game with it.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/SceneObject.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/EventService.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopSection.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/ShopWindow.h"
#include "sdk/liveops/ViewAssetLoader.h"
#include "LiveOpsFixture.h"

using namespace kinloom;
using sdk::liveops::ConfigService;

namespace {

// Offer reports as "<kind> <offer> [<source>]".
class OfferReports : public EventService {
public:
    // Writes into a vector owned by the fixture, because the recorder itself is handed over to
    // EventService and the tests read the lines without it.
    explicit OfferReports(std::vector<std::string>& lines) : lines_(lines) {}
    void OfferMissionStarted(const OfferData& o, const OfferTrackingInfo&, const std::string& s) override {
        lines_.push_back("started " + o.GetOfferUnnyId() + " [" + s + "]");
    }
    // Leaves the source out, so closing the shop gives plain "abandoned tlo_a".
    void OfferMissionAbandoned(const OfferData& o, const OfferTrackingInfo&, const std::string&) override {
        lines_.push_back("abandoned " + o.GetOfferUnnyId());
    }

private:
    std::vector<std::string>& lines_;
};

// The fixture's store in three pages ("Hammers", a page that hides its header, "Packs"); its time-limited
// offer tlo_a (of game event 7) has a shop-slot look of template "OfferCard"; the shop's texts come from the configuration.
class ShopWindowTest : public LiveOpsTest {
protected:
    // Does not call the base SetUp but runs the steps itself, because the recorder has to go in
    // between booting and initialising LiveOpsService. It can be called again within a test to
    // apply a new edit.
    void SetUp() override {
        editConfig = [this](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            // Headers and sections are numbered by page index. The quiet page is number 1 and
            // hides its header, so the window has a Section1 but no Header1.
            m["MyShopSection"] = nlohmann::ordered_json::parse(R"([
              {"id": "page_hammers", "Name": "Hammers", "Slots": ["slot_hammers"]},
              {"id": "page_quiet", "Name": "Quiet", "HideSection": true, "Slots": ["slot_noads"]},
              {"id": "page_packs", "Name": "Packs", "Slots": ["slot_once", "slot_pack"]}])");
            m["ShopSlotUI"] = nlohmann::ordered_json::parse(R"([{"id": "ui_offer", "Asset": "OfferCard"}])");
            // This link makes the offer a shop offer: without it the offers section is gone,
            // whereas a look without an asset keeps the section but gives no view.
            m["OfferTLO"][0]["ShopSlotUI"] = "ui_offer";
            // Offers are tracked under a numeric game event.
            m["LiveGameEvent"][0]["id"] = "7";
            // Has to name the event by the id set just above, or the placement would point to an
            // event that no longer exists.
            m["PopupEventPlacement"][0]["Events"] = {"7"};
            m["ShopUISettings"] = nlohmann::ordered_json::parse(
                R"([{"id": "shop_ui", "OffersSectionTitle": "shop.offers.title", "ShopTitle": "shop.title"}])");
            doc["localization"]["en"]["shop.offers.title"] = "Offers";
            doc["localization"]["en"]["shop.title"] = "Shop";
            // Runs after the changes above, so a test can remove or replace what they put in.
            if (edit) edit(doc);
        };
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
        Boot(false);
        // Replaced before LiveOpsService is initialised, so reports made from its start onwards
        // reach the vector.
        Get<EventService>().OverrideAdapter(std::make_unique<OfferReports>(reports));
        Get<LiveOpsService>().Initialize();
        Step(5);
        // Registered after the restart, so it belongs to the engine that the test goes on to use.
        RegisterTemplate("OfferCard");
    }
    template <class T>
    static T& Get() {
        return LiveOpsSystem::Get<T>();
    }
    // Registers a slot-sized prefab with a child called "FromTemplate". Tests look for that child
    // to tell a view made from a template from the default view, which has a "Name" child.
    void RegisterTemplate(const std::string& key) {
        GetEngine().GetRegistry().AddPrefab(engine::Prefab{key, [](engine::SceneObject& root) {
                                                                 engine::ui::ViewBuilder(root).Height(ShopWindow::kSlotHeight);
                                                                 engine::SceneObject::CreateUI("FromTemplate", &root);
                                                             },
                                                             true});
    }
    RemoteShop& Shop() { return Get<RemoteShopService>().remoteShop; }
    // Dereferences the window without a check, so call it, and the helpers built on it, after the
    // shop has been opened.
    ShopWindow& Window() { return *Shop().Window(); }
    bool Loading() { return Window()._contentLoadingContainer->IsActiveSelf(); }
    // The content's shown children, top to bottom.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (engine::Transform* child : Window()._content->Children())
            if (child->GetSceneObject().IsActiveSelf()) names.push_back(child->GetSceneObject().GetName());
        return names;
    }
    // Returns -1 for a section that does not exist, which keeps it apart from an existing section
    // with no views, 0.
    int SlotViews(const std::string& section) {
        engine::SceneObject* s = engine::ui::FindInView(Window().GetSceneObject(), section);
        return s ? s->GetTransform().ChildCount() : -1;
    }
    // Opens the shop with the first page's slot waiting for its template, so that page is still filling.
    ShopSectionProvider* OpenWithFirstPageFilling() {
        edit = [](auto& doc) {
            // Appended at the end, so the offer's look stays at index 0, where other edits expect
            // it.
            doc["models"]["ShopSlotUI"].push_back({{"id", "ui_slot"}, {"Asset", "SlotCard"}});
            doc["models"]["MyShopSlot"][0]["SlotUI"] = "ui_slot";
        };
        // The fixture has already been set up once without this edit, so the game is restarted
        // with it. The template is registered afterwards because the restart comes first in SetUp.
        SetUp();
        RegisterTemplate("SlotCard");
        if (!Shop().OpenShop("main_shop", "test")) return nullptr;
        auto* section = engine::ui::FindInView<ShopSection>(Window().GetSceneObject(), "Section0");
        auto* provider = section ? dynamic_cast<ShopSectionProvider*>(section->Provider()) : nullptr;
        // Also gives null when the page has finished filling, so a caller cannot go on and pass
        // without testing an update in the middle of a fill.
        return provider && provider->IsRefreshing() ? provider : nullptr;
    }
    // False when the shop refuses to open and also when it is still loading at the limit.
    bool OpenAndSettle() {
        const bool opened = Shop().OpenShop("main_shop", "test");
        return opened && StepUntil([this] { return !Loading(); }, 10);
    }

    std::function<void(nlohmann::ordered_json&)> edit;
    std::vector<std::string> reports;
};

TEST_F(ShopWindowTest, SectionsAreLaidOutOffersFirstThenPagesWithTheirHeaders) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> edit;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"three pages, the second without header", {},
         {"OffersHeader", "OffersSection", "Header0", "Section0", "Section1", "Header2", "Section2"}},
        {"no active pages", [](auto& doc) { doc["models"]["MyShopSection"] = nlohmann::ordered_json::array(); },
         {"OffersHeader", "OffersSection"}},
        {"no shop offers", [](auto& doc) { doc["models"]["OfferTLO"][0].erase("ShopSlotUI"); },
         {"Header0", "Section0", "Section1", "Header2", "Section2"}},
        {"no offers title", [](auto& doc) { doc["models"]["ShopUISettings"][0].erase("OffersSectionTitle"); },
         {"OffersSection", "Header0", "Section0", "Section1", "Header2", "Section2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty edit matters too: it clears what the previous case left here.
        edit = c.edit;
        SetUp();
        ASSERT_TRUE(OpenAndSettle());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Window()._header->GetText(), "Shop");
    }
    // Looks at the window of the last case, where the page "Packs" still holds slot_once and
    // slot_pack.
    EXPECT_EQ(SlotViews("Section2"), 2) << "a page's slots in its section";
}

TEST_F(ShopWindowTest, OffersWithoutAssetsShowTheirSectionWithoutViews) {
    // Removes the template name but keeps the look, so the offer still counts for the section and
    // its header.
    edit = [](auto& doc) { doc["models"]["ShopSlotUI"][0].erase("Asset"); };
    SetUp();
    ASSERT_TRUE(OpenAndSettle()) << "an offer without a template never keeps the shop waiting";
    EXPECT_EQ(Shown().front(), "OffersHeader");
    EXPECT_EQ(SlotViews("OffersSection"), 0);
}

TEST_F(ShopWindowTest, ContentStaysBehindTheIndicatorUntilEverySectionReported) {
    ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
    // The offer's template comes a frame later; the pages have none of their own and report at once.
    EXPECT_TRUE(Loading());
    // The one report still missing is that of the offers section, whose template has not arrived.
    EXPECT_EQ(Window().RequiredRefreshCallbacks(), 1);
    EXPECT_EQ(Window()._contentCanvasGroup->GetAlpha(), 0.f);
    // The reveal takes two frames: the first brings the template and the count falls to 0, the
    // second lays out the content, hides the indicator and raises the alpha from 0 to 1.
    Step();
    EXPECT_EQ(Window().RequiredRefreshCallbacks(), 0) << "the template arrived";
    EXPECT_TRUE(Loading()) << "laid out one frame later";
    Step();
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Window()._contentCanvasGroup->GetAlpha(), 1.f);
    EXPECT_NE(engine::ui::FindInView(Window().GetSceneObject(), "OffersSection/Offer0/FromTemplate"), nullptr);
}

TEST_F(ShopWindowTest, ATemplateThatIsNotFoundGivesTheDefaultViewAndNeverBlocks) {
    edit = [](auto& doc) { doc["models"]["ShopSlotUI"][0]["Asset"] = "NoSuchCard"; };
    SetUp();
    // Placed after SetUp, so it counts the messages logged while the shop opens and fills.
    engine::LogCapture log;
    ASSERT_TRUE(OpenAndSettle());
    EXPECT_NE(engine::ui::FindInView(Window().GetSceneObject(), "OffersSection/Offer0/Name"), nullptr);
    EXPECT_EQ(log.Count("No view template \"NoSuchCard\""), 1) << "logged once, though asked for twice";
}

TEST_F(ShopWindowTest, APriceOfUnknownTypeIsNeverSold) {
    edit = [](auto& doc) { doc["models"]["MyStoreItem"][1]["Price"] = {{"Type", 9}}; };
    // Capturing starts before SetUp here, because the message about the price comes while the
    // configuration is being loaded.
    engine::LogCapture log;
    SetUp();
    EXPECT_TRUE(log.Contains("si_noads has a price of unknown type 9"));
    ASSERT_TRUE(OpenAndSettle());
    // Section1 is the quiet page, which sells si_noads with the changed price; Section0 sells
    // hammers and serves as the comparison.
    auto* refused = engine::ui::FindInView<SlotView>(Window().GetSceneObject(), "Section1/Slot0");
    auto* sold = engine::ui::FindInView<SlotView>(Window().GetSceneObject(), "Section0/Slot0");
    ASSERT_TRUE(refused && sold);
    EXPECT_FALSE(refused->_buyButton->IsInteractable()) << "read as free before";
    EXPECT_EQ(refused->_buyButton->PriceProvider(), nullptr);
    EXPECT_NE(sold->_buyButton->PriceProvider(), nullptr);
    // Starts as true, so the test also fails if the purchase never answers.
    bool bought = true;
    Get<PurchaseService>().Purchase({sdk::liveops::PurchaseTarget::ShopSlot, "slot_noads", "si_noads"}, [&](bool ok) { bought = ok; });
    Step(3);
    EXPECT_FALSE(bought);
}

TEST_F(ShopWindowTest, OpeningTwiceTracksTwiceAndRebuildsClosingTracksAbandoned) {
    ASSERT_TRUE(OpenAndSettle());
    engine::SceneObject* first = engine::ui::FindInView(Window().GetSceneObject(), "Section0");
    // Opened again without closing: the content is built anew and the offer is reported as started
    // a second time.
    ASSERT_TRUE(OpenAndSettle());
    // The old pointer is compared as an address and not dereferenced, because its object belongs
    // to the content that was replaced.
    EXPECT_NE(engine::ui::FindInView(Window().GetSceneObject(), "Section0"), first) << "rebuilt";
    EXPECT_EQ(reports, (std::vector<std::string>{"started tlo_a [shop]", "started tlo_a [shop]"}));
    Shop().CloseShop();
    Step();
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_EQ(reports.back(), "abandoned tlo_a");
}

TEST_F(ShopWindowTest, OpeningWhileUnavailableDoesNothing) {
    // After this restart the live services have not been initialised, so the shop is unavailable
    // and an attempt to open it must leave no window and no report.
    RestartGameWithoutStart();
    EXPECT_FALSE(Shop().OpenShop("main_shop", "test"));
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShopWindowTest, AStoreUpdateRebuildsTheOpenShop) {
    ASSERT_TRUE(OpenAndSettle());
    engine::SceneObject* first = engine::ui::FindInView(Window().GetSceneObject(), "Section0");
    // The indicator is checked straight afterwards with no frame between, so the rebuild has to
    // begin inside the event.
    ConfigService::Instance().OnStoreUpdated.Invoke();
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(StepUntil([this] { return !Loading(); }, 10));
    EXPECT_NE(engine::ui::FindInView(Window().GetSceneObject(), "Section0"), first);
}

TEST_F(ShopWindowTest, APageUpdateDuringItsFillIsRunOnceTheFillEnds) {
    ShopSectionProvider* provider = OpenWithFirstPageFilling();
    ASSERT_NE(provider, nullptr);
    sdk::liveops::DefaultStore store = ConfigService::Instance().GetDefaultStore();
    sdk::liveops::ActivePage page = store.ActivePages[0];
    // Changes a local copy of the page, not the store. With the slot of the second page added it
    // holds two, which is the number expected once the fill ends.
    page.ActiveSlots.push_back(store.ActivePages[1].ActiveSlots[0]);
    // Arrives while the first fill still waits for its template, so the provider has to keep it
    // and run it afterwards.
    provider->OnStorePageUpdated(page);
    ASSERT_TRUE(StepUntil([this] { return !Loading(); }, 10));
    Step();
    EXPECT_EQ(SlotViews("Section0"), 2) << "the update was not dropped";
    EXPECT_NE(engine::ui::FindInView(Window().GetSceneObject(), "Section0/Slot0/FromTemplate"), nullptr);

    // Its last slot goes: header and section hide, and the window relays out all the same.
    const int before = Window().RequiredRefreshCallbacks();
    page.ActiveSlots.clear();
    provider->OnStorePageUpdated(page);
    EXPECT_FALSE(engine::ui::FindInView(Window().GetSceneObject(), "Section0")->IsActiveSelf());
    EXPECT_FALSE(engine::ui::FindInView(Window().GetSceneObject(), "Header0")->IsActiveSelf());
    // A section with nothing to show still reports its refresh, and that takes the count one below
    // its value before the update.
    EXPECT_EQ(Window().RequiredRefreshCallbacks(), before - 1);
}

TEST_F(ShopWindowTest, APageEmptiedDuringItsFillEndsHidden) {
    ShopSectionProvider* provider = OpenWithFirstPageFilling();
    ASSERT_NE(provider, nullptr);
    sdk::liveops::ActivePage page = ConfigService::Instance().GetDefaultStore().ActivePages[0];
    // The page loses its slot before the template arrives. The view of the earlier fill must not
    // bring the section back when that fill completes.
    page.ActiveSlots.clear();
    provider->OnStorePageUpdated(page);
    ASSERT_TRUE(StepUntil([this] { return !Loading(); }, 10));
    EXPECT_FALSE(engine::ui::FindInView(Window().GetSceneObject(), "Section0")->IsActiveSelf());
    EXPECT_FALSE(engine::ui::FindInView(Window().GetSceneObject(), "Header0")->IsActiveSelf());
}

TEST_F(ShopWindowTest, TheAssetLoaderAnswersEveryRequestOnceAndRefusesPaths) {
    engine::LogCapture log;
    // A loader of the test's own, so nothing has been loaded yet and the first requests have to
    // wait for a frame.
    sdk::liveops::ViewAssetLoader loader;
    engine::Lifetime owner;
    std::vector<std::string> answers;
    auto ask = [&](const std::string& name) {
        // The name is captured by copy because the answer can come in a later frame, when the
        // string passed in no longer exists.
        loader.Load(owner, name, [&answers, name](const sdk::liveops::ViewAssetLoader::Template& t) {
            answers.push_back(name + (t ? " found" : " missing"));
        });
    };
    // Answers are expected in the order of the requests, found and missing alike. Four of the six
    // names are refused with a "not a path" message, and the other missing one gets its own
    // message.
    for (const char* name : {"OfferCard", "NoSuchCard", "Cards/OfferCard", "..", "a\\b", ""}) ask(name);
    EXPECT_TRUE(answers.empty()) << "answered at a later frame";
    Step(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"OfferCard found", "NoSuchCard missing", "Cards/OfferCard missing",
                                                 ".. missing", "a\\b missing", " missing"}));
    EXPECT_EQ(log.Count("not a path"), 4);
    answers.clear();
    // No frame is stepped from here until the owner ends, so the three answers have to come from
    // results the loader has kept, and the log counts must stay as they were.
    ask("OfferCard");
    EXPECT_EQ(answers, std::vector<std::string>{"OfferCard found"}) << "a loaded template at once";
    ask("NoSuchCard");
    EXPECT_EQ(answers.size(), 2u) << "a missing one too, without a second log";
    EXPECT_EQ(log.Count("No view template \"NoSuchCard\""), 1);
    ask("Cards/OfferCard");
    EXPECT_EQ(answers.size(), 3u) << "a refused path too";
    EXPECT_EQ(log.Count("not a path"), 4);
    // A name not asked for before, so its request is still waiting when the owner ends. The count
    // must then stay at 3 even after two more frames.
    ask("OtherCard");
    owner.End();
    Step(2);
    EXPECT_EQ(answers.size(), 3u) << "nothing reaches an owner that ended";
}

}  // namespace
