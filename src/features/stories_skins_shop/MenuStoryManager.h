#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "menu/IMenuNavManager.h"
#include "menu/StarBarSequence.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

class BaseOfferBannerHolder;
class BaseUnlockStoryIAPView;
class Localizable;
class StoryItem;

// The stories tab of the old main menu: the classic and the graph stories, each entry in its state with its
// reward and stars; a locked story is unlocked with coins (a price of at least 1) or a rewarded advertisement
// and started. Coming back from a story the tab scrolls to it once, and the star bar plays the new stars.
class MenuStoryManager : public engine::Component, public INotifMenuNavManager {
public:
    static constexpr const char* kShopPlacement = "story_purchase";
    static constexpr const char* kUnlockPlacement = "unlock_story";
    static constexpr const char* kUnlockGraphPlacement = "unlock_story_graph";
    static constexpr const char* kPurchaseLocation = "story";
    static constexpr float kScrollDuration = 0.3f;
    static constexpr float kScrollOffset = 220;

    // Its _claimRewardManager opens the milestone gift.
    StarBarSequence _starBarSequence;
    engine::Ref<BaseOfferBannerHolder> offerArea;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    // In display order; fewer slots than stories show what fits.
    std::vector<engine::Ref<StoryItem>> _classicStoryItems;
    std::vector<engine::Ref<StoryItem>> _graphStoryItems;
    std::vector<engine::Ref<Localizable>> _localizables;

    // Once, by the main menu, after the claim manager and the challenge tab.
    void Initialize();
    bool HasNotif() const override { return _hasNotif; }
    void HandleMenuActiveChanged(bool activeStatus) override;
    bool IsScrolled() const { return _isScrolled; }

    void UpdateItem(StoryItem& item);
    void OnItemAction(StoryItem& item);
    // Energy, then: an open story online (or the no-internet popup, whose retry comes back here); a locked
    // one for coins (short: the shop) or after a rewarded advertisement (none ready: the info popup).
    void CheckToStartStory(const std::string& storyId);
    // Unlocks a locked story (saved, told, counted in analytics) and goes to its level behind the curtain.
    void PlayStory(const std::string& storyId);
    bool IsStoryStarting() const { return _isStoryStarting; }
    // The star bar's new stars and a milestone's gift.
    void HandleStarReward();
    // The content's anchored y that brings `item` into view.
    float GetScrollTarget(const StoryItem& item) const;
    // No flow shows an unlock-all view: none.
    BaseUnlockStoryIAPView* GetAndSetupShowableUnlockIAPView();
    void OnUnlockIAPButtonClicked(BaseUnlockStoryIAPView& view);
    // The remote price of a story of that mode; 0 without the remote economy values.
    static int GetStoryPrice(StoryMode mode);

    // The tab's look inside the panel the builder has open.
    static void BuildTab(engine::SceneObject& content, MenuStoryManager& manager);

private:
    void BuildList(StoryMode mode, std::vector<engine::Ref<StoryItem>>& slots);
    void ForEachActiveItem(const std::function<void(StoryItem&)>& fn);
    StoryItem* FindActiveItem(const std::string& storyId);
    engine::Task<> ScrollToPlayedStory();
    void OnLanguageChanged();

    bool _hasNotif = false;
    bool _isScrolled = false;
    // A story's scene is on its way: a second press starts nothing.
    bool _isStoryStarting = false;
};

}  // namespace kinloom
