#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameplayMode.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/modes/ICamOrthoLimits.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class StoryGraphUnlockPopup;
struct StoryLevel;
class WinChallengeResultView;

// The advertisement placements of a story loop.
struct StoryPlacements {
    std::string banner, intWin, intLose, intReturn, rvRevive, rvDouble;
    bool operator==(const StoryPlacements&) const = default;
    static StoryPlacements For(StoryMode mode);
};

// What a story win pays and shows: stars are the hearts left, bounded to the three the win view and the
// coin table know; coins only for stars beyond the best so far.
struct StoryWinReward {
    static constexpr int kMaxStars = 3;
    static int Stars(int livesLeft);
    static int CoinDifference(const std::vector<SimpleGameItem>& rewards, int stars, int bestBefore);
    // Three stars better than the best: the whole list with its coins set to the difference; else the
    // difference alone when it is above 0, else nothing.
    static std::vector<SimpleGameItem> RewardList(const std::vector<SimpleGameItem>& rewards, int stars, int bestBefore);
};

// The old generation's play loop of a classic story: the main loop's board, with stars for the hearts left,
// coins for improving the best, a revive that continues the attempt, and every attempt counted on the story
// record. Leaving always returns to the menu's stories tab. A story whose level cannot be built is logged
// and the player goes back to that tab, with nothing recorded.
class GameplayStoryManager : public GameplayManager, public ICamOrthoLimits {
public:
    float CamOrthoMin() const override { return _camOrthoMin; }
    float CamOrthoMax() const override { return GameplayManager::CamOrthoMax(); }
    engine::Ref<WinChallengeResultView> _winChallengeResultView;
    engine::Ref<StoryGraphUnlockPopup> _graphUnlockPopup;
    engine::Ref<engine::SceneObject> _levelHeaderGO;

    // The story being played, and its record as it stood when the attempt began.
    const StoryLevel* PlayStory() const;
    const StoryData& InitStoryData() const { return _initStoryData; }
    int InitWinClassicCount() const { return _initWinClassicCount; }
    // The number every event of this attempt carries.
    int AttemptNumber() const { return _initStoryData.AttemptCount + 1; }
    virtual StoryMode Mode() const { return StoryMode::Classic; }
    GameplayMode PlayMode() const;
    StoryPlacements Placements() const { return StoryPlacements::For(Mode()); }

    void StartStoryLevel();
    void OnLevelCompleted(BaseLevel& baseLevel, bool isWin) override;
    void OnWinPreButtonShow();
    void OnStoryWinButton();
    void OnStoryWinDouble();
    void DoStoryDouble();
    void OnFailPreButtonShow() override;
    void Retry() override;
    void QuitLevel() override;
    void GoToMainMenuStory();
    // The graph unlock popup's action: the first graph story becomes the one to play, and the stories tab.
    void OnGraphUnlockAction();

protected:
    void Start() override;
    void ReportSublevelStep(int sublevelNumber, int score) override;
    std::string RevivePlacement() const override;
    void ReportRevive(const GameItem& cost) override;
    void ReportDeclineRevive() override;
    void GoToMainMenu() override { GoToMainMenuStory(); }

    // The graph loop's own steps at level start, before and after the level is laid out.
    virtual void BeforeLevelInitialize(Level&) {}
    virtual void AfterRewardsSet(Level&) {}

    int StoryNumber() const;
    void AbandonToStories(const std::string& why);
    void SaveStoryRecord();

    StoryData _initStoryData;
    int _initWinClassicCount = 0;
    int _coinDifference = 0;

private:
    void WireStoryViews();
    bool _winTaken = false;
    bool _retryPending = false;
};

}  // namespace kinloom
