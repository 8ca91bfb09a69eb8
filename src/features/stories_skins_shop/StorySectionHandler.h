#pragma once
#include <string>
#include <vector>

#include "features/stories_skins_shop/StoryItemNew.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "lobby/ServicedLobbyHandler.h"

namespace kinloom {

class AnalyticService;
class CurrencyService;
class GameService;
class HapticService;
class LiveOpsHelper;
class LocalizerService;
class ProductService;
class RvAdService;
struct StoryLevel;
class StoryService;

// What the story section handler is made with; null where the scope has none.
struct StorySectionServices {
    HapticService* haptics = nullptr;
    StoryService* stories = nullptr;
    LocalizerService* localizer = nullptr;
    ProductService* products = nullptr;
    RvAdService* rvAds = nullptr;
    CurrencyService* currency = nullptr;
    GameService* games = nullptr;
    LiveOpsHelper* profile = nullptr;
    AnalyticService* analytics = nullptr;

    static StorySectionServices From(engine::di::LifetimeScope& scope);
};

// The lobby's story section: each time it is shown it lists the classic and graph stories and pays the star
// reward of new stars in the generic reward window; a pressed entry unlocks its story with coins or an
// advertisement and plays it.
class StorySectionHandler : public ServicedLobbyHandler<StorySectionHandler, StorySectionServices> {
public:
    using ServicedLobbyHandler::ServicedLobbyHandler;

    void Initialize();

    engine::Task<> OnToggleSection(SectionWindow::SectionType type, engine::CancelToken cancellation);
    void SetStoryWindow();
    engine::Task<> RunStarReward();
    void InitiateStoryLevel(std::string storyId);
    void OnStoryManagerUnlocked(const std::vector<std::string>& ids);
    // The entries' values of a list as a refresh builds them.
    std::vector<StoryItemNew::Data> GetDatas(const std::vector<StoryLevel>& levels);
    static int PriceOf(StoryMode mode);
    static std::optional<SimpleGameItem> PromisedReward(const StoryLevel& level, int starsBefore);

private:
    // The payment is in: the story is unlocked at once, so a launch that then fails leaves it paid and open.
    void OnPaid(const std::string& storyId);
    void Launch(const std::string& storyId);
    void SetStarFill();

    // A star reward is being shown and claimed: another visit meanwhile claims nothing.
    bool claimRunning = false;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
