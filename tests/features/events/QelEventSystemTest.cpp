/*
 * Checks that QelEventSystem makes its services only once live ops is running, and that it holds
 * one service per type. The first test follows the start frame by frame, and the second checks the
 * errors for a missing and a doubled type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/TypeName.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "features/events/QelEventSystem.h"
#include "liveops/LiveOpsSystem.h"
#include "support/EngineFixture.h"

using namespace kinloom;

namespace {

// A type the system does not provide itself, so it is missing until the test adds it.
struct ProbeService : IQelEventSystemService {};

class QelEventSystemTest : public testsupport::EngineFixture {
protected:
    QelEventSystem& System() { return GetEngine().Module<QelEventSystem>(); }
};

TEST_F(QelEventSystemTest, TheServicesComeOnceTheLiveOpsRegistryIsUpTestedEachFrame) {
    int raised = 0;
    System().OnInitialized.Add(GetEngine(), [&] { ++raised; });
    System().Initialize();
    EXPECT_TRUE(System().IsInitialized()) << "set before the wait";
    System().Initialize();
    // IsInitialized is already true through these frames, so it tells only that Initialize was
    // called; whether a service exists is what TryGet answers.
    Step(3);
    EXPECT_EQ(QelEventSystem::TryGet<EventDataService>(), nullptr) << "the live-ops registry is not up";
    EXPECT_EQ(raised, 0);

    GetEngine().Module<LiveOpsSystem>().Initialize();
    EXPECT_EQ(QelEventSystem::TryGet<EventDataService>(), nullptr) << "seen at the next frame's test";
    Step(1);
    EventDataService* data = QelEventSystem::TryGet<EventDataService>();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(QelEventSystem::TryGet<EventButtonService>(), nullptr);
    EXPECT_EQ(EventDataService::Get(), data);
    EXPECT_EQ(raised, 1);

    // Repeating Initialize after the services exist must neither replace them nor raise
    // OnInitialized again.
    System().Initialize();
    Step(2);
    EXPECT_EQ(QelEventSystem::TryGet<EventDataService>(), data) << "one set of services";
    EXPECT_EQ(raised, 1);
}

TEST_F(QelEventSystemTest, ASecondAddAndAMissingTypeFailWithTheTypesName) {
    const std::string name = engine::TypeName<ProbeService>();
    // Caught by hand because the message is compared too. A missing type is a logic_error and a
    // doubled one a runtime_error, so one handler does not catch both.
    try {
        System().Find<ProbeService>();
        ADD_FAILURE() << "a missing type was found";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "QEL EVENT SYSTEM: Service of type " + name + " not registered.");
    }
    auto first = std::make_shared<ProbeService>();
    System().Add(first);
    try {
        System().Add(std::make_shared<ProbeService>());
        ADD_FAILURE() << "a second service of one type was added";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "QEL EVENT SYSTEM: Service of type " + name + " already added");
    }
    EXPECT_EQ(&QelEventSystem::Get<ProbeService>(), first.get()) << "the failed add changed nothing";
}

}  // namespace
