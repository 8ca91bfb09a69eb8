/*
 * Drives the daily challenge play button through its hide and show animations and checks the date
 * label it shows. The fixture builds a small scene by hand and wires the button's parts directly,
 * then the tests call the component and advance frames with Step. State is read back from the
 * scene itself: the scale of the inner body and the active flag of the root. The label test needs
 * no scene, since the label is made by a static function from a date and a table of names.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "foundation/localisation/CultureInfo.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class DailyPlayButtonTest : public testsupport::GameEngineFixture {
protected:
    DailyPlayButtonTest() {
        engine::BuildHold hold;  // wired when awake, as a scene builds it
        auto& root = engine::SceneObject::CreateUI("PlayButton");
        auto& body = engine::SceneObject::CreateUI("Body", &root);
        play = &root.AddComponent<DailyChallengePlayButton>();
        play->_button = &body.AddComponent<engine::ui::Button>();
        play->_buttonText = &body.AddComponent<engine::ui::Text>();
        play->_adsGO = &engine::SceneObject::CreateUI("Ads", &body);
        // `root` is passed along with the handler as its owner, and the handler counts into the
        // fixture.
        play->ClickedCallback.Add(root, [this] { ++clicks; });
        Step();
    }
    float Scale() { return play->_button->GetTransform().GetLocalScale().x; }
    bool Active() { return play->GetSceneObject().IsActiveSelf(); }
    DailyChallengePlayButton* play = nullptr;
    int clicks = 0;
};

TEST_F(DailyPlayButtonTest, HidesWithoutInputThenGoesAndShowsAgainFromWhereItStood) {
    play->_button->Press();
    EXPECT_EQ(clicks, 1);
    play->AnimateHide();
    // Input is cut off in the call itself, before a frame has passed, so a press during the
    // animation cannot start a level.
    EXPECT_FALSE(play->_button->GetInteractable());
    Step(6);  // 0.1 s of the 0.2 s hide
    EXPECT_NEAR(Scale(), 0.5f, 0.1f);
    EXPECT_TRUE(Active());
    // At 60 frames a second the hide takes 12 frames; 6 + 8 = 14 is past its end, where the object
    // is switched off.
    Step(8);
    EXPECT_FALSE(Active());
    play->AnimateShow();
    // The show switches the object on and gives input back at once; only the scale takes time.
    EXPECT_TRUE(Active());
    EXPECT_TRUE(play->_button->GetInteractable());
    Step(25);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    // A show stops a hide under way: the button is not switched off at the hide's end.
    play->AnimateHide();
    Step(3);
    play->AnimateShow();
    // The hide was 3 frames in, so it would have ended 9 frames later. Thirty frames go well past
    // that point, and a hide still running would have switched the button off.
    Step(30);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(DailyPlayButtonTest, ImmediateFormsAndTheLabelAndAdvertisementMarker) {
    // No Step between the calls and the checks: these forms have to finish within the call.
    play->ImmediateHide();
    EXPECT_FALSE(Active());
    EXPECT_FLOAT_EQ(Scale(), 0.f);
    play->ImmediateShow();
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    play->SetButtonText("PLAY<br>MAR 07");
    EXPECT_EQ(play->_buttonText->GetText(), "PLAY<br>MAR 07");
    play->SetAdsGOActive(false);
    EXPECT_FALSE(play->IsAdsGOActive());
    play->SetAdsGOActive(true);
    EXPECT_TRUE(play->IsAdsGOActive());
}

TEST(DailyPlayButtonLabelTest, NamesTheDateInUpperCaseInTheLanguagesMonthNames) {
    struct Case {
        Language language;
        int month;
        const char* label;
    };
    // Accented and Cyrillic letters are here because an upper-casing that knows only ASCII would
    // leave `é`, `ş` or `ä` small.
    for (const Case& c : {Case{Language::English, 3, "MAR 07"}, Case{Language::French, 2, "FÉVR. 07"},
                          Case{Language::Russian, 3, "МАРТ 07"}, Case{Language::Turkish, 2, "ŞUB 07"},
                          Case{Language::German, 3, "MÄRZ 07"}, Case{Language::Japanese, 3, ""}}) {
        const std::string label =
            DailyChallengePlayButton::DateLabel(engine::DateTime(2024, c.month, 7), CultureInfo::For(c.language).DateNames());
        // The second branch builds its expected text from 7 March whatever `c.month` holds, so a
        // case that takes it has to use month 3.
        if (*c.label) EXPECT_EQ(label, c.label);
        else EXPECT_EQ(label, engine::DateTime(2024, 3, 7).ToString("MMM dd", CultureInfo::For(c.language).DateNames()))
            << "a script without case stands as it is";
    }
}

}  // namespace
