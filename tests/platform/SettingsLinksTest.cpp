/*
 * Checks which addresses the settings links open, when the privacy link shows the consent flow
 * instead of a page, and when a scheduled fallback address is dropped. The tests act on
 * SettingsLinks and read the result from the list of opened addresses kept by UrlOpener, which
 * grows through a test.
 */
#include <gtest/gtest.h>

#include "app/OfflineMonitor.h"
#include "engine/Application.h"
#include "engine/UrlOpener.h"
#include "platform/SettingsLinks.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/GameEngineFixture.h"

namespace {

using kinloom::SettingsLinks;
using Urls = std::vector<std::string>;

class SettingsLinksTest : public testsupport::GameEngineFixture {
protected:
    // Nothing clears this list within a test, so later expectations repeat the addresses opened
    // earlier.
    const Urls& Opened() { return engine::UrlOpener::Current().Opened(); }
    SettingsLinks links;
};

// No phone apps here: every service's web address opens, built from the configured page ids.
TEST_F(SettingsLinksTest, EachLinkOpensItsConfiguredWebAddress) {
    links.OpenTwitter();
    links.OpenFacebook();
    links.OpenInstagram();
    links.OpenYoutube();
    links.OpenPublisherSite();
    EXPECT_EQ(Opened(), (Urls{"https://twitter.com/kinloomgame", "https://www.facebook.com/kinloomgame",
                              "https://www.instagram.com/kinloomgame", "https://www.youtube.com/@kinloomgame",
                              "https://kinloom.example/"}));
    // An id with slashes, dots or a query could change the address it is built into, so it is
    // refused, as is an empty one. The count stays at the 5 from above.
    links.twitterProfileId = "a/../../b?x=1";
    links.facebookProfileId = "";
    links.OpenTwitter();
    links.OpenFacebook();
    EXPECT_EQ(Opened().size(), 5u) << "an id that is not a plain one opens nothing";
}

TEST_F(SettingsLinksTest, PrivacyOpensThePageOfflineElseTheConsentFlow) {
    auto& mediation = sdk::ads::AdMediation::Current();
    links.OpenPrivacyPolicy();
    EXPECT_EQ(mediation.ConsentFlowsShown(), 1);
    EXPECT_TRUE(Opened().empty());
    // From here the same call takes the other path: the page is opened and the count of consent
    // flows stays at 1.
    kinloom::OfflineMonitor::Current().connectionLost = true;
    links.OpenPrivacyPolicy();
    EXPECT_EQ(Opened(), Urls{"https://kinloom.example/privacy-policy"});
    EXPECT_EQ(mediation.ConsentFlowsShown(), 1);

    EXPECT_FALSE(SettingsLinks::CanShowConsentFlow());
    // The answer follows the setting at the time of the call.
    sdk::SdkSettings::Current().SetSection("ads", {{"consent_region", true}});
    EXPECT_TRUE(SettingsLinks::CanShowConsentFlow());
}

// The fallback of a scheduled open comes after its real-time wait, unless the application pauses or resumes
// first or a new schedule replaces it.
TEST_F(SettingsLinksTest, AScheduledFallbackIsDroppedWhenTheApplicationPausesOrResumes) {
    // With scaled time stopped, the fallback can come due by real time alone.
    GetTime().SetTimeScale(0);
    links.ScheduleOpenURL("https://a.example/app", "https://a.example/web", 1);
    Step(61);
    EXPECT_EQ(Opened(), (Urls{"https://a.example/app", "https://a.example/web"})) << "real time, whatever the time scale";

    for (bool paused : {true, false}) {
        links.ScheduleOpenURL("https://b.example/app", "https://b.example/web", 1);
        Step(10);
        GetEngine().GetApplication().NotifyPause(paused);
        EXPECT_FALSE(links.HasPendingOpen());
        // Steps well past the one-second wait, so a fallback that had survived the notification
        // would show up in the list below.
        Step(70);
    }
    links.ScheduleOpenURL("https://c.example/1", "https://c.example/late", 1);
    links.ScheduleOpenURL("https://c.example/2", "https://c.example/web", 1);
    Step(70);
    // The first address of each schedule opens at once, so b's app address appears twice and its
    // web address not at all. For c both first addresses are there, but just the second schedule's
    // fallback.
    EXPECT_EQ(Opened(), (Urls{"https://a.example/app", "https://a.example/web", "https://b.example/app",
                              "https://b.example/app", "https://c.example/1", "https://c.example/2", "https://c.example/web"}));
}

}  // namespace
