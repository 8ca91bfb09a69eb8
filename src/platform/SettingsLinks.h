#pragma once
#include <optional>
#include <string>

#include "engine/Lifetime.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace kinloom {

// What both generations' settings screens open: the privacy entry (the consent flow, or the privacy page
// while offline), the publisher's pages on the social services and its site. Ids and addresses come from
// the "links" section of the platform settings; an address opens only through the engine's URL opener,
// which takes https addresses alone. There are no phone apps here, so the web addresses open.
class SettingsLinks {
public:
    static constexpr const char* kSection = "links";

    SettingsLinks();
    SettingsLinks(const SettingsLinks&) = delete;
    SettingsLinks& operator=(const SettingsLinks&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // The publisher's page ids, one per service.
    std::string twitterProfileId;
    std::string facebookProfileId;
    std::string instagramUserId;
    std::string youtubeChannelId;

    // The mediation SDK places the user in the consent region.
    static bool CanShowConsentFlow();
    static bool IsAndroidAppInstalled(const std::string&) { return false; }

    // Offline: the privacy page in the browser; else the consent flow for an existing user (its errors
    // are of no concern to the player).
    void OpenPrivacyPolicy();
    void OpenTwitter();
    void OpenFacebook();
    void OpenInstagram();
    void OpenYoutube();
    void OpenPublisherSite();

    // Opens `schemeUrl`, then `fallbackUrl` after `waitDelay` seconds of real time, unless the application
    // pauses or resumes first (the first address took the player elsewhere) or another schedule replaces it.
    void ScheduleOpenURL(std::string schemeUrl, std::string fallbackUrl, float waitDelay);
    bool HasPendingOpen() const { return pending_.has_value(); }
    void KillPendingOpen();

private:
    // The address of `id` on a service: its app's when the app is there, else its web address.
    void OpenPage(const char* service, const std::string& id);
    std::string Setting(const char* key) const;
    engine::Task<> OpenLater(std::string url, float delay, engine::CancelToken token);

    std::optional<engine::CancelSource> pending_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
