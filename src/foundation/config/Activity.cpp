#include "foundation/config/Activity.h"

namespace kinloom {

void Activity::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    RegisterParam(cache, path, "DailyChallengeBought", dailyChallengeBought);
    RegisterParam(cache, path, "StoryBought", storyBought);
    RegisterParam(cache, path, "RedesignGroup", redesignGroup);
    RegisterParam(cache, path, "NoAdsExperiment", noAdsExperiment);
    RegisterParam(cache, path, "Debug", debug);
    RegisterParam(cache, path, "ProgressionMode", progressionMode);
    RegisterParam(cache, path, "NewEconomy", newEconomy);
}

}  // namespace kinloom
