/*
 * Turns entries of the platform settings into addresses for the URL opener, or starts the consent
 * flow. The social pages share OpenPage, which checks the id and derives the setting keys from the
 * service name. A scheduled open keeps its cancel source in pending_, so there is at most one
 * fallback waiting.
 */
#include "platform/SettingsLinks.h"

#include <algorithm>

#include "app/OfflineDetection.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/task/Awaitables.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Settings";

// Ids go into an address as they stand, so only the characters of a plain path segment are taken.
bool IsPlainId(const std::string& id) {
    // An empty id is refused, and so is "a/b" or "a?b", whose extra character would change the
    // structure of the address.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}
}  // namespace

SettingsLinks::SettingsLinks() {
    twitterProfileId = Setting("TwitterProfileId");
    facebookProfileId = Setting("FacebookProfileId");
    instagramUserId = Setting("InstagramUserId");
    youtubeChannelId = Setting("YoutubeChannelId");
    engine::Engine::Current().GetApplication().AddPauseListener(lifetime_, [this](bool) { KillPendingOpen(); });
}

std::string SettingsLinks::Setting(const char* key) const { return sdk::PlatformSettings::Current().Get(kSection, key); }

bool SettingsLinks::CanShowConsentFlow() { return sdk::ads::AdMediation::Current().IsUserInConsentRegion(); }

void SettingsLinks::OpenPrivacyPolicy() {
    if (OfflineDetection::ConnectionLost()) {
        engine::UrlOpener::Current().Open(Setting("PrivacyPolicyUrl"));
        return;
    }
    sdk::ads::AdMediation::Current().ShowConsentFlowForExistingUser(lifetime_, [](const auto&) {});
}

void SettingsLinks::OpenPage(const char* service, const std::string& id) {
    const std::string name(service);
    // The ids are public fields that can change after construction, so the check is made at each
    // use.
    if (!IsPlainId(id)) {
        engine::Log::Error(kTag, "The " + name + " page id is not a plain id; nothing opened");
        return;
    }
    // For "Twitter" this reads "TwitterPackage"; as IsAndroidAppInstalled answers false, the
    // address comes from "TwitterWebUrl", with the id formatted into it.
    const bool app = IsAndroidAppInstalled(Setting((name + "Package").c_str()));
    engine::UrlOpener::Current().Open(engine::Format(Setting((name + (app ? "AppUrl" : "WebUrl")).c_str()), id));
}

void SettingsLinks::OpenTwitter() { OpenPage("Twitter", twitterProfileId); }
void SettingsLinks::OpenFacebook() { OpenPage("Facebook", facebookProfileId); }
void SettingsLinks::OpenInstagram() { OpenPage("Instagram", instagramUserId); }
void SettingsLinks::OpenYoutube() { OpenPage("Youtube", youtubeChannelId); }
void SettingsLinks::OpenPublisherSite() { engine::UrlOpener::Current().Open(Setting("PublisherSiteUrl")); }

void SettingsLinks::KillPendingOpen() {
    // Cancel comes before the reset, because dropping the source first would leave nothing to
    // cancel the waiting task through.
    if (pending_) pending_->Cancel();
    pending_.reset();
}

void SettingsLinks::ScheduleOpenURL(std::string schemeUrl, std::string fallbackUrl, float waitDelay) {
    KillPendingOpen();
    engine::UrlOpener::Current().Open(schemeUrl);
    // A fresh source for each schedule: the token below then belongs to this wait alone, and the
    // cancelled one cannot affect it.
    pending_.emplace();
    OpenLater(std::move(fallbackUrl), waitDelay, pending_->Token()).Forget();
}

engine::Task<> SettingsLinks::OpenLater(std::string url, float delay, engine::CancelToken token) {
    auto wait = engine::Delay(delay, engine::TimeKind::Unscaled, token);
    // A cancelled wait leaves without touching pending_, which may already hold the source of a
    // newer schedule.
    if (co_await wait.SuppressCancel()) co_return;
    // Cleared before opening, so HasPendingOpen() is false by then and a pause caused by the
    // browser finds nothing to cancel.
    pending_.reset();
    engine::UrlOpener::Current().Open(url);
}

}  // namespace kinloom
