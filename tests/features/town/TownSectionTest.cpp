/*
 * Runs the town section's handler and window on made-up towns and checks loading, unlocking,
 * building, births, payments, the completion and saving. TownSectionTest is the shared harness:
 * Configure registers the towns, Save stores records, WithTutorial adds a tutorial and analytics,
 * and Start builds the window and the handler. They run in that order, because the handler gets
 * its services, town list and records when it starts. Tests then press buttons or call the
 * handler, step frames, and read the wallet, the scene, the recorded events or a record loaded
 * again from disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "app/HapticService.h"
#include "app/RuntimeData.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "platform/RvAdService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "engine/Assets.h"
#include "engine/DisposeBag.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/anim/Particles.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "features/town/TownCameraManager.h"
#include "engine/Prefs.h"
#include "engine/MessageBus.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/Town.h"
#include "features/town/TownBackground.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/TownConfig.h"
#include "features/town/TownFireworkSpawner.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownBaseTutorialStep.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownService.h"
#include "features/town/TownTutorialManager.h"
#include "features/town/TownWindow.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameFixture.h"
#include "game/manager/RootFixture.h"
#include "lobby/MenuButton.h"

using namespace kinloom;

namespace {

// A tutorial step that only counts what the section asks of it.
class CountingStep : public TownBaseTutorialStep {
public:
    // With these defaults the tutorial is unfinished but stands in nobody's way. A test sets done
    // to take it out of play, or turns navigate and hideLot off to see the section held back.
    bool done = false, navigate = true, hideLot = true;
    int runs = 0, closes = 0;
    bool IsStepCompleted() override { return done; }
    bool CanNavigate() override { return navigate; }
    bool CanHideLotDetail() override { return hideLot; }
    // Opening a balloon is allowed even while the tutorial runs, so a refusal in a test cannot
    // come from here.
    bool CanShowLotDetail(TownLot*) override { return true; }
    void HandleClose() override { ++closes; }

protected:
    void OnRun() override { ++runs; }
};

// Fixture towns "town1".."townN" under keys "Key_1".."Key_N", each with a free site ("free", 5 hammers, no
// person wanted) and a site that wants a woman ("home", 2 hammers); the handler and its window in the lobby's
// town section, with a wallet that starts empty.
class TownSectionTest : public GameTest {
protected:
    // Town n rewards n times this many coins.
    static constexpr int kTownReward = 40;
    // The order of declaration is the wiring: the wallet is built on the bus and the service on
    // the wallet. The handler comes after them and is therefore destroyed before them.
    engine::MessageBus bus;
    CurrencyService wallet{bus, nullptr, nullptr, nullptr};
    TownService service{&wallet};
    std::unique_ptr<TownSectionHandler> handler;
    TownWindow* window = nullptr;
    int initSignals = 0;
    // Section switches heard on the bus, whether the handler published them or a test did through
    // Ask.
    std::vector<SectionWindow::SectionType> toggles;

    // Towns in `missingAssets` have no asset; those in `emptyAssets` have one that holds no town.
    void Configure(int towns, const std::vector<int>& missingAssets = {}, const std::vector<int>& emptyAssets = {}) {
        // Writes the town list as JSON, the form the game itself parses. With three towns the coin
        // rewards are 40, 80 and 120.
        std::string list;
        for (int i = 1; i <= towns; ++i)
            list += (i > 1 ? "," : "") + std::string(R"({"Index":)") + std::to_string(i) + R"(,"Id":"town)" + std::to_string(i) +
                    R"(","TownKey":"Key_)" + std::to_string(i) + R"(","Rewards":[{"Type":)" + std::to_string(static_cast<int>(GameItemType::Coin)) +
                    R"(,"Count":)" + std::to_string(kTownReward * i) + "}]}";
        builtin_config::SetForRun(TownConfigs::Parse(R"({"Configs":[)" + list + "]}", "test"), "test", "a town list");
        for (int i = 1; i <= towns; ++i) {
            // The town stays in the configured list but has no prefab under its key, so loading it
            // fails while its place in the order remains.
            if (std::find(missingAssets.begin(), missingAssets.end(), i) != missingAssets.end()) continue;
            if (std::find(emptyAssets.begin(), emptyAssets.end(), i) != emptyAssets.end()) {
                // The prefab loads but builds an object without a Town component, the second way a
                // town can turn out to be missing.
                GetEngine().GetRegistry().AddPrefab({.key = "Key_" + std::to_string(i), .build = [](engine::SceneObject&) {}, .uiRoot = true});
                continue;
            }
            const std::string id = "town" + std::to_string(i);
            // The builder runs later, when the handler loads the key, so it holds its own copy of
            // the id.
            GetEngine().GetRegistry().AddPrefab({.key = "Key_" + std::to_string(i), .build = [id](engine::SceneObject& root) {
                auto& town = root.AddComponent<Town>();
                town.TownId = id;
                // A birth costs 3 hammers, less than the free site's 5 and more than the home's 2.
                // Many wallet amounts below are chosen around these three numbers.
                town._birthCost = {3};
                const std::pair<const char*, int> sites[] = {{"free", 5}, {"home", 2}};
                for (const auto& [name, cost] : sites) {
                    auto& lotObject = engine::SceneObject::CreateUI(std::string("Lot_") + name, &root);
                    auto& lot = lotObject.AddComponent<TownLot>();
                    lot._notifImage = &engine::SceneObject::CreateUI("Notif", &lotObject);
                    lot._notifImage->SetActive(false);
                    auto& building = engine::SceneObject::CreateUI(name, &root).AddComponent<Building>();
                    building.BuildingId = name;
                    building.BuildCost = cost;
                    if (std::string(name) == "home") building.PersonReqs = {{"", Gender::Female, Occupation::None}};
                    // One look for each building, which is why a build goes ahead without a
                    // choice. AddVilla adds a second look where a test needs one.
                    auto& look = engine::SceneObject::CreateUI("default", &building.GetSceneObject()).AddComponent<BuildingModel>();
                    look.ModelName = BuildingModel::kDefaultName;
                    building.Models = {&look};
                    lot.Building = &building;
                    town.TownLots.push_back(&lot);
                    town.Buildings.push_back(&building);
                }
            }, .uiRoot = true});
        }
    }

    // The pair is complete, then claimed. The records go into the manager's current instance, so a
    // test that calls ResetInstance has to do it before this.
    static void Save(std::map<std::string, std::pair<bool, bool>> towns) {
        auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        for (const auto& [id, state] : towns) record.AddOrUpdateTownData(TownData(id, state.first, state.second, {}, 0));
    }

    // The section's tutorial of one counting step, and analytics that record, before the handler starts.
    void WithTutorial() {
        // Each call makes new objects, so tests that loop over cases guard it with !tutorial and
        // keep one step and one analytics service.
        auto& o = engine::SceneObject::Create("TownTutorial");
        tutorial = &o.AddComponent<TownTutorialManager>();
        step = &o.AddComponent<CountingStep>();
        tutorial->_steps = {step};
        analytics = &engine::SceneObject::Create("Analytics").AddComponent<AnalyticService>();
        analytics->AddClient(&recorder);
    }
    // Counts from the start of the test or from the last time the recorder's events were cleared.
    int Sent(const std::string& name) const {
        return static_cast<int>(std::count_if(recorder.events.begin(), recorder.events.end(), [&](const AnalyticEvent& e) { return e.name == name; }));
    }
    // Asks for a section over the bus, as the lobby's menu button does, then gives the answer 20
    // frames, a third of a second.
    void Ask(SectionWindow::SectionType type) {
        bus.PublishAsync(MenuButton::ToggleSection(type));
        Step(20);
    }

    // Subscribes first, because TownInitializedSignal is sent while Initialize runs. Each call
    // adds another pair of listeners and a new window, so initSignals and toggles are exact counts
    // only in a test that starts once.
    void Start() {
        subscriptions.Add(bus.Subscribe<TownInitializedSignal>(lifetime, [this](const TownInitializedSignal&) { ++initSignals; }));
        subscriptions.Add(bus.SubscribeAsync<MenuButton::ToggleSection>(
            lifetime, [this](const MenuButton::ToggleSection& m, engine::CancelToken) -> engine::Task<> {
                toggles.push_back(m.SectionType);
                return {};
            }));
        auto& section = engine::SceneObject::CreateUI("TownSection");
        window = &TownWindow::Build(section);
        window->_tutorialManager = tutorial;
        // The service pointers are read here. rvAds, tutorial and analytics have to be set before
        // Start, and stay null in tests that do without them.
        handler = std::make_unique<TownSectionHandler>(
            nullptr, bus, TownSectionHandler::Services{.townService = &service, .currencyService = &wallet, .analyticService = analytics, .rvAdService = rvAds,
                                                     .showOffers = [this](const std::string& placement) { offerPlacements.push_back(placement); }});
        handler->SetWindow(window);
        handler->Initialize();
    }

    // A premium look beside the building's plain one.
    static BuildingModel& AddVilla(Building& building) {
        // Gives a built or unbuilt site a second look at run time. Its payment type marks it as
        // premium; the price itself comes from the remote configuration.
        auto& villa = engine::SceneObject::CreateUI("villa", &building.GetSceneObject()).AddComponent<BuildingModel>();
        villa.ModelName = "villa";
        villa.PaymentType = PaymentType::HardCurrency;
        building.Models.push_back(&villa);
        return villa;
    }

    // Right after Start only the latest town is there. The handler reports ready once the towns
    // beside it have been dealt with, and 60 frames are the limit for that.
    void UntilReady() { ASSERT_TRUE(StepUntil([this] { return handler->IsReady(); }, 60)); }

    // Positions count from 0 while keys, ids and TownIndex count from 1: At(1) is town2. The
    // result is null where no town is loaded.
    Town* At(int position) const { return handler->Towns()[static_cast<size_t>(position)].Get(); }
    // One flag for each entry of Towns(), which is one longer than the configured list. An
    // unloaded town and a hidden one both read as false, so a test that cares checks At as well.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& t : handler->Towns()) shown.push_back(t && t->GetSceneObject().IsActiveSelf());
        return shown;
    }
    // A null pointer counts as not visible.
    static bool Visible(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static bool Visible(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }

    // Rewarded advertisements for the handler, when a test makes them.
    RvAdService* rvAds = nullptr;
    TownTutorialManager* tutorial = nullptr;
    CountingStep* step = nullptr;
    AnalyticService* analytics = nullptr;
    RecordingClient recorder;
    // The offer placements the handler asked to show.
    std::vector<std::string> offerPlacements;
    engine::Lifetime lifetime;
    engine::DisposeBag subscriptions;
};

TEST_F(TownSectionTest, TheLatestTownLoadsAloneThenItsNeighboursFollowOneAtATime) {
    Configure(3);
    // town1 is complete and claimed, so the section has to open on town2, the one in the middle
    // with a neighbour on each side.
    Save({{"town1", {true, true}}});
    Start();
    // Only the latest town exists when the lobby hears the town is ready.
    EXPECT_EQ(initSignals, 1);
    // Three towns give four entries: the list is made at full length at once, and its last entry
    // stays empty.
    ASSERT_EQ(handler->Towns().size(), 4u);
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->TownId, "town2");
    EXPECT_EQ(At(0), nullptr);
    EXPECT_EQ(At(2), nullptr);
    // Towns stand 100 apart by position, so town2 is at 100 and town3, checked below, at 200,
    // whatever order they load in.
    EXPECT_EQ(At(1)->GetTransform().GetLocalPosition().x, 100);
    EXPECT_EQ(At(1)->TownIndex(), 2);
    EXPECT_EQ(service.FocusTown(), At(1));
    EXPECT_EQ(handler->GetLatestTown(), At(1)) << "the unloaded finished town1 is skipped";
    EXPECT_FALSE(handler->IsReady());
    EXPECT_FALSE(Visible(window->_prevTownButton.Get())) << "no previous town is loaded yet";

    UntilReady();
    ASSERT_NE(At(0), nullptr);
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(3), nullptr) << "the entry after the last town is never filled";
    // The neighbours are loaded but hidden; only the town in focus is shown.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(At(2)->GetTransform().GetLocalPosition().x, 200);
    EXPECT_EQ(handler->GetNextTown(At(2)), nullptr);
    EXPECT_TRUE(Visible(window->_prevTownButton.Get()));
    EXPECT_TRUE(Visible(window->_nextTownButton.Get()));
    EXPECT_EQ(initSignals, 1);
}

TEST_F(TownSectionTest, ATownOpensOnlyOnceThePreviousOneIsCompleteAndClaimed) {
    struct Case {
        // For each id, complete and claimed; towns left out have no record.
        std::map<std::string, std::pair<bool, bool>> saved;
        const char* latest;
        std::vector<bool> unlocked;
    };
    // The second and third rows differ only in the claim: a complete town1 alone keeps town2 shut,
    // and the claim opens it. The last row shows that the latest town stays town2 until its own
    // reward is claimed.
    const Case cases[] = {
        {{}, "town1", {true, false, false}},
        {{{"town1", {true, false}}}, "town1", {true, false, false}},
        {{{"town1", {true, true}}}, "town2", {true, true, false}},
        {{{"town1", {true, true}}, {"town2", {true, false}}}, "town2", {true, true, false}},
    };
    Configure(3);
    for (const Case& c : cases) {
        PersonalDataManager::ResetInstance();
        Save(c.saved);
        handler.reset();
        Start();
        UntilReady();
        // Every town, so each can be asked about.
        handler->PrepareNeighborTowns(*At(0), 2);
        ASSERT_NE(handler->GetLatestTown(), nullptr);
        EXPECT_EQ(handler->GetLatestTown()->TownId, c.latest);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(handler->IsTownUnlocked(*At(i)), c.unlocked[static_cast<size_t>(i)]) << c.latest << " town" << i + 1;
    }
}

TEST_F(TownSectionTest, MovingFromTheFirstToTheFourthTownShowsThoseBetweenOnlyDuringTheMove) {
    Configure(4);
    Start();
    UntilReady();
    // Three steps ahead of town1 make town4 exist, since the move needs its target loaded.
    handler->PrepareNeighborTowns(*At(0), 3);
    handler->AnimateToTown(*At(3), false, 2, false);
    Step(10);
    // Ten frames in, the towns being passed are visible along with both ends. The fifth flag is
    // the spare entry at the end of the list.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false}));
    // The focus changes when the move starts, not when it ends.
    EXPECT_EQ(service.FocusTown(), At(3));
    Step(30);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_FALSE(Visible(window->_nextTownButton.Get())) << "the last town has no next town";
    EXPECT_TRUE(Visible(window->_lockBar.Get()));
    EXPECT_EQ(window->LockText(), "Complete previous town to unlock");
    EXPECT_FALSE(Visible(window->_addPersonButton.Get())) << "a locked town takes no births";
}

TEST_F(TownSectionTest, TheBackdropCrossFadesToTheNextTownInHalfASecond) {
    Configure(3);
    Start();
    UntilReady();
    const engine::Sprite first = window->_backgroundReal->_backgroundImage->GetSprite();
    const engine::Sprite second = engine::Sprite::Shape("shape/circle");
    // Town2 gets a picture of its own before the move. With equal pictures the two layers could
    // not be told apart.
    At(1)->BackgroundTexture = second;
    TownBackground& real = *window->_backgroundReal;
    TownBackground& transition = *window->_backgroundTransition;
    window->_nextTownButton->onClick.Invoke();
    EXPECT_EQ(real._backgroundImage->GetSprite(), second) << "the shown layer takes the next town at once";
    EXPECT_EQ(transition._backgroundImage->GetSprite(), first) << "the transition layer keeps what was shown";
    // 15 frames are a quarter of a second, half of the fade. A frame changes the alpha by about
    // 0.033, so the tolerance of 0.06 allows for nearly two frames.
    Step(15);
    EXPECT_NEAR(real._canvasGroup->GetAlpha(), 0.5f, 0.06f) << "linear, halfway at a quarter second";
    EXPECT_NEAR(transition._canvasGroup->GetAlpha(), 0.5f, 0.06f);
    // 15 + 17 = 32 frames, two more than the 30 of a half-second fade, so both layers must have
    // reached their exact end values.
    Step(17);
    EXPECT_FLOAT_EQ(real._canvasGroup->GetAlpha(), 1);
    EXPECT_FLOAT_EQ(transition._canvasGroup->GetAlpha(), 0);
    EXPECT_EQ(service.FocusTown(), At(1));
}

// The frame skin reaches every bar card, the copy under the finger and cards born later.
TEST_F(TownSectionTest, AFrameSkinChangeReskinsTheBarTheDragCopyAndLaterCards) {
    Configure(2);
    Start();
    UntilReady();
    TownPerson* before = handler->CreatePerson(TownPersonData("aaaaaaaa", "Man_Dark", "Bob"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(window->_buildDragPerson.Get(), nullptr);
    // The border as it is before the skin arrives. Each of the three cards must differ from it
    // afterwards.
    const engine::Sprite plain = before->_border->GetSprite();
    handler->ApplySkin(SimpleFrameSkin{"frame_silver", 1.02f, "namebox_silver", "#3D4654"});
    // Made after the skin was applied, so the handler has to remember the skin and dress new cards
    // in it.
    TownPerson* after = handler->CreatePerson(TownPersonData("bbbbbbbb", "Woman_Light", "Ann"));
    Step(30);
    // The colour #3D4654 from the skin, written as its three bytes.
    const engine::Color ink = engine::Color::FromBytes(0x3D, 0x46, 0x54);
    for (TownPerson* card : {before, after, window->_buildDragPerson.Get()}) {
        SCOPED_TRACE(card->_nameText->GetText());
        EXPECT_NE(card->_border->GetSprite(), plain);
        EXPECT_EQ(card->_nameText->GetColor(), ink);
    }
}

TEST_F(TownSectionTest, TheArrowsStepBetweenTownsAndTheLockBarSaysWhy) {
    Configure(3);
    Start();
    UntilReady();
    // On the first town nothing is locked, and with no town before it the previous arrow is
    // hidden.
    EXPECT_FALSE(Visible(window->_lockBar.Get()));
    EXPECT_TRUE(Visible(window->_addPersonButton.Get()));
    EXPECT_FALSE(Visible(window->completeRibbon.Get()));
    EXPECT_FALSE(Visible(window->_prevTownButton.Get()));
    window->_nextTownButton->onClick.Invoke();
    Step(40);
    EXPECT_EQ(service.FocusTown(), At(1));
    EXPECT_TRUE(Visible(window->_lockBar.Get()));
    EXPECT_EQ(window->LockText(), "Complete previous town to unlock");
    EXPECT_TRUE(Visible(window->_prevTownButton.Get()));
    // Only town2 was loaded beside town1. Pressing the arrow also made town3, so that the next
    // press has somewhere to go.
    EXPECT_NE(At(2), nullptr) << "two steps ahead are made before the move";
    window->_prevTownButton->onClick.Invoke();
    Step(40);
    EXPECT_EQ(service.FocusTown(), At(0));
    EXPECT_FALSE(Visible(window->_lockBar.Get()));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));

    // The level text, when there is no previous town to finish.
    window->UpdateUIByTown(*At(0), nullptr, At(1), false, 12);
    EXPECT_EQ(window->LockText(), "Finish 12 levels to unlock");
}

TEST_F(TownSectionTest, HammersRefreshTheSiteBadgesAndTheCountButCoinsDoNot) {
    Configure(3);
    Start();
    Town* town = At(0);
    TownLot* free = town->TownLots[0].Get();
    TownLot* home = town->TownLots[1].Get();
    // The starting point with an empty wallet: no badge on a site and nothing to count for the
    // lobby.
    EXPECT_FALSE(free->IsNotifIconEnabled());
    EXPECT_EQ(service.NotifCount(), 0);
    // The free site's balloon is open, its build button off for want of hammers.
    Building* building = free->Building.Get();
    BuildingDescView& balloon = *window->_buildDescView;
    // The balloon is opened by hand here, so the focus a tap would have set is set by hand too.
    // The button refresh below needs to know which site the balloon belongs to.
    handler->SetFocusLot(free);
    balloon.SetAsBuildView({0, 0}, building->PersonReqs, building->PersonsData(), building->BuildCost, false);
    balloon.AnimateShow();
    balloon.SetButtonInteractable(false);
    // Ten hammers cover the free site's 5, the home's 2 and a birth's 3, so what stays unmarked
    // now is held back by something other than the price.
    wallet.SetCheatCurrency(GameItemType::Hammer, 10);
    EXPECT_TRUE(balloon.ActionButton()->IsInteractable()) << "enough hammers now";
    balloon.ImmediateHide();
    EXPECT_EQ(handler->FocusLot(), nullptr) << "a closed balloon lets go of its site";
    EXPECT_TRUE(free->IsNotifIconEnabled());
    EXPECT_FALSE(home->IsNotifIconEnabled()) << "nobody in the bar is a woman";
    EXPECT_EQ(service.NotifCount(), 1) << "a birth at 3 hammers is affordable";
    // Switched off by hand while the site still deserves its badge. A refresh would turn it on
    // again, so a badge that stays off proves that the coin change caused none.
    free->SetNotifIconEnabled(false);
    wallet.SetCheatCurrency(GameItemType::Coin, 100);
    EXPECT_FALSE(free->IsNotifIconEnabled()) << "a coin change leaves the badges alone";
    // A finished town counts nothing.
    town->SetIsComplete(true);
    handler->CheckToUpdateHasNotif();
    EXPECT_EQ(service.NotifCount(), 0);
}

TEST_F(TownSectionTest, RemovingAPersonTakesEveryBarPersonWithThatIdAndSavingKeepsTheBarOrder) {
    Configure(3);
    auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    // town3 was never loaded this run: its record must come through a save untouched.
    record.AddOrUpdateTownData(TownData("town3", false, false, {BuildingData("home", false, "", {})}, 4));
    // UntilReady is not called, so town2 and town3 are not instantiated when SaveData runs below.
    Start();
    const TownPersonData a("aaaaaaaa", "Woman_Light", "Ann"), b("bbbbbbbb", "Man_Dark", "Bob");
    // Ann is in the bar twice under one id. Removing only the first match would leave two cards,
    // and the test expects Bob alone.
    for (const TownPersonData& p : {a, b, a}) handler->CreatePerson(p);
    ASSERT_EQ(handler->Persons().size(), 3u);
    handler->RemovePerson(a);
    // The list of persons is read one frame after the removal.
    Step();
    ASSERT_EQ(handler->Persons().size(), 1u);
    EXPECT_EQ(handler->Persons()[0]->ToData().Id(), "bbbbbbbb");

    // Ann comes back behind Bob, so the file must list Bob first although Ann was created first.
    handler->CreatePerson(a);
    At(0)->SetBirthCount(2);
    handler->SaveData();
    // Drops the record in memory, so the checks that follow read what reached the disk.
    PersonalDataManager::ResetInstance();
    auto& reread = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    ASSERT_EQ(reread.GetPersonsData().size(), 2u);
    EXPECT_EQ(reread.GetPersonsData()[0].Id(), "bbbbbbbb");
    EXPECT_EQ(reread.GetPersonsData()[1].Id(), "aaaaaaaa");
    ASSERT_NE(reread.GetTownData("town1"), nullptr);
    EXPECT_EQ(reread.GetTownData("town1")->BirthCount, 2);
    // Saving updates the towns that are loaded and keeps the other records. Building the list from
    // the loaded towns alone would lose town3 and its 4 births.
    ASSERT_NE(reread.GetTownData("town3"), nullptr);
    EXPECT_EQ(reread.GetTownData("town3")->BirthCount, 4);
    EXPECT_EQ(reread.GetTownData("town2"), nullptr) << "a town never instantiated writes no record";
}

TEST_F(TownSectionTest, ADropThatFitsPlacesThePersonTakesItOffTheBarAndSavesAndOneThatDoesNotChangesNothing) {
    Configure(3);
    Start();
    Town* town = At(0);
    Building* home = town->GetBuilding("home");
    handler->SetFocusLot(town->TownLots[1].Get());
    BuildingDescView& balloon = *window->_buildDescView;
    balloon.SetAsBuildView({0, 0}, home->PersonReqs, home->PersonsData(), home->BuildCost, false);
    // The home's only slot, the one that asks for a woman.
    TownPersonSlot& slot = *balloon.Slots()[0];
    TownPersonData man("mmmmmmmm", "Man_Dark", "Bob"), woman("wwwwwwww", "Woman_Light", "Ann");
    // The genders are set here because the slot's requirement is checked against them, and a
    // person made from a name and a portrait alone has none yet.
    man.SetGender(Gender::Male);
    woman.SetGender(Gender::Female);
    TownPerson* manCard = handler->CreatePerson(man);
    TownPerson* womanCard = handler->CreatePerson(woman);
    // Each drop sounds its verdict and ends with a medium pulse.
    engine::Assets::Current().Add<AudioClip>("Sounds/right", [] { return std::make_shared<AudioClip>(AudioClip{"right"}); });
    engine::Assets::Current().Add<AudioClip>("Sounds/wrong", [] { return std::make_shared<AudioClip>(AudioClip{"wrong"}); });
    // Ties the two verdict names to the clips registered above, so a drop leaves an entry that the
    // test can read back by id.
    AudioManager::SetAudioMap(AudioMap{{{"PickCorrect", "Sounds/right", 0}, {"PickWrong", "Sounds/wrong", 0}}});
    window->audioManager = &engine::SceneObject::Create("Audio").AddComponent<AudioManager>();
    HapticService haptics;
    haptics.SetHapticEnabled(true);
    window->hapticService = &haptics;
    // Returns the sounds since the last call and clears them, so each drop is checked on its own.
    auto played = [] {
        std::vector<std::string> ids;
        for (const auto& record : engine::Audio::Current().Played()) ids.push_back(record.id);
        engine::Audio::Current().ClearPlayed();
        return ids;
    };
    auto& pulses = GetEngine().Module<engine::Haptics>();

    // The man first: a refusal must leave the slot, the bar and the saved record as they were
    // before the accepted drop is tried on the same slot.
    window->OnTownPersonDraggerEndDrag(*manCard, slot, home, nullptr);
    Step(3);
    EXPECT_TRUE(home->PersonsData()[0].Id().empty()) << "the woman's slot refuses a man";
    EXPECT_EQ(handler->Persons().size(), 2u);
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData("town1"), nullptr) << "nothing saved";
    EXPECT_EQ(played(), std::vector<std::string>{"wrong"});
    EXPECT_EQ(pulses.Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Medium});

    window->OnTownPersonDraggerEndDrag(*womanCard, slot, home, nullptr);
    Step(3);
    EXPECT_EQ(played(), std::vector<std::string>{"right"});
    // The pulses are not cleared between the drops, unlike the sounds, so the second check lists
    // both.
    EXPECT_EQ(pulses.Pulses(), (std::vector<engine::HapticKind>{engine::HapticKind::Medium, engine::HapticKind::Medium}));
    EXPECT_EQ(home->PersonsData()[0].Id(), "wwwwwwww");
    ASSERT_EQ(handler->Persons().size(), 1u);
    // From here on the checks read the file, so the drop itself must have saved: the woman in the
    // building and the man alone in the bar.
    PersonalDataManager::ResetInstance();
    auto& reread = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    ASSERT_EQ(reread.GetPersonsData().size(), 1u);
    EXPECT_EQ(reread.GetPersonsData()[0].Id(), "mmmmmmmm");
    const TownData* saved = reread.GetTownData("town1");
    ASSERT_NE(saved, nullptr);
    const BuildingData* placed = saved->GetBuildingData("home");
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->PersonsData.size(), 1u);
    EXPECT_EQ(placed->PersonsData[0].Id(), "wwwwwwww");
}

// A site's tap opens its balloon (a second tap closes it); the build button builds a one-model building at once,
// takes its hammers, saves and reports; a balloon whose requirement is not met only closes.
TEST_F(TownSectionTest, ATapOnASiteOpensItsBalloonAndItsBuildButtonBuildsAOneModelBuilding) {
    Configure(2);
    WithTutorial();
    // A finished tutorial, so taps and builds are not held back by a step.
    step->done = true;
    Start();
    UntilReady();
    // Seven hammers pay for either site, 5 or 2. When the home is not built below, the price
    // cannot be the reason.
    wallet.AddTownCurrency(7, false);
    Town* town = At(0);
    TownLot* free = town->TownLots[0].Get();
    TownLot* home = town->TownLots[1].Get();
    handler->HandleSelectTownLot(free);
    EXPECT_TRUE(window->IsBuildShow());
    EXPECT_EQ(handler->FocusLot(), free);
    handler->HandleSelectTownLot(free);
    Step(30);
    EXPECT_FALSE(window->IsBuildShow()) << "a second tap closes it";
    EXPECT_EQ(handler->FocusLot(), nullptr);

    handler->HandleSelectTownLot(home);
    // The home's slot is empty, so the action closes the balloon and charges nothing.
    handler->OnBuildDescViewAction();
    Step(30);
    EXPECT_FALSE(home->Building->IsBuilt()) << "nobody lives in it yet";
    EXPECT_FALSE(window->IsBuildShow());
    EXPECT_EQ(wallet.TownCurrency(), 7);

    // The free site wants nobody and has one look, so the same action builds at once: 7 - 5 leaves
    // 2 hammers.
    handler->HandleSelectTownLot(free);
    handler->OnBuildDescViewAction();
    Step(60);
    EXPECT_TRUE(free->Building->IsBuilt());
    EXPECT_FALSE(free->GetSceneObject().IsActiveSelf()) << "the site gives way to the building";
    EXPECT_EQ(wallet.TownCurrency(), 2);
    EXPECT_EQ(Sent("BuildBuilding"), 1);
    EXPECT_EQ(Sent("ProgressTown"), 1);
    // The home is still unbuilt, and a town is complete only with both buildings standing.
    EXPECT_FALSE(town->IsComplete());
    PersonalDataManager::ResetInstance();
    const TownData* saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData("town1");
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->GetBuildingData("free"), nullptr);
    EXPECT_TRUE(saved->GetBuildingData("free")->IsBuilt);
}

// A premium look is paid by its remote price: short of hammers or coins, or with a price the pick cannot take,
// nothing is built or charged; paid, it builds, grants the premium reward and counts the purchase.
TEST_F(TownSectionTest, APremiumPickIsBuiltOnlyOncePaidByItsPrice) {
    struct Case {
        const char* name;
        int type, amount;  // remote price; type -1: none configured (an advertisement)
        int hammers, coins;
        bool built;
        int hammersAfter, coinsAfter, outOfCoins;
    };
    // The price and the site's own 5 hammers are taken together: 55 hammers pay 50 + 5 and leave
    // 0, while 130 coins leave 30 and 49 hammers leave 44. With 30 coins against a price of 100,
    // the signal reports 70 missing. A premium build also pays a coin reward, which is added to
    // the expected coins.
    const Case cases[] = {
        {"hammers short", 2, 50, 49, 30, false, 49, 30, 0},
        {"hammers paid", 2, 50, 55, 30, true, 0, 30 + TownService::GetBuildHardCurrencyReward(true).Count, 0},
        {"coins short", 1, 100, 49, 30, false, 49, 30, 70},
        {"coins paid", 1, 100, 49, 130, true, 44, 30 + TownService::GetBuildHardCurrencyReward(true).Count, 0},
        {"free", 3, 0, 49, 30, false, 49, 30, 0},
        {"no advertisement to show", -1, 0, 49, 30, false, 49, 30, 0},
    };
    Configure(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalDataManager::ResetInstance();
        Save({{"town1", {false, false}}});  // nothing built by the case before
        // The count of buildings bought in this session outlives the handler, so it is set to 0
        // before each case.
        RuntimeData::SetSessionBuildingsBought(0);
        // The remote price is put in place before the handler is made. An empty model list stands
        // for no configured price.
        StartWith(c.type < 0 ? R"({"models": {}})"
                             : R"({"models": {"CostDataWithFallback": [{"id": "p", "Type": )" + std::to_string(c.type) + R"(, "Amount": )" +
                                   std::to_string(c.amount) + R"(, "Cap": 0}], "Town": [{"id": "town", "PremiumBuildingCost": "p"}]}})");
        handler.reset();
        Start();
        UntilReady();
        wallet.SetTownCurrency(c.hammers, false);
        wallet.SetHardCurrency(c.coins, false);
        int missing = 0;
        // Declared inside the loop like missing, which the listener captures by reference, so both
        // last for one case.
        engine::Lifetime listening;
        subscriptions.Add(bus.Subscribe<OpenOutOfCoinsSignal>(listening, [&](const OpenOutOfCoinsSignal& m) {
            missing = m.Missing;
            EXPECT_EQ(m.Placement, "premium_building");
        }));
        TownLot& site = *At(0)->TownLots[0];
        Building& building = *site.Building;
        BuildingModel& villa = AddVilla(building);
        // Calls the pick directly, as if the player had chosen the villa for this site, with no
        // balloon open.
        handler->OnBuildingChoicePicked(villa, &site);
        Step(5);
        EXPECT_EQ(building.IsBuilt(), c.built);
        // A refused pick leaves the model name empty as well, so no half-made choice can be saved.
        EXPECT_EQ(building.BuiltModelName(), c.built ? "villa" : "");
        EXPECT_EQ(wallet.TownCurrency(), c.hammersAfter);
        EXPECT_EQ(wallet.HardCurrency(), c.coinsAfter);
        EXPECT_EQ(missing, c.outOfCoins);
        EXPECT_EQ(RuntimeData::SessionBuildingsBought(), c.built ? 1 : 0);
    }
}

// An upgrade of a built plain building to a premium look: its hammer cost is taken again (down to 0), and the
// build is reported again with the built count unchanged and the same town number as the pick.
TEST_F(TownSectionTest, AnUpgradeTakesTheHammersAgainAndReportsTheSameBuiltCount) {
    Configure(1);
    StartWith(R"({"models": {"CostDataWithFallback": [{"id": "p", "Type": 1, "Amount": 10, "Cap": 0}], "Town": [{"id": "town", "PremiumBuildingCost": "p"}]}})");
    WithTutorial();
    step->done = true;
    Start();
    UntilReady();
    // The plain build takes 5 of these 7 hammers and leaves 2. The upgrade then asks for 5 again
    // and stops at 0, so a shortage of hammers does not block an upgrade paid in coins.
    wallet.SetTownCurrency(7, false);
    wallet.SetHardCurrency(20, false);
    TownLot& site = *At(0)->TownLots[0];
    Building& building = *site.Building;
    handler->BuildBuildingOnLot(site, BuildingModel::kDefaultName);
    EXPECT_EQ(wallet.TownCurrency(), 2);
    BuildingModel& villa = AddVilla(building);
    // The same site is already built, which makes this pick an upgrade: 10 of the 20 coins pay for
    // it.
    handler->OnBuildingChoicePicked(villa, &site);
    Step(5);
    EXPECT_EQ(building.BuiltModelName(), "villa");
    EXPECT_EQ(wallet.TownCurrency(), 0) << "5 hammers again, from 2";
    std::vector<const AnalyticEvent*> progress, builds, picks;
    for (const AnalyticEvent& e : recorder.events) {
        if (e.name == "ProgressTown") progress.push_back(&e);
        if (e.name == "BuildBuilding") builds.push_back(&e);
        if (e.name == "PickBuildingModel") picks.push_back(&e);
    }
    // The counts are asserted first, because the lines below index into these lists.
    ASSERT_EQ(builds.size(), 2u);
    ASSERT_EQ(progress.size(), 2u);
    ASSERT_EQ(picks.size(), 1u);
    // One building stands after both reports, as an upgrade replaces a look and adds no building.
    for (const AnalyticEvent* e : progress) EXPECT_EQ(e->params.value("builtCount", 0), 1);
    // The two fallback values differ, 0 and -1, so the comparison fails if both events lack the
    // town number.
    EXPECT_EQ(picks[0]->params.value("townNumber", 0), builds[1]->params.value("townNumber", -1));
    EXPECT_EQ(builds[1]->params.value("townNumber", 0), 1);
}

// The add-person button: short of the birth's hammers it says how many are missing; with them the three
// candidates are made for the open requirements and kept until one is born, which is charged, counted and saved.
TEST_F(TownSectionTest, ABirthIsOfferedOnlyWhenAffordableAndTheBornPersonIsChargedAndCounted) {
    Configure(1);
    WithTutorial();
    step->done = true;
    Start();
    UntilReady();
    Town& town = *At(0);
    {
        // One hammer short of the birth's 3. The button must log the gap and must not make
        // candidates that the player could not pay for.
        wallet.SetTownCurrency(2, false);
        engine::LogCapture log;
        window->_addPersonButton->ButtonCallback.Invoke();
        Step(3);
        EXPECT_TRUE(log.Contains("1 hammers missing")) << "a birth of 3 with 2";
        EXPECT_TRUE(handler->BirthChoices().empty());
    }
    // Enough for one birth, with 2 left over.
    wallet.SetTownCurrency(5, false);
    handler->OnAddPersonButtonClicked();
    ASSERT_EQ(handler->BirthChoices().size(), 3u);
    const std::string first = handler->BirthChoices()[0].Id();
    // The candidates belong to the handler and not to the opened view. Drawing new ones here would
    // give players a free reshuffle by closing and reopening.
    handler->OnAddPersonButtonClicked();
    EXPECT_EQ(handler->BirthChoices()[0].Id(), first) << "reopening shows the same candidates";

    // The woman the "home" site wants is among the open requirements; a woman in the bar meets it.
    TownPerson* woman = handler->CreatePerson(TownPersonData("wwwwwwww", "Woman_Light", "Ann"));
    // The requirement is matched by gender, so it is set on the card directly.
    woman->Gender = Gender::Female;
    EXPECT_TRUE(TownSectionHandler::GetUnfulfilledReqs(town.GetPersonReqs(), {woman}).empty());
    EXPECT_EQ(TownSectionHandler::GetUnfulfilledReqs(town.GetPersonReqs(), {}).size(), 1u);
    // Taken out again, so that the bar holds only the newborn when the saved record is counted
    // below.
    handler->RemovePerson(woman->ToData());

    // The middle candidate is born: 5 - 3 leaves 2 hammers, and the town's birth count goes from 0
    // to 1.
    TownPerson* born = handler->GiveBirth(town, handler->BirthChoices()[1]);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(wallet.TownCurrency(), 2);
    EXPECT_EQ(town.BirthCount, 1);
    EXPECT_EQ(Sent("AddTownPerson"), 1);
    // GiveBirth has to save by itself; the test does not call SaveData before it reads the file
    // again.
    PersonalDataManager::ResetInstance();
    auto& saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    ASSERT_EQ(saved.GetPersonsData().size(), 1u);
    EXPECT_EQ(saved.GetPersonsData()[0].Id(), born->ToData().Id());
    ASSERT_NE(saved.GetTownData("town1"), nullptr);
    EXPECT_EQ(saved.GetTownData("town1")->BirthCount, 1);
}

// The reshuffle's price by its type: paid, it takes the price once and makes three new candidates; short or
// unpayable, nothing is taken and the candidates stay.
TEST_F(TownSectionTest, AReshuffleTakesItsPriceOnceForThreeNewCandidatesAndARefusedOneKeepsThem) {
    struct Case {
        const char* name;
        int type, amount;  // remote price; type -1: none configured (30 coins)
        int hammers, coins;
        bool reshuffled;
        int hammersAfter, coinsAfter, outOfCoins;
    };
    // A hammer price must leave the birth's 3 untouched: with 22 only 19 are free, short of 20,
    // while 23 pays and leaves exactly 3. A coin price has no such reserve, so 5 coins pay a price
    // of 5 with no hammers at all. Without a remote price 30 coins are asked: 35 leave 5, and 29
    // are 1 short.
    const Case cases[] = {
        {"no remote price: 30 coins", -1, 0, 10, 35, true, 10, 5, 0},
        {"no remote price, 29 coins", -1, 0, 10, 29, false, 10, 29, 1},
        // The birth's 3 hammers stay reserved for the birth itself.
        {"20 hammers with 22", 2, 20, 22, 0, false, 22, 0, 0},
        {"20 hammers with 23", 2, 20, 23, 0, true, 3, 0, 0},
        {"coins compared alone", 1, 5, 0, 5, true, 0, 0, 0},
        {"free", 3, 0, 10, 35, false, 10, 35, 0},
        {"an advertisement, none to show", 0, 0, 10, 35, false, 10, 35, 0},
    };
    Configure(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalDataManager::ResetInstance();
        // The recorder is shared by the cases, so old events are dropped and each case counts its
        // own reshuffles.
        recorder.events.clear();
        StartWith(c.type < 0 ? R"({"models": {}})"
                             : R"({"models": {"CostData": [{"id": "r", "Type": )" + std::to_string(c.type) + R"(, "Amount": )" +
                                   std::to_string(c.amount) + R"(}], "Town": [{"id": "town", "PersonReshuffleCost": "r"}]}})");
        handler.reset();
        if (!tutorial) WithTutorial();
        step->done = true;
        Start();
        UntilReady();
        wallet.SetHardCurrency(c.coins, false);
        // The candidates appear only if a birth can be paid, so cases with fewer than 3 hammers
        // get 3 for this one call. The real amount is set right after it.
        wallet.SetTownCurrency(std::max(c.hammers, 3), false);  // enough for the birth that opens the candidates
        handler->OnAddPersonButtonClicked();
        wallet.SetTownCurrency(c.hammers, false);
        ASSERT_EQ(handler->BirthChoices().size(), 3u);
        std::vector<std::string> before;
        // The ids are remembered, because the reshuffle acts on the handler's own list.
        for (const auto& choice : handler->BirthChoices()) before.push_back(choice.Id());
        int missing = 0;
        engine::Lifetime listening;
        subscriptions.Add(bus.Subscribe<OpenOutOfCoinsSignal>(listening, [&](const OpenOutOfCoinsSignal& m) {
            missing = m.Missing;
            EXPECT_EQ(m.Placement, "town_shuffle");
        }));
        handler->OnBirthChoiceReshuffle();
        Step(3);
        ASSERT_EQ(handler->BirthChoices().size(), 3u);
        std::vector<std::string> after;
        for (const auto& choice : handler->BirthChoices()) after.push_back(choice.Id());
        // A paid reshuffle must change the list of ids and a refused one must keep it, in the same
        // order too.
        EXPECT_EQ(after != before, c.reshuffled);
        EXPECT_EQ(wallet.TownCurrency(), c.hammersAfter);
        EXPECT_EQ(wallet.HardCurrency(), c.coinsAfter);
        EXPECT_EQ(missing, c.outOfCoins);
        ASSERT_EQ(Sent("ReshuffleTownPersonChoices"), c.reshuffled ? 1 : 0);
        if (c.reshuffled) {
            // The event is looked up only when one was sent, since dereferencing the end of the
            // list would be invalid.
            const auto sent = std::find_if(recorder.events.begin(), recorder.events.end(),
                                           [](const AnalyticEvent& e) { return e.name == "ReshuffleTownPersonChoices"; });
            EXPECT_EQ(sent->params.value("townId", ""), "town1");
            EXPECT_EQ(sent->params.value("townNumber", 0), 1);
        }
    }
}

// A reshuffle priced one advertisement: one closed early changes nothing, the one watched to the end sends
// PickAdTownPerson and brings new candidates, and one whose reward lands after the section is gone is dropped.
TEST_F(TownSectionTest, AReshufflePaidByAnAdvertisementActsOnlyOnItsRewardWhileTheSectionLives) {
    // The script gives the results of the three advertisements in order: closed early, then
    // watched, then watched. It is set before the mediation starts, and a duration of 0 keeps the
    // waits short.
    sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "ok", "ok"}}}}});
    sdk::ads::AdMediation::Current().InitializeSdk();
    RvAdService ads(bus);
    ads.Initialize();
    // Set before Start, which hands the advertisement service to the handler.
    rvAds = &ads;
    // True when no advertisement is on screen and the next one is loaded. It serves both to wait
    // for the first one and to wait until a shown one is over.
    const auto idle = [] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); };
    ASSERT_TRUE(StepUntil(idle, 600));
    Configure(1);
    StartWith(R"({"models": {"CostData": [{"id": "r", "Type": 0, "Amount": 0}], "Town": [{"id": "town", "PersonReshuffleCost": "r"}]}})");
    WithTutorial();
    step->done = true;
    Start();
    UntilReady();
    wallet.SetHardCurrency(40, false);
    wallet.SetTownCurrency(3, false);
    handler->OnAddPersonButtonClicked();
    ASSERT_EQ(handler->BirthChoices().size(), 3u);
    const auto ids = [&] {
        std::vector<std::string> out;
        for (const auto& choice : handler->BirthChoices()) out.push_back(choice.Id());
        return out;
    };
    // An advertisement is the whole price, so both amounts must be the same after each of the
    // three tries.
    const int hammers = wallet.TownCurrency(), coins = wallet.HardCurrency();
    std::vector<std::string> before = ids();

    // The first script entry: the advertisement opens but is closed early, so there is no reward,
    // no event and no new candidate.
    handler->OnBirthChoiceReshuffle();
    ASSERT_TRUE(StepUntil(idle, 600));
    Step(3);
    EXPECT_EQ(ids(), before) << "closed early";
    EXPECT_EQ(Sent("PickAdTownPerson"), 0);

    // The second entry is watched to the end. New candidates and the event must come from the
    // reward, once.
    handler->OnBirthChoiceReshuffle();
    ASSERT_TRUE(StepUntil(idle, 600));
    Step(3);
    ASSERT_EQ(handler->BirthChoices().size(), 3u);
    EXPECT_NE(ids(), before);
    ASSERT_EQ(Sent("PickAdTownPerson"), 1);
    const auto sent = std::find_if(recorder.events.begin(), recorder.events.end(), [](const AnalyticEvent& e) { return e.name == "PickAdTownPerson"; });
    EXPECT_EQ(sent->params.value("townId", ""), "town1");
    EXPECT_EQ(sent->params.value("townNumber", 0), 1);
    EXPECT_EQ(wallet.TownCurrency(), hammers);
    EXPECT_EQ(wallet.HardCurrency(), coins);

    // The reward of the last one arrives once the handler is gone.
    handler->OnBirthChoiceReshuffle();
    // The handler goes away while the third advertisement is under way. Its result is "ok", so a
    // reward does arrive, and it must find nobody left to act on it.
    handler.reset();
    ASSERT_TRUE(StepUntil(idle, 600));
    Step(3);
    EXPECT_EQ(Sent("PickAdTownPerson"), 1);
    EXPECT_EQ(wallet.TownCurrency(), hammers);
    EXPECT_EQ(wallet.HardCurrency(), coins);
}

// The last build of town 2 of 3 and of the last town: the completion runs 0.75 s after the build with taps and
// close off, the camera in its completion pose, fireworks and the view with the town's rewards; the claim grants
// them once, saved with the town, and moves to the next town when there is one.
TEST_F(TownSectionTest, TheLastBuildPlaysTheCompletionAndItsClaimGrantsTheRewardsOnceAndMovesOn) {
    struct Case {
        const char* name;
        std::map<std::string, std::pair<bool, bool>> saved;
        // Counted from 0, so the town number and the reward below use position + 1.
        int position;
        const char* focusAfter;
        bool allCompleted;
    };
    const Case cases[] = {
        {"town 2 of 3", {{"town1", {true, true}}}, 1, "town3", false},
        {"the last town", {{"town1", {true, true}}, {"town2", {true, true}}}, 2, "town3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalDataManager::ResetInstance();
        Configure(3);
        Save(c.saved);
        handler.reset();
        if (!tutorial) WithTutorial();
        step->done = true;
        recorder.events.clear();
        Start();
        UntilReady();
        Town& town = *At(c.position);
        ASSERT_EQ(service.FocusTown(), &town);
        auto& spot = engine::SceneObject::Create("Fireworks", &town.GetSceneObject());
        // The shared fixture town has no fireworks, so a spawner with a template is added to this
        // one before its completion can ask for it.
        auto& fireworks = spot.AddComponent<TownFireworkSpawner>();
        fireworks._fireworkTemplate = TownFireworkSpawner::DefaultFirework();
        town.FireworkSpawner = &spot.GetTransform();
        // Twenty hammers cover both buildings, 5 + 2, with some to spare.
        wallet.SetTownCurrency(20, false);
        wallet.SetHardCurrency(0, false);
        TownCameraManager& camera = *window->_cameraManager;
        engine::Transform& lens = camera._camera->GetTransform();
        // The pose the camera must reach during the completion, noted before anything moves.
        const engine::Vec3 posed = camera.CompleteDispRefTransform()->GetLocalPosition();

        handler->BuildBuildingOnLot(*town.TownLots[0], BuildingModel::kDefaultName);
        // 60 frames are a full second, longer than the 0.75 s delay, so a completion wrongly
        // started by the first building would show here.
        Step(60);
        EXPECT_FALSE(handler->IsCompleting()) << "one building of two";
        // The home is built with nobody in it: this call does not ask about persons, unlike the
        // balloon's button.
        handler->BuildBuildingOnLot(*town.TownLots[1], BuildingModel::kDefaultName);
        EXPECT_TRUE(town.IsClaimable());
        // Read after the builds, so that the difference measured below is the claim's reward
        // alone.
        const int coinsBefore = wallet.HardCurrency();
        Step(42);  // 0.7 s
        EXPECT_FALSE(handler->IsCompleting()) << "not before 0.75 s";
        // 42 + 6 = 48 frames make 0.8 s, just past the delay of 0.75 s, which is 45 frames.
        Step(6);
        ASSERT_TRUE(handler->IsCompleting());
        EXPECT_FALSE(window->_closeCanvasGroup->GetInteractable());
        EXPECT_FALSE(camera._isSelectEnabled);
        // 12 frames of waiting, 27 of moving and 3 to spare. Only then may the camera be compared
        // with its pose.
        Step(12 + 27 + 3);  // the 0.2 s wait and the 0.45 s move
        EXPECT_NEAR(lens.GetLocalPosition().y, posed.y, 0.01f);
        TownCompleteViewNew& view = *window->_townCompleteView;
        EXPECT_FALSE(view.GetSceneObject().IsActiveSelf()) << "the buildings' twitch, fireworks and 0.7 s come first";
        ASSERT_TRUE(StepUntil([&] { return view.GetSceneObject().IsActiveSelf(); }, 120));
        EXPECT_TRUE(fireworks._tween.IsValid()) << "the fireworks' schedule runs";
        {
            // The particles must be on a layer that the town camera draws; otherwise the fireworks
            // would run unseen.
            const auto bursts = engine::Engine::Current().GetWorld().FindObjectsOfType<engine::Particles>();
            ASSERT_FALSE(bursts.empty());
            EXPECT_TRUE(camera._camera->Sees(bursts.front()->GetSceneObject().GetLayer())) << "the town camera draws the fireworks";
        }
        EXPECT_FALSE(Visible(window->_closeCanvasGroup.Get())) << "no close button over the completion view";
        EXPECT_FALSE(Visible(window->completeRibbon.Get())) << "nor the ribbon under its claim button";
        EXPECT_EQ(view.CompleteTown(), &town);
        ASSERT_FALSE(view.rewards.empty());
        EXPECT_EQ(wallet.HardCurrency(), coinsBefore) << "nothing granted before the claim";
        // While it waits, the arrows and the close button do nothing.
        handler->OnNextTownButtonClicked();
        Step(40);
        EXPECT_EQ(service.FocusTown(), &town);

        // Town 2 gives 40 * 2 = 80 coins and town 3 gives 40 * 3 = 120.
        const int reward = kTownReward * (c.position + 1);
        offerPlacements.clear();
        // Called twice in a row, like a double press: the second call must not pay again.
        handler->OnCompleteViewRequestOpen(town);
        handler->OnCompleteViewRequestOpen(town);
        EXPECT_EQ(wallet.HardCurrency(), coinsBefore + reward) << "granted once";
        EXPECT_TRUE(offerPlacements.empty()) << "no offers over the camera's way back";
        Step();
        EXPECT_FALSE(fireworks._tween.IsValid()) << "the claim stops the fireworks";
        {
            // Saved at the claim: the wallet and the town record together.
            PersonalDataManager::ResetInstance();
            auto& saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
            ASSERT_NE(saved.GetTownData(town.TownId), nullptr);
            EXPECT_TRUE(saved.GetTownData(town.TownId)->IsClaimed);
            // The coins are read from the preferences and the claim from the file. Saving only one
            // of them would let a restart pay the reward twice or lose it.
            EXPECT_EQ(engine::Prefs::Current().GetInt(wallet.PrefKeyHardCurrency()), coinsBefore + reward);
        }
        // 200 frames, a little over three seconds, for the camera's way back and the move to the
        // next town.
        Step(200);
        EXPECT_EQ(service.FocusTown()->TownId, c.focusAfter);
        EXPECT_FALSE(handler->IsCompleting());
        EXPECT_TRUE(window->_closeCanvasGroup->GetInteractable());
        EXPECT_TRUE(Visible(window->_closeCanvasGroup.Get()));
        EXPECT_FALSE(Visible(&view.GetSceneObject()));
        EXPECT_TRUE(camera._isSelectEnabled);
        EXPECT_EQ(offerPlacements, std::vector<std::string>{"TownComplete"}) << "once the section has moved on, also after the last town";
        ASSERT_EQ(Sent("CompleteTown"), 1);
        const auto complete = std::find_if(recorder.events.begin(), recorder.events.end(), [](const AnalyticEvent& e) { return e.name == "CompleteTown"; });
        EXPECT_EQ(complete->params.value("townId", ""), town.TownId);
        EXPECT_EQ(complete->params.value("townNumber", 0), c.position + 1);
        EXPECT_EQ(complete->params.value("isAllTownCompleted", false), c.allCompleted);
        const auto start = std::find_if(recorder.events.begin(), recorder.events.end(), [](const AnalyticEvent& e) { return e.name == "TownStart"; });
        // The start of a next town is reported only when there is one, so after the last town no
        // TownStart event may exist.
        ASSERT_EQ(start != recorder.events.end(), !c.allCompleted);
        if (!c.allCompleted) {
            EXPECT_EQ(start->params.value("townId", ""), "town3");
            EXPECT_EQ(start->params.value("townNumber", 0), 3);
        }
    }
}

// A section that ends while a completion plays, before its view or with the view up, leaves nothing running:
// no view comes later and a press on its claim grants nothing.
TEST_F(TownSectionTest, ASectionEndedDuringItsCompletionLeavesNoViewToComeAndAClaimGrantsNothing) {
    // Two moments: while the camera is on its way, and once the view is open and waiting for the
    // claim.
    for (bool viewUp : {false, true}) {
        SCOPED_TRACE(viewUp ? "with the view up" : "during the camera's move");
        PersonalDataManager::ResetInstance();
        Configure(3);
        Save({{"town1", {true, true}}});
        handler.reset();
        if (!tutorial) WithTutorial();
        step->done = true;
        Start();
        UntilReady();
        Town& town = *At(1);
        wallet.SetTownCurrency(20, false);
        wallet.SetHardCurrency(0, false);
        handler->BuildBuildingOnLot(*town.TownLots[0], BuildingModel::kDefaultName);
        Step(60);
        handler->BuildBuildingOnLot(*town.TownLots[1], BuildingModel::kDefaultName);
        // 48 frames bring the completion past its delay of 0.75 s. Another 20, a third of a
        // second, fall within the 0.2 s wait and the 0.45 s camera move, so the view is not up
        // yet.
        Step(48 + 20);
        ASSERT_TRUE(handler->IsCompleting());
        TownCompleteViewNew& view = *window->_townCompleteView;
        if (viewUp) ASSERT_TRUE(StepUntil([&] { return view.GetSceneObject().IsActiveSelf(); }, 240));
        else ASSERT_FALSE(view.GetSceneObject().IsActiveSelf());

        // Destroying the handler stands for the end of the section. The window and its view stay
        // alive, so a delayed step could still reach them.
        handler.reset();
        Step(240);
        // The view stays as it was: open if it was open, and otherwise not opened by a step that
        // was still pending.
        EXPECT_EQ(view.GetSceneObject().IsActiveSelf(), viewUp) << "no view shown after the section ended";
        // Presses the claim on a view whose handler is gone, which must do nothing at all.
        view.OnClaim();
        Step(60);
        EXPECT_EQ(wallet.HardCurrency(), 0) << "nothing granted";
    }
}

TEST_F(TownSectionTest, ClosingReturnsToPlayAndToTheLatestTownOnceAllAreCached) {
    Configure(3);
    Start();
    UntilReady();
    // Moves to town2, which is locked, so that there is a way back to town1, the latest town.
    window->_nextTownButton->onClick.Invoke();
    Step(40);
    ASSERT_EQ(service.FocusTown(), At(1));
    window->_closeButton->onClick.Invoke();
    Step(40);
    EXPECT_EQ(toggles, (std::vector<SectionWindow::SectionType>{SectionWindow::SectionType::Play}));
    // Closing does two things: it asks the lobby for the play section and puts the focus back on
    // the latest town, with the others hidden.
    EXPECT_EQ(service.FocusTown(), At(0));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(TownSectionTest, AMissingOrEmptyTownAssetKeepsTheLaterTownsInTheirPlaces) {
    for (bool empty : {false, true}) {
        engine::LogCapture log;
        // The first round leaves the asset of town2 out; the second registers one that holds no
        // town. The outcome must be the same in both.
        Configure(3, empty ? std::vector<int>{} : std::vector<int>{2}, empty ? std::vector<int>{2} : std::vector<int>{});
        handler.reset();
        Start();
        UntilReady();
        // Two steps ahead passes the empty place and makes town3 where town3 belongs.
        handler->PrepareNeighborTowns(*At(0), 2);
        // One error in all, although town2's place is met twice: when the neighbours are loaded
        // and again when two steps ahead are prepared.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Town Load Error Key_2"), 1) << empty;
        EXPECT_EQ(At(1), nullptr);
        ASSERT_NE(At(2), nullptr);
        EXPECT_EQ(At(2)->TownId, "town3");
        // The number and the position come from the place in the list. Counting loaded towns would
        // make town3 the second one, at 100.
        EXPECT_EQ(At(2)->TownIndex(), 3);
        EXPECT_EQ(At(2)->GetTransform().GetLocalPosition().x, 200);
    }
}

TEST_F(TownSectionTest, WithoutAFirstTownTheLobbyStillHearsTheTownIsReadyAndCloseStillLeads) {
    engine::LogCapture log;
    // Only the first town lacks its asset, and with no saves that is the one the section tries to
    // open.
    Configure(3, {1});
    Start();
    EXPECT_TRUE(log.Contains("Init town load error!"));
    // The lobby waits for this signal, so a failed load has to send it too.
    EXPECT_EQ(initSignals, 1);
    EXPECT_EQ(handler->GetLatestTown(), nullptr);
    // With no town in focus the arrow has nothing to do and must neither fail nor switch sections.
    // The close button still asks for the play section, once.
    window->_nextTownButton->onClick.Invoke();
    window->_closeButton->onClick.Invoke();
    Step();
    EXPECT_EQ(toggles, (std::vector<SectionWindow::SectionType>{SectionWindow::SectionType::Play}));
}

TEST_F(TownSectionTest, ShowingTheSectionRunsTheTutorialAndReportsItsStartOncePerInstallation) {
    Configure(3);
    WithTutorial();
    // The step refuses navigation, which matters at the end of the test, when an arrow is pressed.
    step->navigate = false;
    Start();
    UntilReady();
    EXPECT_TRUE(handler->IsTutorialCanRun());
    Ask(SectionWindow::SectionType::Play);
    EXPECT_EQ(step->runs, 0) << "another section is none of the town's business";
    Ask(SectionWindow::SectionType::Town);
    EXPECT_EQ(step->runs, 1);
    ASSERT_EQ(Sent("TownStart"), 1);
    // The flag is kept in the preferences and not in the handler, so it still holds after a
    // restart.
    EXPECT_EQ(engine::Prefs::Current().GetInt(TownSectionHandler::kHasSentTutorialStartKey), 1);
    // Showing the section again runs the tutorial again, but the report of its start is not
    // repeated.
    Ask(SectionWindow::SectionType::Town);
    EXPECT_EQ(step->runs, 2);
    EXPECT_EQ(Sent("TownStart"), 1) << "sent once per installation";

    // While the step holds the player, the arrows stay put; closing tells the step.
    window->_nextTownButton->onClick.Invoke();
    Step(40);
    EXPECT_EQ(service.FocusTown(), At(0));
    window->_closeButton->onClick.Invoke();
    EXPECT_EQ(step->closes, 1);
    // Once its only step is complete, the tutorial has nothing left to run.
    step->done = true;
    EXPECT_FALSE(handler->IsTutorialCanRun());
}

// Shown, the camera comes nearer; an arrow hides an open balloon unless the tutorial keeps it, the close button
// hides it whatever the tutorial says and takes the camera home. A balloon of a window without its controller
// tells nobody.
TEST_F(TownSectionTest, TheSectionsPosesAndItsBalloonsUnderTheArrowsAndTheCloseButton) {
    Configure(3);
    WithTutorial();
    Start();
    UntilReady();
    engine::Camera& camera = *window->_cameraManager->_camera;
    Step(20);
    // The size is read after the camera has settled in its home pose, and both later checks are
    // measured against it.
    const float home = camera.GetOrthographicSize();
    Ask(SectionWindow::SectionType::Town);
    // In an orthographic camera a smaller size shows less of the scene, so 0.96 of the home size
    // looks nearer.
    EXPECT_NEAR(camera.GetOrthographicSize(), home * 0.96f, 0.01f) << "the active pose";
    ASSERT_EQ(step->runs, 1);
    TownLot& site = *At(0)->TownLots[0];
    // Opens the site's balloon as a tap does. The assertion inside it ends only the lambda, so
    // each call is wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto openBalloon = [&] {
        handler->HandleSelectTownLot(&site);
        Step(20);
        ASSERT_TRUE(window->IsBuildShow());
    };

    ASSERT_NO_FATAL_FAILURE(openBalloon());
    window->_nextTownButton->onClick.Invoke();
    Step(40);
    EXPECT_FALSE(window->IsBuildShow()) << "an arrow hides the balloon";
    EXPECT_EQ(service.FocusTown(), At(1));
    window->_prevTownButton->onClick.Invoke();
    Step(40);
    ASSERT_EQ(service.FocusTown(), At(0));

    // The step now holds both the balloon and the town, so an arrow must change neither of them.
    step->hideLot = false;
    step->navigate = false;
    ASSERT_NO_FATAL_FAILURE(openBalloon());
    window->_nextTownButton->onClick.Invoke();
    Step(40);
    EXPECT_TRUE(window->IsBuildShow()) << "the tutorial keeps it";
    EXPECT_EQ(service.FocusTown(), At(0)) << "and the town";
    // Closing overrides the step that just kept the balloon open, and the step is told about it
    // through HandleClose.
    window->_closeButton->onClick.Invoke();
    Step(40);
    EXPECT_FALSE(window->IsBuildShow()) << "closing hides it by force";
    EXPECT_EQ(step->closes, 1);
    EXPECT_NEAR(camera.GetOrthographicSize(), home, 0.01f) << "the home pose";
    ASSERT_FALSE(toggles.empty());
    EXPECT_EQ(toggles.back(), SectionWindow::SectionType::Play);
    const size_t published = toggles.size();

    // A second window that no handler was given. Showing and hiding its balloons must work alone
    // and must not reach the first window's handler.
    TownWindow& alone = TownWindow::Build(engine::SceneObject::CreateUI("OtherSection"));
    alone._buildDescView->AnimateShow();
    alone._birthDescView->AnimateShow();
    Step(20);
    alone._buildDescView->ImmediateHide();
    alone._birthDescView->ImmediateHide();
    Step();
    EXPECT_EQ(handler->FocusLot(), nullptr);

    // A window that outlives its handler calls nobody.
    handler.reset();
    // The window's buttons are pressed after the handler is destroyed. The number of section
    // switches noted above must not grow.
    window->_closeButton->onClick.Invoke();
    window->_addPersonButton->ButtonCallback.Invoke();
    Step(5);
    EXPECT_EQ(toggles.size(), published);
}

// A birth price of a type a birth cannot take is logged; nothing is charged, offered or sold.
TEST_F(TownSectionTest, ABirthPricedAsFreeIsRefusedWithoutAShop) {
    // The remote configuration overrides the birth price of town 1 with one of the free type, type
    // 3, which replaces the prefab's 3 hammers.
    StartWith(R"({"models": {"CostData": [{"id": "free_0", "Type": 3, "Amount": 0}],
        "TownPersonCostOverride": [{"id": "t1", "TownId": 1, "Costs": ["free_0"]}],
        "Town": [{"id": "town", "TownPersonCostOverrides": ["t1"]}]}})");
    Configure(1);
    Start();
    UntilReady();
    // Both amounts would cover an ordinary birth, so the refusal cannot come from a shortage.
    wallet.SetTownCurrency(10, false);
    wallet.SetHardCurrency(10, false);
    int outOfCoins = 0;
    subscriptions.Add(bus.Subscribe<OpenOutOfCoinsSignal>(lifetime, [&](const OpenOutOfCoinsSignal&) { ++outOfCoins; }));
    engine::LogCapture log;
    window->_addPersonButton->ButtonCallback.Invoke();
    Step(3);
    // The unsupported type is reported in the log. The out-of-coins shop must stay closed, because
    // buying coins would not help the player here.
    EXPECT_TRUE(log.Contains("is not supported"));
    EXPECT_EQ(outOfCoins, 0);
    EXPECT_TRUE(handler->BirthChoices().empty());
    EXPECT_EQ(wallet.TownCurrency(), 10);
    EXPECT_EQ(wallet.HardCurrency(), 10);
    EXPECT_EQ(At(0)->BirthCount, 0);
}

// Persons a saved building no longer seats, in the first town and in a neighbour loaded later, wait in the bar
// and are saved there, not lost.
TEST_F(TownSectionTest, PersonsAReloadedTownNoLongerSeatsGoToTheBarAndAreSaved) {
    Configure(2);
    TownPersonData man("mmmmmmmm", "Man_Dark", "Bob"), woman("wwwwwwww", "Woman_Light", "Ann"), boy("bbbbbbbb", "Man_Light", "Tim");
    man.SetGender(Gender::Male);
    woman.SetGender(Gender::Female);
    boy.SetGender(Gender::Male);
    auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    // The free site seats nobody; the home seats a woman only.
    record.AddOrUpdateTownData(TownData("town1", false, false, {BuildingData("free", false, "", {man}), BuildingData("home", false, "", {woman})}, 0));
    record.AddOrUpdateTownData(TownData("town2", false, false, {BuildingData("home", false, "", {boy})}, 0));
    Start();
    UntilReady();
    ASSERT_NE(At(1), nullptr);
    auto ids = [](const std::vector<TownPersonData>& persons) {
        std::vector<std::string> list;
        for (const auto& p : persons) list.push_back(p.Id());
        return list;
    };
    // The bar lists the man first, from the town loaded at the start, and then the boy, whose town
    // is loaded afterwards.
    std::vector<TownPersonData> bar;
    for (const auto& p : handler->Persons()) bar.push_back(p->ToData());
    EXPECT_EQ(ids(bar), (std::vector<std::string>{"mmmmmmmm", "bbbbbbbb"}));
    EXPECT_EQ(At(0)->GetBuilding("home")->PersonsData()[0].Id(), "wwwwwwww");

    // The test never asks for a save, so the move to the bar must have been written during
    // loading. Otherwise a quit right now would bring the old seats back.
    PersonalDataManager::ResetInstance();
    auto& reread = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
    EXPECT_EQ(ids(reread.GetPersonsData()), (std::vector<std::string>{"mmmmmmmm", "bbbbbbbb"}));
    ASSERT_NE(reread.GetTownData("town2"), nullptr);
    const BuildingData* home2 = reread.GetTownData("town2")->GetBuildingData("home");
    ASSERT_NE(home2, nullptr);
    // The slot itself stays in the record, with an empty person in it, so the building keeps its
    // number of places.
    ASSERT_EQ(home2->PersonsData.size(), 1u);
    EXPECT_TRUE(home2->PersonsData[0].Id().empty()) << "the boy left the woman's slot";
}

TEST_F(TownSectionTest, UnlockingAllTownsMakesTheLastConfiguredTownTheLatest) {
    Configure(3);
    Start();
    UntilReady();
    // Finishes and claims each town at once. With no unfinished town left, the latest is the last
    // configured one, town3, and not the spare entry behind it.
    handler->UnlockAllTowns();
    EXPECT_EQ(handler->GetLatestTown(), At(2));
    PersonalDataManager::ResetInstance();
    for (const char* id : {"town1", "town2", "town3"}) {
        const TownData* saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData(id);
        ASSERT_NE(saved, nullptr) << id;
        EXPECT_TRUE(saved->IsComplete && saved->IsClaimed) << id;
        // Each fixture town has two sites, and unlocking records both as built, not just the
        // town's flags.
        EXPECT_EQ(saved->GetBuiltCount(), 2) << id;
    }
}

}  // namespace
