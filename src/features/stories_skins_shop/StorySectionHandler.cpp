/*
 * Runs the lobby's story section between the story service, the player's coins and the window.
 * Showing the section rebuilds both lists and then tries the star claim; newly unlocked stories
 * and a change of the unlock-stories product rebuild the lists too. A pressed entry comes in
 * through InitiateStoryLevel, which plays an open story at once and asks an advertisement or coins
 * for a locked one. Both ways of paying go through OnPaid before Launch, so the unlock is recorded
 * before play is tried. The star claim is a coroutine that waits on a reward window, and
 * claimRunning keeps a second one out meanwhile.
 */
#include "features/stories_skins_shop/StorySectionHandler.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/GameService.h"
#include "app/GenericPopupRequest.h"
#include "app/HapticService.h"
#include "app/ProductService.h"
#include "app/StoryService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/tween/TweenAwait.h"
#include "engine/di/LifetimeScope.h"
#include "features/challenges/GenericRewardWindow.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "lobby/MenuButton.h"
#include "lobby/UIRoot.h"
#include "platform/LiveOpsHelper.h"
#include "platform/RvAdService.h"

namespace kinloom {

// The services taken with Resolve are used below without a null check, so the section needs them.
// Those taken with TryResolve may be null, and their uses here either check first or hand the
// pointer on.
StorySectionServices StorySectionServices::From(engine::di::LifetimeScope& scope) {
    return {.haptics = scope.TryResolve<HapticService>(),
            .stories = &scope.Resolve<StoryService>(),
            .localizer = scope.TryResolve<LocalizerService>(),
            .products = scope.TryResolve<ProductService>(),
            .rvAds = scope.TryResolve<RvAdService>(),
            .currency = &scope.Resolve<CurrencyService>(),
            .games = &scope.Resolve<GameService>(),
            .profile = scope.TryResolve<LiveOpsHelper>(),
            .analytics = scope.TryResolve<AnalyticService>()};
}

void StorySectionHandler::Initialize() {
    ListenToSectionToggle(this, &StorySectionHandler::OnToggleSection);
    if (services.products)
        disposable.Add(services.products->IsUnlockStoriesChangedCallback.Add(lifetime_, [this](bool) { SetStoryWindow(); }));
    disposable.Add(services.stories->UnlockedCallback.Add(lifetime_, [this](std::vector<std::string> ids) { OnStoryManagerUnlocked(ids); }));
}

// The lists are filled before the claim is awaited, so the stories show at once and do not wait
// for the reward window to close.
engine::Task<> StorySectionHandler::OnToggleSection(SectionWindow::SectionType type, engine::CancelToken) {
    if (type != SectionWindow::SectionType::Story) co_return;
    SetStoryWindow();
    co_await RunStarReward();
}

int StorySectionHandler::PriceOf(StoryMode mode) {
    return mode == StoryMode::Graph ? EconomyDataService::GetStoryGraphCost() : EconomyDataService::GetStoryCost();
}

// The coins a win with every star pays over the stars already won: what the win then adds to the balance.
std::optional<SimpleGameItem> StorySectionHandler::PromisedReward(const StoryLevel& level, int starsBefore) {
    const int coins = StoryWinReward::CoinDifference(level.Rewards(), StoryWinReward::kMaxStars, starsBefore);
    // With no coins left to gain, as when the best star count already pays in full, the entry gets
    // no reward at all rather than a reward of 0.
    if (coins <= 0) return std::nullopt;
    return SimpleGameItem::Coins(coins);
}

std::vector<StoryItemNew::Data> StorySectionHandler::GetDatas(const std::vector<StoryLevel>& levels) {
    auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
    std::vector<StoryItemNew::Data> datas;
    datas.reserve(levels.size());
    for (const StoryLevel& level : levels) {
        // A story without a record gets an empty one here and so reads as 0 stars.
        const int stars = record.GetOrCreateData(level.StoryId()).StarCount;
        // One value is pushed for each level, in the same order, because the window pairs the two
        // lists by index.
        datas.push_back({.State = services.stories->GetStoryLevelState(level),
                         .CoinPrice = PriceOf(level.GetStoryMode()),
                         .StarCount = stars,
                         .Reward = PromisedReward(level, stars),
                         .Title = level.Title(),
                         .IconKey = level.IconSprite()});
    }
    return datas;
}

void StorySectionHandler::SetStoryWindow() {
    StoryWindow* window = uiRoot ? uiRoot->StoryWindow().Get() : nullptr;
    if (!window) {
        engine::Log::Error("Story", "The lobby has no story window; the story section stays as it is");
        return;
    }
    // Copies: building the values may replace the service's lists.
    const std::vector<StoryLevel> classic = services.stories->GetLevels(StoryMode::Classic);
    const std::vector<StoryLevel> graph = services.stories->GetLevels(StoryMode::Graph);
    window->SetClassicView(classic, GetDatas(classic));
    window->SetGraphView(graph, GetDatas(graph));
    SetStarFill();
}

void StorySectionHandler::SetStarFill() {
    if (StoryWindow* window = uiRoot ? uiRoot->StoryWindow().Get() : nullptr) {
        const int req = services.stories->GetStarReq();
        // Only the stars since the last full step count: with 12 required, 30 collected show as 6
        // of 12, and exactly 24 show as 0 of 12.
        window->SetStarFill(services.stories->GetCollectedStarCount() % req, req);
    }
}

engine::Task<> StorySectionHandler::RunStarReward() {
    if (claimRunning || !services.stories->IsStarClaimable()) co_return;
    claimRunning = true;
    // The flag lives in the handler, so the guard takes a weak handle to the handler's lifetime
    // along with it. Nothing else here sets the flag back, and the guard covers each way out of
    // the coroutine.
    RunningGuard guard{lifetime_.GetWeak(), claimRunning};
    const std::vector<SimpleGameItem> rewards = services.stories->GetStarRewards();
    // The total is read before the wait and used again for the claim below, so stars won while the
    // window is open are not marked as claimed.
    const int total = services.stories->GetCollectedStarCount();
    std::optional<ShownReward> shown = co_await ShowRewardWindow(rewards, "Story", "No reward window; the star reward stays to claim");
    // Without a shown window nothing is paid or marked, so the reward can be claimed on a later
    // visit.
    if (!shown) co_return;
    // The reward is paid and marked as claimed before the window finishes, so neither step depends
    // on the player closing it.
    services.currency->AddCurrency(rewards);
    if (AnalyticService* analytics = services.analytics) {
        const std::string milestone = engine::Format("star-{0}", total);
        const GameItem reward = GameItemExtension::ToGameItem(rewards);
        analytics->Send([&](BaseAnalyticClient& c) { c.ClaimChallengeStarReward(milestone, reward); });
    }
    services.stories->MarkStarsClaimed(total);
    co_await shown->request->WhenFinished();
    SetStarFill();
}

void StorySectionHandler::InitiateStoryLevel(std::string storyId) {
    if (services.haptics) services.haptics->HapticLight();
    const StoryLevel* level = services.stories->GetLevel(storyId);
    if (!level) {
        engine::Log::Error("Story", "No story \"" + storyId + "\" in the catalogue; nothing is unlocked or played");
        return;
    }
    // Any state but Locked is played without payment, so a story that was paid for but failed to
    // launch can be pressed again at no cost.
    if (services.stories->GetStoryLevelState(*level) != StoryState::Locked) {
        Launch(storyId);
        return;
    }
    // The mode is copied out here and the level pointer is not used after this line, so the
    // payment steps below cannot depend on a list that has been replaced.
    const StoryMode mode = level->GetStoryMode();
    const int price = PriceOf(mode);
    // A price below 1 means the story is unlocked by an advertisement. The callback runs later
    // than this method, so it holds its own copy of the id.
    if (price < 1) {
        ShowRewardedOrInfo(*this, uiRoot, services.rvAds, mode == StoryMode::Graph ? "unlock_story_graph" : "unlock_story", "Story",
                           "The lobby ended before the advertisement paid out; \"" + storyId + "\" stays locked", [this, storyId] {
                               OnPaid(storyId);
                               Launch(storyId);
                           });
        return;
    }
    const int coins = services.currency->HardCurrency();
    // Coins equal to the price are enough. With 320 coins and a price of 500, the signal carries
    // the missing 180 and no coins are taken.
    if (coins < price) {
        bus->Publish(OpenOutOfCoinsSignal(price - coins, "story_purchase"));
        return;
    }
    services.currency->AddHardCurrency(-price, true);
    OnPaid(storyId);
    Launch(storyId);
}

void StorySectionHandler::OnPaid(const std::string& storyId) {
    services.games->UnlockStory(storyId);
    StoryService::RecordStoryBought();
    engine::Prefs::Current().Save();
}

// A failed launch is logged by the launcher; the section stays as it is.
void StorySectionHandler::Launch(const std::string& storyId) { services.games->LaunchStory(storyId); }

// Refreshes the lists, then reports progress as pairs of mode and unlocked count. The first pair,
// under None, is the total over the modes; after it comes one pair for each mode among the new
// ids, in order of first appearance. Two graph ids and one classic id could give None 7, Graph 3,
// Classic 4. Ids that have no level are skipped.
void StorySectionHandler::OnStoryManagerUnlocked(const std::vector<std::string>& ids) {
    SetStoryWindow();
    StoryService& stories = *services.stories;
    if (services.profile) services.profile->UpdateIsAllStoriesUnlocked();
    std::vector<std::pair<StoryMode, int>> progress{{StoryMode::None, stories.GetUnlockedStoryCount()}};
    for (const std::string& id : ids) {
        const StoryLevel* level = stories.GetLevel(id);
        if (!level) continue;
        const StoryMode mode = level->GetStoryMode();
        // The search starts after the total, so only the per-mode pairs are compared and a mode is
        // added once however many of its stories were unlocked together.
        if (std::none_of(progress.begin() + 1, progress.end(), [mode](const auto& p) { return p.first == mode; }))
            progress.emplace_back(mode, stories.GetUnlockedStoryCount(mode));
    }
    if (AnalyticService* analytics = services.analytics)
        analytics->Send([&](BaseAnalyticClient& c) { c.StoryUnlockProgress(progress); });
}

}  // namespace kinloom
