/*
 * Takes pictures of the race button and windows in three languages, and checks the contrast of the
 * coloured level number in the shipped languages. Series forces the race into a state with Put,
 * gets each window through its handle, lets frames pass and hands the picture to ExpectShot,
 * hiding one window before it shows the next. The race, the clock and the language field are
 * shared by these steps, so a state is put again before a picture that depends on it. The contrast
 * test works on translations and colours directly and takes no picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "LobbyFixture.h"
#include "app/Clock.h"
#include "app/RaceService.h"
#include "engine/DateTime.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/ui/Button.h"
#include "features/race/RaceCooldownWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceProgressWindow.h"
#include "features/race/RaceResultWindow.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/TranslationTable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/DateTimeExtension.h"
#include "lobby/SettingsHandler.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1798365600;

// The race's button and windows off-screen at 720x1280, as the player sees them in the lobby at level 12.
class RacePicturesTest : public lobbytest::LobbyTest {
protected:
    // Runs before SetUp, so the boot already sees the fixed time. The destructor takes the clock
    // out while the member is still alive; otherwise later tests would be left with a pointer to a
    // destroyed object.
    RacePicturesTest() { engine::Clock::SetGame(&clock); }
    ~RacePicturesTest() override { engine::Clock::SetGame(nullptr); }
    void SetUp() override {
        // Set before the boot, so that the lobby comes up at the size of the pictures.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        BootTo(12);
        Step(60);
        if (Root().RaceOffer()->IsOpen()) Root().RaceOffer()->Get()->AnimateHide();  // the home popups' own offer
        Step(40);
    }
    RaceData& Race() { return Global().Resolve<RaceService>().GetCurrentRace(); }
    RaceHandler& Handler() { return Lobby()->Resolve<RaceHandler>(); }
    int64_t Epoch() { return DateTimeExtension::ToEpoch(Clock::Now()); }
    // Turns a window handle into the window itself. It may have to be loaded first, so the engine
    // is stepped within StepUntil's limit of 10 until the task is done, and then the reference is
    // unwrapped.
    template <class T>
    T& Made(AddressableUI<T>* handle) {
        engine::Task<engine::Ref<T>> made = handle->GetAsync();
        EXPECT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
        return *made.Result();
    }
    // Frames go by first so that the animations have settled in the picture. The language is part
    // of the name, as in kinloom_race_button_ready_ja.png, so the three series do not overwrite
    // one another.
    void Shot(const std::string& name, int frames = 90) {
        Step(frames);
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_race_" + name + "_" + language + ".png");
    }
    // Writes a state straight into the live race: ago is its age in seconds, 0 for a race not
    // joined, and levels is how many the player has completed. With 2 levels the last complete one
    // is 12 + 2 - 1 = 13; with 0 it is 11, the one before the start, and the completion time is 0.
    // The bots are left as they are.
    void Put(int64_t ago, bool ended, int levels) {
        RaceData& race = Race();
        race._isUnlocked = true;
        race._isEnded = ended;
        race.SetStartEpoch(ago > 0 ? Epoch() - ago : 0);
        race._startLevelNumber = 12;
        race._playerLastCompleteLevel = race._startLevelNumber + levels - 1;
        race._playerLastCompleteEpoch = levels > 0 ? race._startEpoch + 60 : 0;
    }

    // Every picture of the race in the language shown.
    void Series() {
        // Taken from the live race, so the finished and cooldown ages stay 10 s past their limits
        // whatever duration is configured.
        const int duration = Race()._raceDuration;
        const struct {
            const char* name;
            std::function<void()> put;
        } buttons[] = {
            {"button_locked", [&] { Race()._isUnlocked = false; }},
            {"button_ready", [&] { Put(0, false, 0); }},
            {"button_in_progress", [&] { Put(3600, false, 2); }},
            {"button_finished", [&] { Put(duration + 10, false, 2); }},
            {"button_cooldown", [&] { Put(duration + 10, true, 2); }},
            {"button_over_cooldown", [&] { Put(duration + Race()._cooldownDuration + 10, true, 2); }},
        };
        // The states are stored as calls because they write to the same race: each has to run just
        // before its own picture.
        for (const auto& b : buttons) {
            b.put();
            Shot(b.name, 70);
        }
        // Back to a race that is open but not joined, the state in which it is offered.
        Put(0, false, 0);

        auto& offer = Made(Root().RaceOffer());
        offer.AnimateShowLocked(11, {});
        Shot("offer_locked");
        offer.AnimateHide();
        Step(40);
        offer.AnimateShowUnlocked(Race(), 12, {});
        Shot("offer_unlocked");
        offer.rewardBoxes[0]->buttons[0]->Press();
        Shot("offer_balloon", 30);
        offer.AnimateHide();
        Step(40);

        auto& result = Made(Root().RaceResult());
        // Rank 1 with a reward gives the winning card and rank 4 with none the losing one; both
        // are passed in as arguments.
        result.AnimateShow({SimpleGameItem::Coins(100)}, 1, {});
        Shot("result_won");
        result.AnimateHide();
        Step(40);
        result.AnimateShow({}, 4, {});
        Shot("result_lost");
        result.AnimateHide();
        Step(40);

        Put(duration + 10, true, 2);
        auto& cooldown = Made(Root().RaceCooldown());
        cooldown.AnimateShow(Race());
        Shot("cooldown");
        cooldown.AnimateHide();
        Step(40);

        Put(1, false, 0);
        auto& progress = Made(Root().RaceProgress());
        progress.AnimateShowMatchmaking(Race(), Global().Resolve<RaceService>().RaceConfig());
        Shot("matchmaking", 100);
        // The picture was taken after 100 frames; these 400 let the rest of the sequence run
        // before the hide.
        Step(400);
        progress.AnimateHide();
        Step(40);
        // Two hours in: a racer has finished and the player is halfway.
        Put(7200, false, 8);
        // A head start of the whole race makes this racer a finisher whatever its completion times
        // are.
        Race()._bots.at(0).initLevelJump = Race()._raceLevelCount;
        progress.AnimateShowProgress(Race(), Global().Resolve<RaceService>().RaceConfig());
        Shot("progress_finisher");
        // The balls' ranks are in the window's language.
        std::vector<std::string> ranks;
        // Lines without a ball are skipped. Which line holds the first rank is not fixed, so a
        // match on one of them is enough.
        for (const auto& line : progress.progressLines)
            if (line && line->PlayerBall()) ranks.push_back(line->PlayerBall()->rankText->GetText());
        const std::string first = language == "ja" ? "1位" : language == "ar" ? "الأول" : "1st";
        EXPECT_NE(std::find(ranks.begin(), ranks.end(), first), ranks.end()) << language;
        progress.AnimateHide();
        Step(40);
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    std::string language = "en";
};

// One lobby serves all three series, so a language switch is also tried on windows that were made
// before it. The language field is set by hand after each switch, because it names the pictures
// and picks the expected ordinal.
TEST_F(RacePicturesTest, TheRaceInEnglishJapaneseAndArabic) {
    Series();
    Lobby()->Resolve<SettingsHandler>().OnLanguagePopupSelectLanguage(Language::Japanese);
    Step(60);
    // Asserted before the series, since pictures taken without the Japanese face would not show
    // the text as meant.
    ASSERT_TRUE(engine::FontSet::Current().IsLoaded(engine::FontSet::CjkFaceName(engine::CjkLanguage::Japanese)));
    language = "ja";
    Series();
    // Right to left, with ordinals spelt out in the balls.
    Lobby()->Resolve<SettingsHandler>().OnLanguagePopupSelectLanguage(Language::Arabic);
    Step(60);
    language = "ar";
    Series();
}

}  // namespace

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear first, by a plain
// division up to 0.03928 and a power above it, and then weighted. White gives 1 and black 0.
double Luminance(engine::Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Black and white
// give (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The race texts mark their level number with a colour drawn on the cream card of both generations' windows:
// in every shipped language it must read there as body text does (4.5:1).
TEST_F(RacePicturesTest, TheLevelMarkedInTheRaceTextsReadsOnTheCard) {
    TranslationTable table;
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas)
        for (const char* id : {"race.offer.locked", "race.offer.desc"}) {
            const std::string text = table.GetById(item.Language, id, "");
            SCOPED_TRACE(text);
            const size_t at = text.find("<color=#");
            ASSERT_NE(at, std::string::npos);
            // The opening of the tag is 8 characters long, so its six hex digits start at at + 8.
            // For 3366CC the shifts below give red 0x33, green 0x66 and blue 0xCC.
            const unsigned rgb = static_cast<unsigned>(std::stoul(text.substr(at + 8, 6), nullptr, 16));
            const engine::Color mark = engine::Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
            EXPECT_GE(Contrast(mark, PopupLook::Card), 4.5);
        }
}

}  // namespace
