/*
 * Calls each feedback method of DeviceHapticManager and checks which pulses reach the device and
 * which lines reach the log. One table pairs each method with its expected pulse and word, and the
 * tests loop over it. The manager's switch and the device's own switch are separate states, and
 * the tests set and check them separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Haptics.h"
#include "foundation/ui/DeviceHapticManager.h"
#include "support/GameEngineFixture.h"

using engine::HapticKind;
using kinloom::BaseHapticManager;
using kinloom::DeviceHapticManager;

namespace {

// One row ties a member function to its expected results, called as (m.*k.call)(). A new kind is
// covered only once it has a row in kKinds.
struct Kind {
    void (BaseHapticManager::*call)();
    HapticKind pulse;
    const char* word;
};
const std::vector<Kind> kKinds = {
    {&BaseHapticManager::HapticSuccess, HapticKind::Success, "Success"},
    {&BaseHapticManager::HapticFailure, HapticKind::Failure, "Failure"},
    {&BaseHapticManager::HapticLight, HapticKind::Light, "Light"},
    {&BaseHapticManager::HapticMedium, HapticKind::Medium, "Medium"},
    {&BaseHapticManager::HapticHeavy, HapticKind::Heavy, "Heavy"},
    {&BaseHapticManager::HapticSelection, HapticKind::Selection, "Selection"},
};

class HapticsTest : public testsupport::GameEngineFixture {
protected:
    DeviceHapticManager& Manager(bool showLog) {
        auto& m = Create("GameManager").AddComponent<DeviceHapticManager>();
        m._isShowLog = showLog;
        return m;
    }
    engine::Haptics& Device() { return engine::Haptics::Current(); }
};

TEST_F(HapticsTest, WithTheSwitchOffNoKindReachesTheDeviceAndNothingIsLogged) {
    auto& m = Manager(true);
    ASSERT_FALSE(m.IsHapticEnabled());  // off until the vibration setting says otherwise
    engine::LogCapture log;
    for (const Kind& k : kKinds) (m.*k.call)();
    // Turns the switch on and off again, so the second loop covers a switch that was turned off as
    // well as one never turned on.
    m.SetHapticEnabled(true);
    m.SetHapticEnabled(false);
    // Drops the lines logged by the switch itself. The log check therefore covers the second loop
    // only, while the pulse check covers both.
    log.Clear();
    for (const Kind& k : kKinds) (m.*k.call)();
    EXPECT_TRUE(Device().Pulses().empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(HapticsTest, EachKindGivesItsOwnFeedbackAndLogsItsWord) {
    auto& m = Manager(true);
    m.SetHapticEnabled(true);
    for (const Kind& k : kKinds) {
        // Cleared for each kind, so the comparison expects exactly one pulse.
        Device().ClearPulses();
        engine::LogCapture log;
        (m.*k.call)();
        EXPECT_EQ(Device().Pulses(), std::vector<HapticKind>{k.pulse}) << k.word;
        EXPECT_TRUE(log.Contains(std::string("Haptic Manager: ") + k.word)) << k.word;
    }
}

TEST_F(HapticsTest, TheSwitchIsLoggedAsItStandsAndOnlyTurnsTheDeviceOn) {
    // Starts with the device off, so that the manager turning it on can be seen.
    Device().SetEnabled(false);
    auto& m = Manager(true);
    engine::LogCapture log;
    m.SetHapticEnabled(false);
    EXPECT_TRUE(log.Contains("Haptic Manager: Set haptic enabled to False"));
    EXPECT_FALSE(Device().Enabled());
    m.SetHapticEnabled(true);
    EXPECT_TRUE(log.Contains("Haptic Manager: Set haptic enabled to True"));
    EXPECT_TRUE(Device().Enabled());
    m.SetHapticEnabled(false);
    EXPECT_TRUE(Device().Enabled()) << "switching off leaves the device's own switch on";
}

TEST_F(HapticsTest, WithoutTheLogFlagNothingIsLogged) {
    auto& m = Manager(false);
    engine::LogCapture log;
    m.SetHapticEnabled(true);
    m.HapticMedium();
    EXPECT_EQ(log.Count("Haptic Manager"), 0);
    // The flag silences the log only; the pulse still reaches the device.
    EXPECT_EQ(Device().Pulses(), std::vector<HapticKind>{HapticKind::Medium});
}

}  // namespace
