/*
 * Checks the confirmation popup that deletes the saved data and then quits the game. The fixture
 * builds a new popup on its own canvas for each test, and the tests press its buttons directly and
 * step frames to see what follows. A file written to the data folder beforehand shows whether
 * anything was deleted, and the application's quit flag shows whether the game is ending.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/AreYouSurePopup.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

namespace {

using kinloom::AreYouSurePopup;
namespace fs = std::filesystem;

class AreYouSurePopupTest : public testsupport::GameEngineFixture {
protected:
    AreYouSurePopupTest() {
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        popup = &AreYouSurePopup::Build(canvas);
    }
    bool Shown() const { return popup->GetSceneObject().IsActiveInHierarchy(); }
    bool Quitting() { return GetEngine().GetApplication().IsQuitRequested(); }
    AreYouSurePopup* popup;
};

TEST_F(AreYouSurePopupTest, StartsHiddenAndCloseAndCancelHideItWithoutDeleting) {
    testsupport::WriteFile(engine::DataFolder::Path() / "Story.dat", "{}");
    EXPECT_FALSE(Shown());
    for (auto button : {&AreYouSurePopup::close, &AreYouSurePopup::cancel}) {
        popup->SetActive(true);
        Step();
        ASSERT_TRUE(Shown());
        (popup->*button)->Press();
        Step(2);
        EXPECT_FALSE(Shown());
    }
    EXPECT_TRUE(fs::exists(engine::DataFolder::Path() / "Story.dat"));
    EXPECT_FALSE(Quitting());
}

// A deletion that leaves a file behind keeps the game running and says so; the next opening asks again.
TEST_F(AreYouSurePopupTest, DeleteQuitsAFrameLaterOrTellsThePlayerWhatStayed) {
    testsupport::WriteFile(engine::DataFolder::Path() / "Story.dat", "{}");
    // This deletion reports permission denied without touching the disk, so Story.dat is still
    // there for the second half to delete.
    popup->removeFile = [](const fs::path&, std::error_code& ec) { ec = std::make_error_code(std::errc::permission_denied); };
    popup->SetActive(true);
    Step();
    popup->deleteButton->Press();
    // Three frames is as long as the successful deletion below gets to quit, so a quit requested
    // by mistake would show by now.
    Step(3);
    EXPECT_FALSE(Quitting());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(popup->IsShowingFailure());
    EXPECT_EQ(popup->message->GetText(), AreYouSurePopup::kFailedText);
    EXPECT_FALSE(popup->deleteButton->GetSceneObject().IsActiveInHierarchy());
    EXPECT_TRUE(popup->close->GetSceneObject().IsActiveInHierarchy());

    popup->Close();
    popup->removeFile = {};
    popup->SetActive(true);
    // No frame passes between opening and this check: the question must be back as soon as the
    // popup is activated.
    EXPECT_EQ(popup->message->GetText(), AreYouSurePopup::kQuestionText);
    popup->deleteButton->Press();
    EXPECT_FALSE(fs::exists(engine::DataFolder::Path() / "Story.dat"));
    StepUntil([&] { return Quitting(); }, 3);
    EXPECT_TRUE(Quitting());
}

}  // namespace
