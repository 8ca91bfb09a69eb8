/*
 * Holds the activity and experiment values of a player's profile, each behind a getter and a
 * setter that share one name. Setters pass the new value to the base class together with the
 * property name, and Fields lists the same names for registration in the cache. The two spellings
 * of a name have to agree, or a change would be reported under a name that was not registered.
 */
#pragma once
#include <string>

#include "sdk/liveops/ProfileStorage.h"

namespace kinloom {

// Activity and experiment facts of the player profile.
class Activity : public sdk::liveops::ProfileData {
public:
    int DailyChallengeBought() const { return dailyChallengeBought; }
    // Setters go through Set rather than a plain assignment, so that the base class learns which
    // property is written.
    void DailyChallengeBought(int v) { Set(dailyChallengeBought, v, "DailyChallengeBought"); }
    int StoryBought() const { return storyBought; }
    void StoryBought(int v) { Set(storyBought, v, "StoryBought"); }
    bool RedesignGroup() const { return redesignGroup; }
    void RedesignGroup(bool v) { Set(redesignGroup, v, "RedesignGroup"); }
    const std::string& NoAdsExperiment() const { return noAdsExperiment; }
    void NoAdsExperiment(const std::string& v) { Set(noAdsExperiment, v, "NoAdsExperiment"); }
    bool Debug() const { return debug; }
    void Debug(bool v) { Set(debug, v, "Debug"); }
    int ProgressionMode() const { return progressionMode; }
    void ProgressionMode(int v) { Set(progressionMode, v, "ProgressionMode"); }
    bool NewEconomy() const { return newEconomy; }
    void NewEconomy(bool v) { Set(newEconomy, v, "NewEconomy"); }

    void AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) override;

private:
    // The fields the service's cache holds, under their property names, in order.
    template <class V>
    void Fields(V&& v) {
        // A new field needs an entry here besides its accessors; one left out is not registered by
        // AddAllParamsToCache. The visitor gets a reference to the field itself, not a copy.
        v("DailyChallengeBought", dailyChallengeBought); v("StoryBought", storyBought);
        v("RedesignGroup", redesignGroup); v("NoAdsExperiment", noAdsExperiment); v("Debug", debug);
        v("ProgressionMode", progressionMode); v("NewEconomy", newEconomy);
    }

    int dailyChallengeBought = 0;
    int storyBought = 0;
    bool redesignGroup = false;
    std::string noAdsExperiment;
    bool debug = false;
    int progressionMode = 0;
    bool newEconomy = false;
};

}  // namespace kinloom
