/*
 * Drives the event town's screen on the shipped configuration, partly by direct calls and partly
 * by a simulated finger, with frames stepped by hand. Set-up adds one event to the configuration,
 * starts the game and makes that event active; Open then makes a screen, spawns the town in it and
 * shows it. Effects are read from the screen's parts, the wallet, the saved progress, the played
 * sounds and the recorded analytics events. A second Open stands for a restart: the old screen is
 * destroyed, and the new one has only the saved progress to go by. Two derived fixtures change the
 * configuration or the advertisements before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarBar.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarEventProgressData.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/events/CalendarTutorialPopup.h"
#include "game/CurrencyView.h"
#include "features/events/EventDataService.h"
#include "features/events/EventPersonalData.h"
#include "foundation/config/EventSchema.h"
#include "features/events/GameCalendarManager.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/Town.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownFireworkSpawner.h"
#include "features/town/TownLot.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBarTab.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonSlot.h"
#include "game/GameCurrencyManager.h"
#include "game/manager/RootFixture.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameSkinManager.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/liveops/ConfigService.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// A person who fits a requirement (the screen checks only gender and occupation).
TownPersonData Fitting(const BuildingPersonReq& req, const std::string& id) {
    // Portrait and name are made from the id, so persons with different ids can be told apart in a
    // failure. No catalogue is asked for the portrait.
    TownPersonData p(id, "portrait_" + id, "Name " + id);
    // A requirement without a gender takes anybody, but a person needs a definite one, so a woman
    // stands in for it.
    p.SetGender(req.Gender == Gender::None ? Gender::Female : req.Gender);
    p.SetOccupation(req.Occupation);
    return p;
}

// Remembers the pulses the screen asks for, in order.
class PulseLog : public BaseHapticManager {
public:
    // One letter is added for each pulse, L for light and M for medium, so a single string
    // comparison checks kind, order and number together.
    std::string pulses;

protected:
    void DoHapticLight() override { pulses += 'L'; }
    void DoHapticMedium() override { pulses += 'M'; }
};

// The lantern festival running on the shipped configuration, its event town screen made as the home screen
// makes it, on a 720×1280 canvas drawn off screen.
class CalendarTownScreenTest : public RootTest {
protected:
    // The order matters: the event and the test's own edits go into the configuration file before
    // Started() runs the game on it, and the event can be activated only after its models are
    // loaded.
    void SetUp() override {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["models"]["EventData"].push_back(engine::Json::parse(
            R"({"id": "d_cny_test", "EventType": 1, "EventKey": "cny", "Config": "cny_calendar_config",
                "Visuals": "cny_calendar_visuals", "Rewards": "cny_calendar_rewards"})"));
        doc["models"]["LiveGameEvent"].push_back(engine::Json::parse(R"({"id": "cny_test", "Name": "Lanterns", "EventData": "d_cny_test"})"));
        // Called after the event is added and before the file is written, so an override sees the
        // final models and its changes reach the game.
        EditModels(doc["models"]);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        Started();
        RunEvent();
        // Seen already, so that its window does not cover the town; the first showing has its own test.
        Calendar().SetIsTutorialPopupShown(true);
        // The prefab may be in the registry already; it is registered only when the lookup finds
        // nothing. Open relies on it being there.
        if (!GetEngine().GetRegistry().FindPrefab("town_menu_cny")) CalendarMenuManager::Register(GetEngine().GetRegistry());
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The canvas has the size of the off-screen picture, so one canvas unit is one pixel for
        // the distances measured in the tests.
        canvas->GetRectTransform()->SetSizeDelta({720, 1280});
    }
    // The shipped models as a test needs them, before the game starts.
    virtual void EditModels(engine::Json&) {}
    // Takes the event from the loaded models, so it needs a started game. The event has to be
    // active before InitEvent, which makes the progress the tests read.
    void RunEvent() {
        gameEvent = sdk::liveops::ConfigService::Instance().Models().Get<config::LiveGameEvent>("cny_test");
        ASSERT_TRUE(gameEvent);
        EventDataService::Get()->SetActiveEvents({gameEvent});
        Calendar().InitEvent();
        ASSERT_NE(Calendar().TryGetProgress(), nullptr);
    }
    // A new screen, as after a restart of the home screen.
    CalendarMenuManager& Open(bool shown = true, engine::SceneObject* parent = nullptr) {
        // Two screens must not serve the same town at once, so the earlier one goes and a frame
        // runs before the next is made.
        if (screen) engine::Destroy(screen->GetSceneObject());
        Step(1);
        engine::SceneObject* made = engine::Instantiate(*GetEngine().GetRegistry().FindPrefab("town_menu_cny"), parent ? parent : canvas);
        screen = made->GetComponentInChildren<CalendarMenuManager>(true);
        // Kept inactive while the town is spawned, so that showing the screen is a separate step
        // at the end, when everything is in place.
        screen->SetMenuActive(false);
        // Spawning finishes in a later frame and its handle is dropped here, so the town itself is
        // polled for, at most 30 frames. Initialize must wait for it, since it works on the
        // spawned town.
        screen->SpawnTown(gameEvent, {}).Forget();
        EXPECT_TRUE(StepUntil([&] { return screen->GetTown() != nullptr; }, 30));
        screen->SetEventVisuals(*gameEvent);
        screen->Initialize();
        if (shown) {
            screen->SetMenuActive(true);
            screen->HandleMenuActiveChanged(true);
        }
        Step(2);
        return *screen;
    }
    GameCalendarManager& Calendar() { return *Root().CalendarManager(); }
    CalendarEventProgressData& Progress() { return *Calendar().TryGetProgress(); }
    GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    // The wallet call adds an amount, so the difference to the wanted balance is passed, which may
    // be negative: going from 20 to 2 adds -18.
    void SetBalance(int value) { Wallet().AddEventCurrency(value - Wallet().EventCurrency(), true); }
    Town& TheTown() { return *screen->GetTown(); }
    // What the balance counter shows as the event currency.
    engine::Sprite EventIcon() const {
        return screen->_eventCurrencyView->_iconRectTransform->GetSceneObject().GetComponent<engine::ui::Image>()->GetSprite();
    }
    Building& Nth(size_t i) { return *TheTown().Buildings[i]; }
    // Fills every slot of building i with fitting persons, straight into the building.
    void Fill(size_t i) {
        // Goes round the screen: nobody comes from the bar and no drop is checked or saved. Slots
        // that hold a person already are left as they are.
        Building& b = Nth(i);
        for (size_t s = 0; s < b.PersonReqs.size(); ++s)
            if (b.PersonsData()[s].IsEmpty()) b.SetPersonData(static_cast<int>(s), Fitting(b.PersonReqs[s], b.BuildingId + std::to_string(s)));
    }
    // Builds buildings [from, to) with plenty of event currency, letting each animation run out. A gift panel
    // a build offers before the last is put off for later, as the player must before building on.
    void BuildRange(size_t from, size_t to) {
        // Building takes nothing from the balance but is refused below the cost, so one large
        // amount serves the whole range.
        SetBalance(10000);
        for (size_t i = from; i < to; ++i) {
            Fill(i);
            ASSERT_TRUE(screen->Build(Nth(i))) << Nth(i).BuildingId;
            // After the last building only one second runs, not the whole animation, so the caller
            // can watch the gift or the completion that follows.
            if (i + 1 == to) {
                Seconds(1);
                break;
            }
            // The next build has to wait for this one's sequence to end. Five seconds at 60 frames
            // a second is the limit before the test fails.
            ASSERT_TRUE(StepUntil([&] { return !screen->RunningSequence().IsActive(); }, 60 * 5));
            // A panel that blocks raycasts is up and would take the input. Hiding it leaves its
            // gift unclaimed, so it can be offered again.
            if (screen->_claimView->_canvasGroup->GetBlocksRaycasts()) {
                screen->_claimView->AnimateHide();
                Seconds(0.5);
            }
        }
    }
    // Time is counted at 60 frames a second. The added half rounds to the nearest frame instead of
    // cutting off: 0.45 s becomes 27 frames even if the product falls slightly short.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // A finger on the screen: each applies at the next frame and runs it (the overlay canvas is in pixels).
    void Feed(engine::InputScript& (engine::InputScript::*what)(int64_t, engine::Vec2, int), engine::Vec2 at) {
        // Press, Move and Release take the same arguments, so the caller names the action by a
        // pointer to member and one helper feeds all three.
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), at, engine::kMousePointer);
        Step();
    }
    void Tap(engine::Vec2 at) {
        // Press and release fall in two successive frames, as Feed runs one for each. The half
        // second after them lets whatever the tap started play out.
        Feed(&engine::InputScript::Press, at);
        Feed(&engine::InputScript::Release, at);
        Seconds(0.5);
    }
    void DragTo(engine::Vec2 from, engine::Vec2 to, const std::function<void()>& dropped = {}) {
        Feed(&engine::InputScript::Press, from);
        // Ten even moves, one a frame, the last exactly on the target. A drag from 0 to 200 passes
        // 20, 40 and so on up to 200.
        for (int i = 1; i <= 10; ++i) Feed(&engine::InputScript::Move, from + (to - from) * (static_cast<float>(i) / 10));
        Feed(&engine::InputScript::Release, to);
        // Runs after the release frame but before the second of settling, so a caller can step
        // frames itself and watch a short reaction to the drop.
        if (dropped) dropped();
        Seconds(1);
    }
    // The screen point of an element's centre.
    static engine::Vec2 At(const engine::Component& c) {
        const engine::RectTransform& rect = *c.GetSceneObject().GetRectTransform();
        // The centre is counted from the rectangle's own corner, so the result does not depend on
        // where the pivot lies.
        const engine::Rect r = rect.GetRect();
        engine::Vec2 at;
        EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width / 2, r.y + r.height / 2}, at)) << rect.GetName();
        return at;
    }
    TownPerson& BarCard(size_t i) {
        // The tests use one index for both the cards and Persons(), so the bar's children have to
        // stay in the order of that list, hidden cards included.
        return *screen->_personBarContent->Children().at(i)->GetSceneObject().GetComponent<TownPerson>();
    }
    // Gives a useful point only while the build balloon is open on the wanted lot, as all lots
    // share its slots.
    engine::Vec2 SlotAt(int i) { return At(*screen->_buildDescView->_slots.at(static_cast<size_t>(i))); }
    // One whole birth: the balance is set to 50 first, so it can be repeated while the price
    // rises, then the last of the three candidates is picked and given a second to land in the
    // bar.
    void Birth() {
        SetBalance(50);
        ASSERT_TRUE(screen->OnAddPersonClicked());
        ASSERT_TRUE(screen->PickCandidate(2));
        Seconds(1);
    }
    // Opens the candidates and reshuffles until one is special (the shipped economy makes one often, not
    // always); its index, or -1.
    int ShowSpecialCandidate() {
        // Twenty reshuffles at the shipped 30 coins come to 600, so the coins do not run out
        // before the tries do.
        Wallet().SetHardCurrency(1000, true);
        if (!screen->OnAddPersonClicked()) return -1;
        for (int tries = 0; tries < 20; ++tries) {
            // Read again on each pass, because a reshuffle replaces the candidates.
            const auto& items = screen->_birthChoiceView->Items();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i]->IsAd()) return static_cast<int>(i);
            if (!screen->Reshuffle()) return -1;
        }
        return -1;
    }
    static int Played(const char* clip) {
        // Counts since the audio record began, not since the last call. A test takes the number
        // before an action and compares it with the number after.
        int n = 0;
        for (const auto& record : engine::Audio::Current().Played()) n += record.id == clip;
        return n;
    }
    // Counts by event name, and only what came after the recorder was added as an analytics
    // client; a test that leaves that out gets 0.
    int Sent(const std::string& name) const {
        return static_cast<int>(std::count_if(recorder.events.begin(), recorder.events.end(), [&](const auto& e) { return e.name == name; }));
    }
    void Shot(const std::string& name) {
        // Two frames let layout and changed texts settle before the picture is taken.
        Step(2);
        testsupport::ExpectShot(GetEngine(), shots, name);
    }

    // Holds the event for the whole test, since both the spawning of the town and the choice of
    // its visuals need it.
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    engine::SceneObject* canvas = nullptr;
    // Set by Open, which destroys the object behind it on the next call. A test that removes the
    // screen in another way must set this to null first.
    CalendarMenuManager* screen = nullptr;
    RecordingClient recorder;
    testsupport::TempDir shots;
};

// Checks the matching alone, without a screen. One person fills one requirement and goes to the
// most exact one: a female nurse fills the nurse slot though the plain woman slot comes first in
// the list. What is left comes back with plain requirements ahead of jobs, so an empty bar turns
// {chef, any} into {any, chef}.
TEST(CalendarTownRules, UnfulfilledRequirementsAreTheOnesNoBarPersonFills) {
    auto req = [](Gender g, Occupation o) {
        BuildingPersonReq r;
        r.Gender = g;
        r.Occupation = o;
        return r;
    };
    const BuildingPersonReq any{}, woman = req(Gender::Female, Occupation::None), chef = req(Gender::None, Occupation::Chef),
                                   nurse = req(Gender::Female, Occupation::Nurse);
    auto person = [](Gender g, Occupation o) {
        TownPersonData p("id", "p", "n");
        p.SetGender(g);
        p.SetOccupation(o);
        return p;
    };
    struct Case {
        const char* what;
        std::vector<BuildingPersonReq> reqs;
        std::vector<TownPersonData> persons;
        std::vector<BuildingPersonReq> left;
    } cases[] = {
        {"nobody in the bar", {chef, any}, {}, {any, chef}},
        {"a female nurse takes the nurse slot, not the plain one", {woman, nurse}, {person(Gender::Female, Occupation::Nurse)}, {woman}},
        {"one person fills one slot only", {any, any}, {person(Gender::Male, Occupation::None)}, {any}},
        {"a chef is no nurse", {nurse}, {person(Gender::Male, Occupation::Chef)}, {nurse}},
        {"everything filled", {chef, woman}, {person(Gender::Female, Occupation::None), person(Gender::Male, Occupation::Chef)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto left = CalendarMenuManager::GetUnfulfilledReqs(c.reqs, c.persons);
        // Has to stop the case on a mismatch, because the loop below indexes both lists up to the
        // length of one.
        ASSERT_EQ(left.size(), c.left.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i].Gender, c.left[i].Gender);
            EXPECT_EQ(left[i].Occupation, c.left[i].Occupation);
        }
    }
}

// Whole seconds are shown from 1 upwards; zero and negative values, which occur once the end has
// passed, give the dash.
TEST(CalendarTownRules, TheCountdownShowsADashBelowOneSecond) {
    const struct {
        int64_t left;
        const char* text;
    } cases[] = {{-3, "-"}, {0, "-"}, {1, "1s"}, {59, "59s"}};
    for (const auto& c : cases) EXPECT_EQ(CalendarMenuManager::CountdownText(c.left), c.text) << c.left;
    // This many seconds does not fit in 32 bits. Only that some text comes back is checked, not
    // how it reads.
    EXPECT_FALSE(CalendarMenuManager::CountdownText(int64_t{1} << 40).empty()) << "no overflow far from the end";
}

// The count tells whether a birth can be paid, not how many: at a price of 3, a balance of 2 gives
// 0, while 3 and 50 both give 1.
TEST_F(CalendarTownScreenTest, TheNotificationCountFollowsTheBirthPriceBeforeTheTownIsComplete) {
    Open();
    struct Case {
        int balance;
        int count;
    } cases[] = {{2, 0}, {3, 1}, {50, 1}, {0, 0}};  // the first birth costs 3
    for (const Case& c : cases) {
        SetBalance(c.balance);
        EXPECT_EQ(screen->NotifCount(), c.count) << "balance " << c.balance;
    }
}

TEST_F(CalendarTownScreenTest, TheFirstShowingOpensTheTutorialOnceAndTheTownIsTheEventsOwn) {
    Root().AnalyticManager()->AddClient(&recorder);
    // Takes back what set-up did, and must come before Open, because showing the screen is what
    // reads the flag.
    Calendar().SetIsTutorialPopupShown(false);
    Open();
    EXPECT_EQ(TheTown().TownId, "cny_town");
    // The gifts come at 7, 14 and 21 buildings in the gift tests below, so a smaller town could
    // not reach the third.
    EXPECT_GE(TheTown().BuildingCount(), 21) << "one building for each gift milestone at least";
    EXPECT_TRUE(Calendar().IsTutorialPopupShown());
    EXPECT_EQ(Sent("TownStart"), 1);
    // Two ways of showing the screen again are covered: hiding and showing the same one, and a new
    // one after a restart. Neither may report the start a second time.
    screen->HandleMenuActiveChanged(false);
    screen->HandleMenuActiveChanged(true);
    Open();
    EXPECT_EQ(Sent("TownStart"), 1) << "later showings only run the gift check";

    // The tooltip opens the tutorial again, reporting nothing.
    for (auto* popup : GetEngine().GetWorld().FindObjectsOfType<CalendarTutorialPopup>(true)) engine::Destroy(popup->GetSceneObject());
    // The first tutorial has to be gone before the tooltip is pressed, or the search below would
    // find the old one and prove nothing.
    Step(2);
    const size_t sent = recorder.NamesBesideAds().size();
    screen->_tooltipButton->onClick.Invoke();
    Seconds(1);
    auto* tutorial = GetEngine().GetWorld().FindFirstObjectOfType<CalendarTutorialPopup>(false);
    ASSERT_NE(tutorial, nullptr) << "the tutorial opens";
    EXPECT_EQ(recorder.NamesBesideAds().size(), sent);
}

TEST_F(CalendarTownScreenTest, TheAddPersonButtonPulsesMediumAndAPlainPickLight) {
    Open();
    // The log is put in place of the game's haptic manager, so pulses the screen asks for end up
    // in its string.
    auto& haptics = Root().GetSceneObject().AddComponent<PulseLog>();
    haptics.SetHapticEnabled(true);
    Root()._hapticManager = &haptics;
    SetBalance(2);
    EXPECT_FALSE(screen->OnAddPersonClicked());
    // The pulse answers the press itself and comes before the balance decides, so a refused press
    // is felt as well.
    EXPECT_EQ(haptics.pulses, "M") << "also when the balance is too low";
    SetBalance(20);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    // Forgets the pulse of opening the candidates, so the string holds only what the pick causes.
    haptics.pulses.clear();
    ASSERT_TRUE(screen->PickCandidate(0));
    EXPECT_EQ(haptics.pulses, "L");
    // Taken out before teardown, so the game keeps no pointer to the test's component.
    Root()._hapticManager = nullptr;
}

// Follows one birth from a refused press through candidates, reshuffle, pick and saving to a
// restart. Candidates live only in the screen: closing the view keeps them, a paid reshuffle
// replaces them, a pick clears them, and a restart does not bring them back.
TEST_F(CalendarTownScreenTest, ABirthIsPaidInEventCurrencyAndItsCandidatesAreKeptUntilAPickOrAReshuffle) {
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    SetBalance(2);
    EXPECT_FALSE(screen->OnAddPersonClicked()) << "below the first price of 3";
    Seconds(1);
    EXPECT_GT(screen->_recommendPlayPopup->_canvasGroup->GetAlpha(), 0.5f);
    EXPECT_EQ(screen->_recommendPlayPopup->_playButtonText->GetText(), "Lv. 1");
    // A refused press makes no candidates, so none are waiting when the balance suffices later.
    EXPECT_FALSE(screen->BirthChoices());
    screen->_recommendPlayPopup->AnimateHide();

    SetBalance(20);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    Seconds(1);
    Shot("calendar_town_choice.png");
    // A copy, because the reshuffle below replaces the screen's own list and the old one is needed
    // for comparison.
    const std::vector<TownPersonData> first = *screen->BirthChoices();
    ASSERT_EQ(first.size(), 3u);
    // The special candidates show what a pick of theirs takes here: the advertisement, then the birth price
    // from the event balance, whatever currency the regular town prices them in.
    int special = 0;
    for (auto& ref : screen->_birthChoiceView->Items()) {
        if (!ref->IsAd()) continue;
        ++special;
        // The button shows both demands at once: the price part is on with a mark for the
        // advertisement, while the part for a pure advertisement pick stays off.
        CostTypeButton& price = *ref->_pickAdButton;
        EXPECT_TRUE(price.currencyVisuals->IsActiveSelf());
        EXPECT_FALSE(price.adsVisuals->IsActiveSelf());
        EXPECT_TRUE(price.currencyAdMark->IsActiveSelf());
        EXPECT_EQ(price.currencyCost->GetText(), "3");
        EXPECT_EQ(price.currencyIcon->GetSprite(), EventIcon());
    }
    EXPECT_GT(special, 0) << "the shipped economy makes some candidates special";
    screen->_birthChoiceView->AnimateHide();
    Seconds(0.5);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(screen->BirthChoices()->at(i).IsSame(first[i])) << "the same three after reopening";

    // A reshuffle without the coins opens the shop and keeps them; with the coins it replaces them.
    Wallet().SetHardCurrency(0, true);
    EXPECT_FALSE(screen->Reshuffle());
    EXPECT_TRUE(screen->BirthChoices()->at(0).IsSame(first[0]));
    EXPECT_EQ(screen->ReshufflePrice().Amount, 30);
    Wallet().SetHardCurrency(100, true);
    ASSERT_TRUE(screen->Reshuffle());
    // 100 coins less the price of 30. The refused try above took nothing, and the event balance is
    // not used for reshuffling.
    EXPECT_EQ(Wallet().HardCurrency(), 70);
    EXPECT_FALSE(screen->BirthChoices()->at(0).IsSame(first[0]));
    EXPECT_EQ(Sent("ReshuffleTownPersonChoices"), 1);

    // Copied before the pick, which clears the candidates.
    const TownPersonData picked = screen->BirthChoices()->at(1);
    ASSERT_TRUE(screen->PickCandidate(1));
    // 20 less the first price of 3. The price follows the birth count, so the button offers the
    // next birth at 4.
    EXPECT_EQ(Wallet().EventCurrency(), 17) << "the first birth costs 3";
    EXPECT_EQ(TheTown().BirthCount, 1);
    ASSERT_EQ(screen->Persons().size(), 1u);
    EXPECT_EQ(screen->Persons()[0].Id(), picked.Id());
    EXPECT_EQ(screen->_addPersonCostText->GetText(), "4") << "the next price";
    EXPECT_FALSE(screen->BirthChoices()) << "a pick clears the candidates";
    // Checked before any frame runs: the person is already in the list and its card in the bar,
    // but the card stays invisible until the flight from the candidate ends.
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 0.f, 0.01f) << "the new person is on its way from the candidate";
    const int births = Played("coin_tick");
    Seconds(1);
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 1.f, 0.01f) << "and lands in the bar";
    EXPECT_EQ(Played("coin_tick"), births + 1) << "with the birth sound";
    EXPECT_EQ(Sent("AddTownPerson"), 1);
    // The saved town is optional and empty until something is saved, so it is tested before it is
    // read.
    ASSERT_TRUE(Progress().TownData);
    EXPECT_EQ(Progress().TownData->BirthCount, 1) << "saved";
    ASSERT_EQ(Progress().PersonsData.size(), 1u);
    EXPECT_EQ(Progress().PersonsData[0].Id, picked.Id());

    // After a restart: the person and the count as saved, the candidates new.
    Open();
    // Count and person now come from the saved progress, as the new screen has nothing else to
    // take them from.
    EXPECT_EQ(TheTown().BirthCount, 1);
    ASSERT_EQ(screen->Persons().size(), 1u);
    EXPECT_EQ(screen->Persons()[0].Id(), picked.Id());
    EXPECT_FALSE(screen->BirthChoices());
}

// The remote reshuffle cost as configured: the button's text, the check, the charge and the report all take it.
class CalendarTownReshuffleTest : public CalendarTownScreenTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Type 0 leaves the town without a remote cost.
    void EditModels(engine::Json& models) override {
        const auto [type, amount] = GetParam();
        for (auto& town : models["Town"])
            if (type == 0) town.erase("PersonReshuffleCost");
        // The cost record is replaced whole under the same id. With type 0 it is rewritten too,
        // but by then no town refers to it.
        for (auto& cost : models["CostData"])
            if (cost["id"] == "reshuffle_cost") cost = engine::Json{{"id", "reshuffle_cost"}, {"Type", type}, {"Amount", amount}};
    }
};

TEST_P(CalendarTownReshuffleTest, OnePriceForTheTextTheCheckTheChargeAndTheReport) {
    const auto [type, configured] = GetParam();
    // Type 2 is paid in town currency and type 1 in coins. Without a configured cost the price
    // falls back to 30 coins, so the parameters {0, 0} expect 30 and not 0.
    const bool hammers = type == 2;
    const int price = type == 0 ? 30 : configured;
    const auto held = [&] { return hammers ? Wallet().TownCurrency() : Wallet().HardCurrency(); };
    // The paying currency gets n and the other a fixed 500, so a charge to the wrong one shows as
    // a change from 500.
    const auto hold = [&](int n) {
        Wallet().SetHardCurrency(hammers ? 500 : n, true);
        Wallet().SetTownCurrency(hammers ? n : 500, true);
    };
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    SetBalance(20);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    Seconds(1);
    EXPECT_EQ(screen->_birthChoiceView->_reshuffleButton->currencyCost->GetText(), std::to_string(price));
    const std::vector<TownPersonData> first = *screen->BirthChoices();

    // One short of the price is the closest refusal; the exact price below must then pass and
    // leave 0.
    hold(price - 1);
    {
        // The capture lives only in this block, so the placement it finds was logged by this
        // reshuffle.
        engine::LogCapture log;
        EXPECT_FALSE(screen->Reshuffle());
        EXPECT_TRUE(log.Contains("town_shuffle")) << "the shop opens at the reshuffle's placement";
    }
    EXPECT_EQ(held(), price - 1) << "nothing taken";
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(screen->BirthChoices()->at(i).IsSame(first[i])) << "kept";
    EXPECT_EQ(Sent("ReshuffleTownPersonChoices"), 0);

    hold(price);
    ASSERT_TRUE(screen->Reshuffle());
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(hammers ? Wallet().HardCurrency() : Wallet().TownCurrency(), 500) << "the other currency untouched";
    const auto* report = recorder.Last("ReshuffleTownPersonChoices");
    ASSERT_NE(report, nullptr);
    // The report carries both currencies, with 0 for the one that was not used: 5 hammers are
    // reported as 0 coins and 5 town currency.
    EXPECT_EQ(report->params["itemCost"]["hard_currency"], hammers ? 0 : price);
    EXPECT_EQ(report->params["itemCost"]["town_currency"], hammers ? price : 0);
}

// Remote coins, remote hammers, and none configured (30 coins).
INSTANTIATE_TEST_SUITE_P(Costs, CalendarTownReshuffleTest, ::testing::Values(std::tuple{1, 12}, std::tuple{2, 5}, std::tuple{0, 0}));

// Advertisements always loaded, their showings answering one after another as scripted.
class CalendarTownAdTest : public CalendarTownScreenTest {
protected:
    void SetUp() override {
        // Has to come before the common set-up, which starts the game. The script is used up in
        // order, so the third showing is the first that pays out.
        Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "display_failed", "ok"}}}}});
        CalendarTownScreenTest::SetUp();
    }
};

// A special pick is finished by the advertisement's answer, not by the call. Until a showing pays
// out, person, balance, candidates and reports stay as they were, so the same candidate can be
// tried again.
TEST_F(CalendarTownAdTest, ASpecialCandidateIsBornOnlyWhenItsAdvertisementPaysOutAndStillCostsThePrice) {
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    // The advertisement loads over some frames. Picking earlier would end in the notice that none
    // is ready.
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    std::vector<std::string> placements;
    engine::Subscription shown = sdk::ads::AdMediation::Current().Rewarded.OnDisplayed.Subscribe(
        [&](const std::string&, const sdk::ads::AdInfo& info) { placements.push_back(info.Placement); });
    SetBalance(20);
    const int index = ShowSpecialCandidate();
    ASSERT_GE(index, 0);
    // Copied now, because the pick that succeeds in the end clears the candidates.
    const TownPersonData special = screen->BirthChoices()->at(static_cast<size_t>(index));
    // Starts one showing and waits until it is over and the next advertisement is loaded, so calls
    // to it can follow one another directly.
    const auto watch = [&] {
        EXPECT_FALSE(screen->PickCandidate(index, true)) << "nothing is taken before the advertisement ends";
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); });
    };
    // These names follow the order of the script in the fixture's set-up; changing one means
    // changing the other.
    for (const char* outcome : {"closed early", "failed to show"}) {
        ASSERT_TRUE(watch()) << outcome;
        EXPECT_TRUE(screen->Persons().empty()) << outcome;
        EXPECT_EQ(Wallet().EventCurrency(), 20) << outcome;
        EXPECT_EQ(Sent("PickAdTownPerson"), 0) << outcome;
        ASSERT_TRUE(screen->BirthChoices()) << outcome << ": the candidates stay";
    }
    ASSERT_TRUE(watch());
    ASSERT_EQ(screen->Persons().size(), 1u);
    EXPECT_EQ(screen->Persons()[0].Id(), special.Id());
    // 20 less the birth price of 3: the advertisement unlocks the candidate but does not pay for
    // it.
    EXPECT_EQ(Wallet().EventCurrency(), 17) << "the birth price as well";
    EXPECT_EQ(Sent("PickAdTownPerson"), 1);
    EXPECT_EQ(Sent("AddTownPerson"), 1);
    EXPECT_EQ(TheTown().BirthCount, 1);
    EXPECT_FALSE(screen->BirthChoices());
    // Only the first and last showing are looked at, so the test does not depend on how many of
    // the three were reported as displayed.
    EXPECT_EQ(placements.front(), "pick_ad_town_person");
    EXPECT_EQ(placements.back(), "pick_ad_town_person");
}

// Runs without the advertisement script of the fixture above, so a special pick finds nothing to
// show. It must end in a notice and change nothing.
TEST_F(CalendarTownScreenTest, NoAdvertisementReadyShowsTheNoticeAndTakesNoSpecialCandidate) {
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    SetBalance(20);
    const int index = ShowSpecialCandidate();
    ASSERT_GE(index, 0);
    EXPECT_FALSE(screen->PickCandidate(index, true));
    Seconds(1);
    EXPECT_GT(Root().InfoPopup()->_canvasGroup->GetAlpha(), 0.5f) << "the notice";
    EXPECT_TRUE(screen->Persons().empty());
    EXPECT_EQ(Wallet().EventCurrency(), 20);
    EXPECT_EQ(Sent("PickAdTownPerson"), 0);
    EXPECT_EQ(Sent("AddTownPerson"), 0);
}

// Takes one building from a person's first drop to the finished build. Each step goes through the
// screen's own calls, and the saved progress is read after the drops, as a drop must be saved
// without waiting for the build.
TEST_F(CalendarTownScreenTest, DropsPlaceOnlyFittingPersonsOnEmptySlotsAndBuildingSpendsNothing) {
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    SetBalance(50);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    ASSERT_TRUE(screen->PickCandidate(0));
    Seconds(1);
    const TownPersonData person = screen->Persons()[0];

    // The bakery wants a chef; a candidate for the open slots is a chef only by chance, so one is made.
    Building& bakery = Nth(1);
    ASSERT_EQ(bakery.PersonReqs[0].Occupation, Occupation::Chef);
    // The candidate is random and may happen to be a chef, for whom this drop would be right, so
    // the wrong drop is tried only when it is wrong.
    if (person.Occupation != Occupation::Chef) {
        EXPECT_FALSE(screen->DropPerson(0, bakery, 0)) << "a wrong drop";
        EXPECT_TRUE(bakery.PersonsData()[0].IsEmpty());
        EXPECT_EQ(screen->Persons().size(), 1u) << "nothing leaves the bar";
    }

    Building& shop = Nth(0);
    // A slot without a requirement takes anybody, so the next drop works whoever was born.
    ASSERT_TRUE(shop.PersonReqs[0].IsNoReq());
    ASSERT_TRUE(screen->DropPerson(0, shop, 0));
    EXPECT_TRUE(screen->Persons().empty());
    ASSERT_TRUE(Progress().TownData);
    EXPECT_EQ(Progress().TownData->BuildingsData[0].PersonsData[0].Id, person.Id()) << "saved at once";
    EXPECT_TRUE(Progress().PersonsData.empty());

    // An occupied slot takes nobody until it is cleared; clearing puts the person at the end of the bar.
    SetBalance(50);
    ASSERT_TRUE(screen->OnAddPersonClicked());
    ASSERT_TRUE(screen->PickCandidate(0));
    EXPECT_FALSE(screen->DropPerson(0, shop, 0));
    EXPECT_EQ(shop.PersonsData()[0].Id(), person.Id());
    ASSERT_TRUE(screen->ClearSlot(shop, 0));
    ASSERT_EQ(screen->Persons().size(), 2u);
    EXPECT_EQ(screen->Persons().back().Id(), person.Id());
    EXPECT_EQ(Progress().PersonsData.back().Id, person.Id());
    // The bar now holds the new person at 0 and the cleared one at 1, so this puts the first
    // person back in the slot.
    ASSERT_TRUE(screen->DropPerson(1, shop, 0));

    // The balloon of the lot: its build button is dead below the cost and comes alive with the currency.
    SetBalance(shop.BuildCost - 1);
    TownLot* lot = TheTown().GetTownLot(&shop);
    ASSERT_NE(lot, nullptr);
    screen->OnSelectLot(lot);
    Seconds(1);
    EXPECT_TRUE(screen->_buildDescView->IsShow);
    EXPECT_EQ(screen->_buildDescView->_costIcon->GetSprite(), EventIcon()) << "the cost counts event currency";
    EXPECT_EQ(screen->_buildDescView->_costText->GetText(), std::to_string(shop.BuildCost));
    EXPECT_FALSE(screen->_buildDescView->ActionButton()->GetInteractable());
    EXPECT_FALSE(lot->IsNotifIconEnabled());
    EXPECT_FALSE(screen->Build(shop));
    Seconds(1);
    // Selecting a lot toggles its balloon. The checks below need this call to open it, so the
    // refused build must have closed it before.
    screen->OnSelectLot(lot);
    Seconds(1);
    SetBalance(shop.BuildCost);
    EXPECT_TRUE(screen->_buildDescView->ActionButton()->GetInteractable()) << "alive as the currency arrives";
    Shot("calendar_town_balloon.png");
    screen->OnSelectLot(lot);
    Seconds(1);
    EXPECT_FALSE(screen->_buildDescView->IsShow) << "a second tap closes it";

    // Read before the build, because the bar starts to grow only some frames into it.
    const float fill = screen->_bar->GetCurrentFill();
    ASSERT_TRUE(screen->Build(shop));
    // The cost is a threshold: the balance must reach it, but stays the same afterwards.
    EXPECT_EQ(Wallet().EventCurrency(), shop.BuildCost) << "building spends nothing";
    EXPECT_TRUE(shop.IsBuilt());
    ASSERT_FALSE(shop.Models.empty());
    EXPECT_EQ(shop.BuiltModelName(), shop.Models.front()->ModelName) << "the first model";
    // Counts frames until the bar first grows. At 60 a second, 0.3 s is frame 18, and the
    // tolerance accepts 15 to 21; if nothing moves, -1 fails the check. The small margin keeps
    // rounding from counting as growth.
    int moved = -1;
    for (int frame = 1; frame <= 60 && moved < 0; ++frame) {
        Step();
        if (screen->_bar->GetCurrentFill() > fill + 1e-4f) moved = frame;
    }
    EXPECT_NEAR(moved / 60.f, 0.3f, 0.05f) << "the gift bar grows 0.3 s into the build";
    EXPECT_EQ(Sent("BuildBuilding"), 1);
    EXPECT_EQ(Sent("ProgressTown"), 1);
    EXPECT_EQ(Progress().GetTownBuiltCount(), 1);
    EXPECT_FALSE(screen->Build(shop)) << "once";
}

// The same rules as for direct drops, but through touch input, so hit testing, drag copy, sounds
// and flights take part. Every drop has to end with the person either in the slot or back in the
// bar.
TEST_F(CalendarTownScreenTest, ALotTapOpensItsBalloonAndAFingerDragsAPersonIntoAFittingEmptySlotOnly) {
    Open();
    Birth();
    Building& shop = Nth(0);
    TownLot& shopLot = *TheTown().GetTownLot(&shop);
    Tap(At(shopLot));
    EXPECT_EQ(screen->FocusLot(), &shopLot) << "the tap reached the lot";
    EXPECT_TRUE(screen->_buildDescView->IsShow);
    {
        // A lot of the first row turns its balloon over: the card below the title ribbon, the arrow on the lot.
        Seconds(0.5);
        // Gives the screen height of a rectangle's upper or lower edge. Screen y grows upwards, so
        // the card lies below the ribbon when its top is less than the ribbon's bottom.
        const auto edge = [](const engine::RectTransform& rect, bool top) {
            const engine::Rect r = rect.GetRect();
            engine::Vec2 at;
            EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x, top ? r.y + r.height : r.y}, at));
            return at.y;
        };
        const auto& ribbon = dynamic_cast<const engine::RectTransform&>(*screen->_titleText->GetTransform().GetParent());
        EXPECT_LT(edge(*screen->_buildDescView->_boxRectTransform, true), edge(ribbon, false));
        const engine::RectTransform& lotRect = *shopLot.GetSceneObject().GetRectTransform();
        const engine::Vec2 arrow = At(*screen->_buildDescView->_arrowRectTransform);
        EXPECT_NEAR(arrow.x, At(shopLot).x, 2);
        // The arrow's centre lies about 22 pixels under the lot, which puts its tip on the edge.
        EXPECT_NEAR(arrow.y - edge(lotRect, false), -22, 3) << "the arrow's tip on the lot's lower edge, pointing up";
        EXPECT_NEAR(At(*screen->_buildDescView->_actionButton).x, At(*screen->_buildDescView->_boxRectTransform).x, 2)
            << "the build button on its card, not left at the middle of the screen";
    }
    // The open balloon leaves its lot free to be tapped again, which closes it; a third tap opens it again.
    Tap(At(shopLot));
    EXPECT_FALSE(screen->_buildDescView->IsShow) << "a second tap on the same lot closes its balloon";
    Tap(At(shopLot));
    ASSERT_TRUE(screen->_buildDescView->IsShow);
    const TownPersonData first = screen->Persons().at(0);
    // All three counts are taken before the first drag and compared to the end of the test, so a
    // sound at a wrong moment in between shows too.
    const int picks = Played("click"), rights = Played("chime"), wrongs = Played("buzz");
    DragTo(At(BarCard(0)), SlotAt(0));
    EXPECT_EQ(Played("click"), picks + 1) << "the pick sound";
    EXPECT_EQ(Played("chime"), rights + 1) << "the correct sound";
    EXPECT_TRUE(screen->Persons().empty()) << "a right drop takes the person off the bar";
    EXPECT_EQ(shop.PersonsData()[0].Id(), first.Id());
    ASSERT_TRUE(Progress().TownData);
    EXPECT_EQ(Progress().TownData->BuildingsData[0].PersonsData[0].Id, first.Id()) << "saved at once";
    // The finger carries a copy of the card, which must vanish once the slot shows the person.
    EXPECT_NEAR(screen->_buildDragPerson->_canvasGroup->GetAlpha(), 0.f, 0.01f) << "the dragged card is in the slot now";

    // A second person on the occupied slot, then on a slot it does not fit: each flies back, nothing saved.
    Birth();
    const TownPersonData second = screen->Persons().at(0);
    // The saved bar must have this size after the rejected drops, too.
    const size_t saved = Progress().PersonsData.size();
    DragTo(At(BarCard(0)), SlotAt(0));
    EXPECT_EQ(shop.PersonsData()[0].Id(), first.Id()) << "an occupied slot takes nobody";
    ASSERT_EQ(screen->Persons().size(), 1u);
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 1.f, 0.01f) << "the card is back in the bar";

    Building* other = nullptr;
    int slot = -1;
    // From the bottom row, clear of the open balloon.
    for (auto it = TheTown().Buildings.rbegin(); it != TheTown().Buildings.rend(); ++it) {
        auto& ref = *it;
        for (size_t i = 0; ref && !other && i < ref->PersonReqs.size(); ++i)
            if (!second.IsReqValid(ref->PersonReqs[i])) other = ref.Get(), slot = static_cast<int>(i);
        if (other) break;
    }
    ASSERT_NE(other, nullptr) << "some slot of the town wants somebody else";
    Tap(At(*TheTown().GetTownLot(other)));
    ASSERT_EQ(screen->FocusLot(), TheTown().GetTownLot(other)) << "a tap on another lot moves the balloon there";
    const engine::Transform& label = screen->_buildDescView->_slots.at(static_cast<size_t>(slot))->_labelText->GetTransform();
    // The label's place before the drag. The shake is measured as the largest distance from it,
    // and at the end the label must be back there.
    const float rest = label.GetLocalPosition().x;
    float furthest = 0;
    // The shake is over before DragTo returns, so 30 frames are stepped inside the callback, right
    // after the release, and the label is read in each.
    DragTo(At(BarCard(0)), SlotAt(slot), [&] {
        for (int frame = 0; frame < 30; ++frame, Step()) furthest = std::max(furthest, std::abs(label.GetLocalPosition().x - rest));
    });
    EXPECT_GT(furthest, 5.f) << "the slot's label shakes";
    EXPECT_NEAR(label.GetLocalPosition().x, rest, 0.5f) << "and comes back";
    EXPECT_TRUE(other->PersonsData()[static_cast<size_t>(slot)].IsEmpty()) << "a wrong drop leaves the slot empty";
    // One buzz for two rejected drops: the count goes back to before the drop on the occupied
    // slot, which therefore made no wrong sound.
    EXPECT_EQ(Played("buzz"), wrongs + 1) << "the wrong sound, once";
    EXPECT_EQ(Played("chime"), rights + 1);
    ASSERT_EQ(screen->Persons().size(), 1u);
    EXPECT_EQ(Progress().PersonsData.size(), saved) << "and saves nothing";
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 1.f, 0.01f);
}

// Every lot clear of the bars, over the whole screen and between the home screen's header and tab bar, where
// the screen is shorter; the bottom row's last lot takes a tap.
TEST_F(CalendarTownScreenTest, EveryLotLiesClearOfTheBarsAndTakesATapAlsoInsideTheHomeScreen) {
    const struct {
        const char* where;
        float top, bottom;
    } cases[] = {{"the whole screen", 0, 0}, {"inside the home screen", 130, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        engine::SceneObject& area = engine::SceneObject::CreateUI("Area", canvas);
        // Stretched over the canvas and then cut at the top and bottom. In the second case 1280 -
        // 130 - 150 leaves a height of 1000.
        area.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        area.GetRectTransform()->SetOffsetMin({0, c.bottom});
        area.GetRectTransform()->SetOffsetMax({0, -c.top});
        Open(true, &area);
        Seconds(0.5);
        for (const auto& b : TheTown().Buildings) {
            const TownLot& lot = *TheTown().GetTownLot(b.Get());
            const engine::RectTransform& rect = *lot.GetSceneObject().GetRectTransform();
            const engine::Rect r = rect.GetRect();
            // The centre and four points 15% in from the edges, so a bar that covers only a corner
            // of a lot is noticed as well.
            for (engine::Vec2 f : {engine::Vec2{0.5f, 0.5f}, {0.15f, 0.15f}, {0.85f, 0.15f}, {0.15f, 0.85f}, {0.85f, 0.85f}}) {
                engine::Vec2 at, picture;
                ASSERT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width * f.x, r.y + r.height * f.y}, at));
                EXPECT_FALSE(screen->_cameraManager->IsMouseOverUI(at, picture)) << b->BuildingId << " covered at " << f.x << "," << f.y;
            }
        }
        // The ground too: its edges stay inside the panel, off the gift bar's labels and the bar's tabs.
        const auto corners = [](const engine::RectTransform& rect) {
            const engine::Rect r = rect.GetRect();
            engine::Vec2 low, high;
            EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, low));
            EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width, r.y + r.height}, high));
            return std::pair{engine::Vec2{std::min(low.x, high.x), std::min(low.y, high.y)}, engine::Vec2{std::max(low.x, high.x), std::max(low.y, high.y)}};
        };
        const auto [groundLow, groundHigh] = corners(*TheTown().GetSceneObject().GetRectTransform());
        const auto [panelLow, panelHigh] = corners(*screen->_townParent);
        // Half a pixel is allowed on each side for rounding in the layout.
        EXPECT_GE(groundLow.x, panelLow.x - 0.5f);
        EXPECT_GE(groundLow.y, panelLow.y - 0.5f);
        EXPECT_LE(groundHigh.x, panelHigh.x + 0.5f);
        EXPECT_LE(groundHigh.y, panelHigh.y + 0.5f);
        TownLot& last = *TheTown().GetTownLot(&Nth(TheTown().Buildings.size() - 1));
        Tap(At(last));
        EXPECT_EQ(screen->FocusLot(), &last);
        EXPECT_TRUE(screen->_buildDescView->IsShow);
        if (c.top > 0) Shot("calendar_town_inside_home.png");
        // The screen is a child of the area and goes with it. The pointer is cleared so that the
        // next Open does not try to destroy it again.
        engine::Destroy(area);
        screen = nullptr;
        Step(2);
    }
}

// There are two balloons, one for lots still to be built and one for finished buildings, and at
// most one may be open. The test goes back and forth between them by taps.
TEST_F(CalendarTownScreenTest, ABuiltBuildingOpensItsBirthBalloonAndAClearedPersonFliesBackIntoTheBar) {
    Open();
    Birth();
    Building& shop = Nth(0);
    TownLot& shopLot = *TheTown().GetTownLot(&shop);
    ASSERT_TRUE(screen->DropPerson(0, shop, 0));
    const TownPersonData placed = shop.PersonsData()[0];
    Tap(At(shopLot));
    ASSERT_TRUE(screen->_buildDescView->IsShow);

    // Cleared from the balloon: the person appears at the bar's end only when its flight lands there.
    ASSERT_TRUE(screen->ClearSlot(shop, 0));
    ASSERT_EQ(screen->Persons().size(), 1u);
    // The person is in the list at once, but its card stays invisible until the flight from the
    // slot ends, so it is not seen in two places.
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 0.f, 0.01f) << "still flying";
    Seconds(1);
    EXPECT_NEAR(BarCard(0)._canvasGroup->GetAlpha(), 1.f, 0.01f) << "landed";
    EXPECT_EQ(BarCard(0).ToData().Id(), placed.Id());

    // The slot was emptied above, so the building has to be filled again before it can be built.
    Fill(0);
    SetBalance(shop.BuildCost);
    ASSERT_TRUE(screen->Build(shop));
    Seconds(2);
    EXPECT_FALSE(screen->_buildDescView->IsShow);
    BuildingDescView& birth = *screen->_birthDescView;
    ASSERT_NE(&birth, screen->_buildDescView.Get());
    // The tap goes to the building now and no longer to its lot, so the focus is a building as
    // well.
    Tap(At(shop));
    ASSERT_EQ(screen->FocusBuilding(), &shop) << "the tap reached the built building";
    EXPECT_TRUE(birth.IsShow);
    for (size_t i = 0; i < shop.PersonsData().size(); ++i)
        EXPECT_EQ(birth.Persons().at(i)->ToData().Id(), shop.PersonsData()[i].Id()) << "who lives there, slot " << i;
    EXPECT_FALSE(birth.ActionButton()->GetSceneObject().IsActiveInHierarchy()) << "nothing to build";
    Shot("calendar_town_birth_balloon.png");

    // A lot closes it and opens its own balloon; the building tapped twice closes its balloon.
    // From the bottom row, clear of the open balloon.
    Tap(At(*TheTown().GetTownLot(&Nth(TheTown().Buildings.size() - 1))));
    EXPECT_FALSE(birth.IsShow);
    EXPECT_EQ(screen->FocusBuilding(), nullptr);
    EXPECT_TRUE(screen->_buildDescView->IsShow);
    Tap(At(shop));
    EXPECT_TRUE(birth.IsShow);
    EXPECT_FALSE(screen->_buildDescView->IsShow);
    Tap(At(shop));
    EXPECT_FALSE(birth.IsShow) << "a second tap closes it";
}

// A filter only switches cards off and leaves them in the bar. A birth goes back to the first tab,
// so the new person cannot land behind a filter that hides it.
TEST_F(CalendarTownScreenTest, TheBarTabsFilterThePersonsAndABirthShowsEverybodyAgain) {
    Open();
    for (int i = 0; i < 4; ++i) Birth();
    auto& tabs = screen->_personBarTabs;
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_TRUE(tabs[0]->IsTabActive()) << "everybody at first";
    auto visuals = config::Resolve<config::CalendarVisuals>(gameEvent->EventData.Get()->Visuals.id);
    ASSERT_TRUE(visuals);
    EXPECT_EQ(tabs[0]->_bgImage->GetColor(), visuals->TownAreaPrimaryColor) << "the event's colours";
    EXPECT_EQ(tabs[1]->_bgImage->GetColor(), visuals->TownAreaSecondaryColor);
    // Counts the cards that are switched on. Hidden ones remain children of the bar, so the index
    // still matches Persons().
    auto shown = [&] {
        size_t n = 0;
        for (size_t i = 0; i < screen->Persons().size(); ++i) n += BarCard(i).GetSceneObject().IsActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 4u);
    // Whoever the births gave, the men's tab and the women's tab each show exactly their own.
    for (auto [tab, gender] : {std::pair{1, Gender::Male}, std::pair{2, Gender::Female}}) {
        Tap(At(*tabs[static_cast<size_t>(tab)]));
        EXPECT_TRUE(tabs[static_cast<size_t>(tab)]->IsTabActive());
        EXPECT_FALSE(tabs[0]->IsTabActive()) << "one tab at a time";
        // Compared for equality, so a missing card fails as well as one too many. The births are
        // random, and a tab may rightly show nobody.
        for (size_t i = 0; i < screen->Persons().size(); ++i)
            EXPECT_EQ(BarCard(i).GetSceneObject().IsActiveSelf(), screen->Persons()[i].Gender == gender) << tab << " " << i;
    }
    Shot("calendar_town_women_tab.png");
    Birth();
    EXPECT_TRUE(tabs[0]->IsTabActive()) << "a birth clears the filter";
    EXPECT_EQ(shown(), 5u);
}

// Every shipped language's tab labels are drawn within their tabs.
TEST_F(CalendarTownScreenTest, TheBarTabLabelsFitTheirTabsInEveryLanguage) {
    Open();
    Root().Localizer()->SetActiveLanguage(Language::Russian);
    Step(2);
    Shot("calendar_town_russian_tabs.png");
    const Language languages[] = {Language::English, Language::French,  Language::German,  Language::Spanish,
                                  Language::Italian, Language::Portuguese, Language::Russian, Language::Turkish,
                                  Language::Arabic,  Language::Thai,    Language::Japanese, Language::Korean,
                                  Language::ChineseSimplified, Language::Hebrew, Language::Hindi};
    for (Language language : languages) {
        Root().Localizer()->SetActiveLanguage(language);
        Step(2);
        for (const auto& tab : screen->_personBarTabs) {
            const auto& label = *tab->GetSceneObject().GetComponentInChildren<engine::ui::Text>();
            const engine::Rect box = label.GetSceneObject().GetRectTransform()->GetRect();
            // Lays the label out again in its own box. Because text may be shrunk to fit, width
            // alone would pass an unreadably small label; the lower limit of 14 for the font size
            // rules that out.
            const engine::TextLayout laid = engine::LayoutText(engine::FontSet::Current(), label.GetText(), label.GetStyle(), {box.width, box.height});
            EXPECT_LE(laid.size.x, box.width) << LanguageName(language) << ": " << label.GetText();
            EXPECT_GE(laid.fontSize, 14.f) << LanguageName(language) << ": still readable";
        }
    }
    Root().Localizer()->SetActiveLanguage(Language::English);
}

TEST_F(CalendarTownScreenTest, AFrameSkinPutInUseDressesTheShownPersonsAndTheOnesBornLater) {
    Open();
    Birth();
    const SkinFrame* current = Root().SkinManager()->GetSkinFrame();
    ASSERT_NE(current, nullptr);
    // The first frame whose name box has another colour than the current one, as that colour is
    // what the checks compare. A frame with an equal colour could not show a change.
    const SkinFrame* other = nullptr;
    for (const SkinFrame& f : Root().SkinManager()->GetSkinRepo().SkinFrames())
        if (!other && f._nameBoxColor != current->_nameBoxColor) other = &f;
    ASSERT_NE(other, nullptr) << "the shipped frames differ in their name boxes";
    EXPECT_EQ(BarCard(0)._nameBox->GetColor(), current->_nameBoxColor) << "the frame in use from the start";
    // The skin is changed in the saved data and not through the screen, so the screen has to
    // notice by itself and recolour cards that exist already.
    PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>().UseSkin(SkinType::Frame, other->Id());
    EXPECT_EQ(BarCard(0)._nameBox->GetColor(), other->_nameBoxColor);
    // The drag copy and the candidates are separate objects from the bar's cards and would keep
    // the old frame if only the bar were updated.
    EXPECT_EQ(screen->_buildDragPerson->_nameBox->GetColor(), other->_nameBoxColor) << "the drag copy";
    ASSERT_FALSE(screen->_birthChoiceView->Items().empty());
    EXPECT_EQ(screen->_birthChoiceView->Items()[0]->Person()->_nameBox->GetColor(), other->_nameBoxColor) << "the candidates";
    Birth();
    EXPECT_EQ(BarCard(1)._nameBox->GetColor(), other->_nameBoxColor) << "born later";
}

TEST_F(CalendarTownScreenTest, ALanguageChangeRewritesTheOpenBalloonsRequirements) {
    Open();
    Building& bakery = Nth(1);
    ASSERT_EQ(bakery.PersonReqs[0].Label, "Baker");
    screen->OnSelectLot(TheTown().GetTownLot(&bakery));
    Seconds(0.5);
    // The same slot object is read before and after the change; the balloon is neither closed nor
    // opened again in between.
    TownPersonSlot& slot = *screen->_buildDescView->_slots.at(0);
    EXPECT_EQ(slot._labelText->GetText(), "Baker");
    auto tabLabel = [&](size_t i) { return screen->_personBarTabs.at(i)->GetSceneObject().GetComponentInChildren<engine::ui::Text>()->GetText(); };
    EXPECT_EQ(tabLabel(2), "Women");
    Root().Localizer()->SetActiveLanguage(Language::French);
    Step(2);
    EXPECT_EQ(slot._labelText->GetText(), "Boulanger");
    EXPECT_EQ(tabLabel(2), "Femmes") << "the bar tabs follow the language too";
    Root().Localizer()->SetActiveLanguage(Language::English);
}

// Covers the three gifts and the town's own reward. The panel offers the earliest unclaimed gift,
// one put off comes back at the next check, and the completion box takes a gift too. Each payout
// must happen once, whichever way it is asked for.
TEST_F(CalendarTownScreenTest, GiftsComeAtTheMilestonesAndTheBoxOfTheLastBuildingClaimsTheTown) {
    Root().AnalyticManager()->AddClient(&recorder);
    Open();
    const int coins = Wallet().HardCurrency();
    BuildRange(0, 7);
    Seconds(2);
    EXPECT_EQ(screen->_claimView->RewardIndex(), 0);
    EXPECT_GT(screen->_claimView->_canvasGroup->GetAlpha(), 0.5f) << "the first gift at seven buildings";
    Shot("calendar_town_gift.png");
    // Copied before the claim, since the same list is handed in again below to try a second
    // payout.
    const std::vector<SimpleGameItem> gift = *Calendar().GetClaimableGift().second;
    screen->_claimView->RequestOpenCallback.Invoke(0, gift);
    EXPECT_TRUE(Progress().IsGiftClaimed(0));
    const int paid = Wallet().HardCurrency();
    EXPECT_GT(paid, coins) << "paid";
    EXPECT_EQ(Sent("ClaimCalendarMilestone"), 1);
    // Calls the handler directly for a gift that is already claimed; the claimed mark has to stop
    // both the payment and the report.
    screen->OnGiftOpen(0, gift);
    EXPECT_EQ(Wallet().HardCurrency(), paid) << "a second open of the same gift pays nothing";
    EXPECT_EQ(Sent("ClaimCalendarMilestone"), 1);
    screen->_claimView->AnimateHide();
    Seconds(1);

    // The second gift shown but not opened is offered again at the next check.
    BuildRange(7, 14);
    EXPECT_EQ(screen->_claimView->RewardIndex(), 1);
    screen->_claimView->AnimateHide();
    Seconds(1);
    // Showing the screen runs the gift check, so this offers the gift that was put off without a
    // restart.
    screen->HandleMenuActiveChanged(true);
    Seconds(3);
    EXPECT_EQ(screen->_claimView->RewardIndex(), 1);
    screen->_claimView->AnimateHide();

    // The last building plays the completion; its box pays the earlier gift in the regular look.
    BuildRange(14, 21);
    // Claimable means that all is built and the reward not yet taken. The notification now stands
    // for this and no longer for the birth price.
    EXPECT_TRUE(TheTown().IsClaimable());
    EXPECT_EQ(screen->NotifCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return screen->_completeView->_canvasGroup->GetBlocksRaycasts(); }, 60 * 10)) << "the view takes the tap on its box";
    Seconds(1);
    EXPECT_FALSE(screen->_claimView->_canvasGroup->GetBlocksRaycasts()) << "no gift panel left under it";
    EXPECT_GT(screen->_completeView->_canvasGroup->GetAlpha(), 0.5f);
    EXPECT_NEAR(screen->_canvasGroup->GetAlpha(), 0.f, 0.01f) << "the screen faded for the show";
    Shot("calendar_town_complete.png");

    // Closed before the box opens: the completion plays again on the next showing.
    Open();
    EXPECT_TRUE(TheTown().IsClaimable());
    Seconds(6);
    EXPECT_GT(screen->_completeView->_canvasGroup->GetAlpha(), 0.5f);

    // The box pays one gift, the earliest unclaimed: the first was taken in the panel, so it pays
    // index 1 and leaves index 2 for later.
    screen->OnOpenRewardBox();
    EXPECT_TRUE(Progress().IsGiftClaimed(1));
    EXPECT_FALSE(Progress().IsGiftClaimed(2)) << "the later gift is left for the panel";
    EXPECT_TRUE(TheTown().IsClaimed());
    // Gift and town claim must be saved together, or a restart could play the completion again and
    // hand out another gift.
    EXPECT_TRUE(Progress().IsTownRewardClaimed()) << "saved with the payout";
    EXPECT_EQ(Sent("CompleteTown"), 1);
    const auto* claim = recorder.Last("ClaimCalendarMilestone");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(screen->NotifCount(), 0);
    screen->OnOpenRewardBox();
    EXPECT_EQ(Sent("CompleteTown"), 1) << "a second open claims nothing";
    Seconds(3);
    screen->_completeView->LaterCallback.Invoke();
    Seconds(2);
    EXPECT_NEAR(screen->_canvasGroup->GetAlpha(), 1.f, 0.01f) << "the screen comes back";

    // A restart shows the claimed town: ribbon, no add-person button, no bar; the last gift by the panel.
    Open();
    EXPECT_TRUE(screen->_completeRibbonGO->IsActiveSelf());
    EXPECT_FALSE(screen->_addPersonButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(screen->_personBarGO->IsActiveSelf());
    auto* fireworks = TheTown().FireworkSpawner->GetSceneObject().GetComponent<TownFireworkSpawner>();
    ASSERT_NE(fireworks, nullptr);
    EXPECT_TRUE(fireworks->_tween.IsActive()) << "the claimed town's fireworks run";
    // The sound count must stand still for four seconds while the fireworks run: a claimed town
    // shows them without noise.
    const int whooshes = Played("whoosh");
    Seconds(4);
    EXPECT_EQ(Played("whoosh"), whooshes) << "silent";
    EXPECT_EQ(screen->_claimView->RewardIndex(), 2);
    screen->_claimView->AnimateHide();
    Seconds(1);
    Shot("calendar_town_claimed.png");
}

// The gift panel as a finger meets it: a tap on the box once it has flown in opens it, a tap on its button takes it.
TEST_F(CalendarTownScreenTest, AFingerOpensTheGiftsBoxAndTakesTheGift) {
    Open();
    BuildRange(0, 7);
    CalendarClaimRewardView& panel = *screen->_claimView;
    // Waits until the panel takes input and its own animation has ended, as a tap during the
    // flight would not open the box.
    ASSERT_TRUE(StepUntil([&] { return panel._canvasGroup->GetBlocksRaycasts() && !panel.RunningTween().IsActive(); }, 60 * 8));
    EXPECT_GT(panel._canvasGroup->GetAlpha(), 0.99f);
    Tap(At(*panel._button));
    ASSERT_TRUE(StepUntil([&] { return panel.CurrentState() == CalendarGiftPanel::State::Opened; }, 60)) << "the box opens";
    EXPECT_TRUE(Progress().IsGiftClaimed(0));
    ASSERT_TRUE(StepUntil([&] { return !panel.RunningTween().IsActive(); }, 60 * 8));
    // A gift that holds a skin is taken by the use button, any other by the claim button, so the
    // test asks the panel which applies.
    const auto& take = panel.HoldsSkin(panel.Items()) ? panel._useButton : panel._claimButton;
    Tap(At(*take));
    Seconds(1);
    EXPECT_FALSE(panel._canvasGroup->GetBlocksRaycasts()) << "the panel is gone";
}

// A bar short of a milestone for a reached gift: no bar animation to start from, the gift is offered and paid anyway.
TEST_F(CalendarTownScreenTest, AGiftWithoutItsBarMilestoneIsStillOfferedAndPaid) {
    Open();
    // Leaves the bar without the milestone the first gift would fly out from. The gift has to be
    // offered all the same, because its payout must not depend on a picture.
    screen->_bar->_milestones.at(0) = nullptr;
    BuildRange(0, 7);
    CalendarClaimRewardView& panel = *screen->_claimView;
    ASSERT_TRUE(StepUntil([&] { return panel._canvasGroup->GetBlocksRaycasts() && !panel.RunningTween().IsActive(); }, 60 * 8));
    EXPECT_EQ(panel.RewardIndex(), 0);
    EXPECT_GT(panel._canvasGroup->GetAlpha(), 0.99f);
    Tap(At(*panel._button));
    EXPECT_TRUE(Progress().IsGiftClaimed(0));
}

// Progress is tied to one occurrence by its id. When the saved id differs, InitEvent has to start
// from empty, or last time's buildings and persons would turn up in the new town.
TEST_F(CalendarTownScreenTest, TheNextOccurrenceOfTheEventStartsANewTown) {
    Open();
    Birth();
    BuildRange(0, 2);
    ASSERT_EQ(Progress().GetTownBuiltCount(), 2);
    // The state saved belongs to an earlier occurrence, as after a year.
    EventStateData* saved = PersonalDataManager::Instance().GetPersonalData<EventPersonalData>().TryGetEventData(config::EventType::CalendarEvent);
    ASSERT_NE(saved, nullptr);
    // An id that differs from the running one makes the saved state look old. InitEvent compares
    // it, so it must run after this line and before the screen is made.
    saved->ID = "1";
    Calendar().InitEvent();
    Open();
    EXPECT_EQ(TheTown().GetBuiltCount(), 0);
    EXPECT_EQ(TheTown().BirthCount, 0);
    EXPECT_TRUE(screen->Persons().empty());
    // Persons placed in slots are checked apart from the bar, since they are saved with the
    // buildings.
    for (size_t i = 0; i < TheTown().Buildings.size(); ++i)
        for (const TownPersonData& p : Nth(i).PersonsData()) EXPECT_TRUE(p.IsEmpty()) << Nth(i).BuildingId;
}

// Records the frame in which each part of the completion begins, then compares the distances
// between them. The order is building, fade, pull-back of the town, twitching buildings, fireworks
// and completion view.
TEST_F(CalendarTownScreenTest, TheLastBuildingPlaysTheCompletionInItsOrderAndTimes) {
    Open();
    BuildRange(0, 20);
    // Gifts put off while building must not stand in the way of the completion.
    screen->_claimView->AnimateHide();
    Seconds(1);
    Fill(20);
    ASSERT_TRUE(screen->Build(Nth(20)));
    // Frame by frame from the build: when the screen starts and ends its fade, the buildings twitch, the
    // fireworks go up and the completion view comes in.
    const int pops = Played("pop"), whooshes = Played("whoosh");
    engine::RectTransform& town = *screen->_townParent;
    // The town's place before the show, needed for the shift during it and for the return
    // afterwards.
    const engine::Vec2 rest = town.GetAnchoredPosition();
    // -1 stands for not seen yet, and each mark is set once, at the first frame that meets its
    // condition. The loop ends with the view or after eight seconds.
    int fadeStart = -1, fadeEnd = -1, moveStart = -1, twitch = -1, fireworks = -1, view = -1;
    for (int frame = 1; frame <= 60 * 8 && view < 0; ++frame) {
        Step();
        const float alpha = screen->_canvasGroup->GetAlpha();
        if (fadeStart < 0 && alpha < 0.99f) fadeStart = frame;
        if (fadeEnd < 0 && alpha < 0.01f) fadeEnd = frame;
        const float scale = town.GetLocalScale().y;
        if (moveStart < 0 && scale < 0.999f) moveStart = frame;
        if (twitch < 0 && Played("pop") > pops) twitch = frame;
        if (fireworks < 0 && Played("whoosh") > whooshes) fireworks = frame;
        if (view < 0 && screen->_completeView->_canvasGroup->GetAlpha() > 0.01f) view = frame;
    }
    const auto seconds = [](int frames) { return static_cast<float>(frames) / 60; };
    const float build = Nth(20)._buildScaleDuration;
    EXPECT_NEAR(seconds(fadeStart), build + 0.75f, 0.05f) << "the building grows, then 0.75 s";
    // 0.45 s is 27 frames. The limits of 0.99 and 0.01 leave out the very ends of the fade, which
    // the tolerance of three frames absorbs.
    EXPECT_NEAR(seconds(fadeEnd - fadeStart), 0.45f, 0.05f) << "the fade";
    EXPECT_GE(twitch, fadeEnd) << "the highlights after the fade";
    EXPECT_GE(fireworks, twitch);
    EXPECT_NEAR(seconds(view - fireworks), 0.7f, 0.05f) << "the fireworks for 0.7 s before the view";
    EXPECT_NEAR(seconds(moveStart - fadeStart), 0.2f, 0.05f) << "the town pulls back 0.2 s into the fade";
    EXPECT_NEAR(town.GetLocalScale().y, screen->_completeTownScale, 0.001f);
    EXPECT_NEAR(town.GetAnchoredPosition().y, rest.y + screen->_completeTownShift.y, 0.5f);

    // Leaving the view brings the town back with the screen, in 0.45 s.
    screen->_completeView->LaterCallback.Invoke();
    // Waits for the first frame of the way back, so the half second after it covers the 0.45 s
    // however long the view takes to leave.
    ASSERT_TRUE(StepUntil([&] { return town.GetLocalScale().y > screen->_completeTownScale + 0.001f; }, 60 * 3));
    Seconds(0.5);
    EXPECT_NEAR(town.GetLocalScale().y, 1.f, 0.001f);
    EXPECT_NEAR(town.GetAnchoredPosition().y, rest.y, 0.5f);
    EXPECT_NEAR(screen->_canvasGroup->GetAlpha(), 1.f, 0.01f);
}

// Two passes through a whole town: in the first the third gift is still open and comes out of the
// box, in the second nothing is left. The town must be claimed in both.
TEST_F(CalendarTownScreenTest, TheBoxPaysTheFinalGiftInItsSpecialLookAndAnEmptyBoxStillClaimsTheTown) {
    Root().AnalyticManager()->AddClient(&recorder);
    for (bool giftsLeft : {true, false}) {
        SCOPED_TRACE(giftsLeft ? "the third gift in the box" : "every gift claimed before");
        // Drops the saved town but keeps the event's progress, so each pass builds from an empty
        // town with the gift marks set below.
        Progress().TownData.reset();
        Progress().IsGiftsClaimed = {true, true, !giftsLeft};
        Open();
        BuildRange(0, 21);
        Seconds(6);
        EXPECT_GT(screen->_completeView->_canvasGroup->GetAlpha(), 0.5f) << "the completion plays either way";
        // The recorder runs through both passes, so the claims are counted from here: one more
        // with a gift left, none without.
        const int claims = Sent("ClaimCalendarMilestone");
        screen->OnOpenRewardBox();
        EXPECT_TRUE(Progress().IsTownRewardClaimed());
        EXPECT_EQ(Sent("ClaimCalendarMilestone"), claims + (giftsLeft ? 1 : 0));
        if (giftsLeft) {
            const auto* last = recorder.Last("ClaimCalendarMilestone");
            ASSERT_NE(last, nullptr);
            EXPECT_TRUE(Progress().IsGiftClaimed(2));
        }
        EXPECT_EQ(screen->NotifCount(), 0);
        Seconds(3);
    }
    EXPECT_EQ(Sent("CompleteTown"), 2);
}

// A town that cannot be loaded leaves the screen without one. Initialize and showing must cope
// with that, ask once to be closed, and write nothing over the saved progress.
TEST_F(CalendarTownScreenTest, AScreenWithoutItsTownAsksToCloseAndSavesNothing) {
    engine::LogCapture log;
    screen = nullptr;
    engine::SceneObject* made = engine::Instantiate(*GetEngine().GetRegistry().FindPrefab("town_menu_cny"), canvas);
    CalendarMenuManager& bare = *made->GetComponentInChildren<CalendarMenuManager>(true);
    // The prefix and the event's key make up the town's name, here Missing_cny, for which there is
    // nothing to load. It must be changed before SpawnTown, which uses it.
    bare._townKeyPrefix = "Missing_";
    bare.SpawnTown(gameEvent, {}).Forget();
    Step(10);
    bare.Initialize();
    int closes = 0;
    bare.CloseCallback.Add(bare, [&] { ++closes; });
    bare.HandleMenuActiveChanged(true);
    Step(2);
    EXPECT_EQ(bare.GetTown(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_GT(log.Count(engine::LogLevel::Error, "Missing_cny"), 0);
    EXPECT_FALSE(Progress().TownData) << "nothing saved";
    // Saving is also asked for directly, because without a town there is no state to write and an
    // empty one would look like real progress.
    bare.SaveData();
    EXPECT_FALSE(Progress().TownData);
}

}  // namespace
