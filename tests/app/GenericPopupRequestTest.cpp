#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GenericPopupRequest.h"
#include "engine/SceneManager.h"
#include "support/EngineFixture.h"
#include "TestScenes.h"

namespace {

using kinloom::GenericPopupRequest;
using Journal = std::vector<std::string>;

struct EndGuard {
    std::shared_ptr<Journal> journal;
    ~EndGuard() { journal->push_back("ended"); }
};

// A flow that shows a popup and goes on once it is closed.
engine::Task<> ShowPopup(engine::TaskOwner, std::shared_ptr<GenericPopupRequest> request, std::shared_ptr<Journal> journal) {
    EndGuard guard{journal};
    journal->push_back("waiting");
    co_await request->WhenFinished();
    journal->push_back("resumed");
}

class GenericPopupRequestTest : public testsupport::EngineFixture {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    engine::Lifetime owner;
};

TEST_F(GenericPopupRequestTest, AWaitEndsOnceThePopupIsClosed) {
    // Closed before anyone waits: the first check lets the flow through at once.
    auto early = GenericPopupRequest::Request();
    early->OnFinished();
    ShowPopup(owner, early, journal).Forget();
    EXPECT_EQ(*journal, (Journal{"waiting", "resumed", "ended"}));

    journal->clear();
    auto later = GenericPopupRequest::Request();
    EXPECT_FALSE(later->Finished);
    ShowPopup(owner, later, journal).Forget();
    Step(10);
    EXPECT_EQ(*journal, Journal{"waiting"});  // a popup not closed keeps its flow waiting
    later->OnFinished();
    Step();
    EXPECT_EQ(*journal, (Journal{"waiting", "resumed", "ended"}));
}

TEST_F(GenericPopupRequestTest, AWaitOfAnUnloadedSceneEndsWithItsScopeAndNeverResumes) {
    apptest::RegisterTestScenes(GetEngine().GetRegistry());
    engine::di::LifetimeScope* scope = apptest::LoadTestScene("TestGameplay");
    ASSERT_NE(scope, nullptr);

    auto request = GenericPopupRequest::Request();
    ShowPopup(*scope, request, journal).Forget();
    Step(30);
    EXPECT_EQ(*journal, Journal{"waiting"});

    engine::SceneManager::Current().UnloadSceneAsync("TestGameplay");
    Step();
    EXPECT_EQ(*journal, (Journal{"waiting", "ended"}));
    EXPECT_EQ(request.use_count(), 1);  // the ended wait let go of the request
    request->OnFinished();  // the popup's close callback arriving late
    Step(3);
    EXPECT_EQ(*journal, (Journal{"waiting", "ended"}));
}

}  // namespace
