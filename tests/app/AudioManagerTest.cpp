/*
 * Checks how the audio manager turns a cue id into a played sound: it looks the id up in the audio
 * map, loads the clip on first use, waits for the cue's delay and plays. Tests play cues, step
 * frames and read the engine's record of played sounds. The other cases cover unknown ids, clips
 * that fail to load and unusable maps, all of which must log and stay silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AudioClip.h"
#include "app/AudioManager.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// An audio manager on its own object over a small map: "Correct" on a clip whose loads are counted, a quick
// and a late cue on the shipped chime, and a cue whose clip cannot load.
class AudioManagerTest : public testsupport::GameEngineFixture {
protected:
    AudioManagerTest() {
        engine::Assets::Current().Add<AudioClip>("Sounds/counted", [this] {
            ++loads;
            return std::make_shared<AudioClip>(AudioClip{"chime"});
        });
        engine::Assets::Current().Add<AudioClip>("Sounds/broken", [this] {
            ++brokenLoads;
            return std::shared_ptr<AudioClip>();
        });
        // Set on the class and not on an instance, before the manager exists. The last test
        // replaces the map under a living manager the same way.
        AudioManager::SetAudioMap(AudioMap{{{"Correct", "Sounds/counted", 0},
                                            {"Quick", "Sounds/chime", 0.0004f},
                                            {"Late", "Sounds/chime", 0.25f},
                                            {"Broken", "Sounds/broken", 0}}});
        // The object owns the component; this pointer is only borrowed.
        manager = &Create("AudioManager").AddComponent<AudioManager>();
    }
    // Lists the sound ids of the clips, such as "chime", not the cue ids or paths. A clip played
    // twice appears twice.
    static std::vector<std::string> Played() {
        std::vector<std::string> ids;
        for (const auto& record : engine::Audio::Current().Played()) ids.push_back(record.id);
        return ids;
    }

    AudioManager* manager = nullptr;
    int loads = 0;
    int brokenLoads = 0;
};

TEST_F(AudioManagerTest, TwoCuesBeforeTheLoadShareItAndBothPlayOnceLoaded) {
    manager->PlayClip("Correct");
    manager->PlayClip("Correct");
    EXPECT_TRUE(Played().empty());
    // Stepping stops at the first frame with a sound, so finding two entries right after it proves
    // that both cues played in that frame.
    ASSERT_TRUE(StepUntil([&] { return !Played().empty(); }, 10));
    EXPECT_EQ(Played(), (std::vector<std::string>{"chime", "chime"})) << "both in the frame the clip arrived";
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(manager->IsLoaded("Sounds/counted"));
    manager->PlayClip("Correct");
    EXPECT_EQ(Played().size(), 3u) << "a loaded clip plays at once";
    EXPECT_EQ(loads, 1);
}

TEST_F(AudioManagerTest, ADelayIsCutToWholeMillisecondsOfGameTime) {
    struct Case {
        const char* id;
        double delay;
    };
    // 0.0004 s is 0.4 ms, which is cut to 0 whole milliseconds. 0.25 s is 250 ms and stays as it
    // is.
    for (Case c : {Case{"Quick", 0.0}, Case{"Late", 0.25}}) {
        SCOPED_TRACE(c.id);
        engine::Audio::Current().ClearPlayed();
        // Played once just to get the clip loaded, so that loading time does not count towards the
        // delay measured below.
        manager->PlayClip(c.id);
        ASSERT_TRUE(StepUntil([&] { return manager->IsLoaded("Sounds/chime"); }, 10));
        // Drops a sound the warm-up cue may have made, which would end the wait below at once.
        engine::Audio::Current().ClearPlayed();
        const double asked = GetTime().TimeSeconds();
        manager->PlayClip(c.id);
        ASSERT_TRUE(StepUntil([&] { return !Played().empty(); }, 60));
        // The sound is noticed only after a whole frame, so it may seem up to a sixtieth of a
        // second late. The next check rules out the early side of this tolerance.
        EXPECT_NEAR(GetTime().TimeSeconds() - asked, c.delay, 1.0 / 60 + 1e-6);
        EXPECT_GE(GetTime().TimeSeconds() - asked, c.delay);
    }
}

TEST_F(AudioManagerTest, AnIdMissingFromTheMapLogsEveryTime) {
    engine::LogCapture log;
    manager->PlayClip("Nope");
    manager->PlayClip("Nope");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No AudioData for Nope"), 2);
    EXPECT_EQ(manager->GetAudioData("Nope"), nullptr);
    // Gives a cue that was wrongly queued some frames in which to show itself.
    Step(3);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, AClipThatFailsToLoadEndsItsCuesAndLoadsAgainLater) {
    engine::LogCapture log;
    manager->PlayClip("Broken");
    manager->PlayClip("Broken");
    // A fixed number of frames, since no sound will come to wait for. Both cues share the one
    // load, hence one error and one run of the loader.
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Couldn't load clip Sounds/broken"), 1);
    EXPECT_EQ(brokenLoads, 1);
    EXPECT_TRUE(Played().empty());
    manager->PlayClip("Broken");
    Step(5);
    EXPECT_EQ(brokenLoads, 2) << "the failure is not remembered as loading";
    EXPECT_FALSE(manager->IsLoaded("Sounds/broken"));
}

TEST_F(AudioManagerTest, ABadOrMissingAudioMapIsLoggedWithItsNameAndPlaysNothing) {
    engine::LogCapture log;
    // The text breaks off inside the list. Parsing returns an empty map and uses the second
    // argument to name the source in the log.
    EXPECT_TRUE(AudioMap::Parse("{\"AudioDatas\": [", "Config/audio_map").AudioDatas.empty());
    EXPECT_TRUE(log.Contains("Config/audio_map"));
    log.Clear();
    EXPECT_TRUE(AudioMap::Load("Config/no_such_map").AudioDatas.empty());
    EXPECT_TRUE(log.Contains("Config/no_such_map"));
    // Valid JSON but not an object. The resulting map replaces the fixture's, so even "Correct"
    // has no entry any more.
    AudioManager::SetAudioMap(AudioMap::Parse("[]", "Config/audio_map"));
    manager->PlayClip("Correct");
    Step(3);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
