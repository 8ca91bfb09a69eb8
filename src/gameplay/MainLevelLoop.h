#pragma once
#include <string>

#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace kinloom {

class GameplayWinFlowHandler;
class LevelView;
class ProgressLevelData;
struct StoryLevel;
class WinResultView;

// What a loop of a main level has, whatever its board (the family-tree loop and the couple loop): the level
// number, the header and the win view, the win flow and its ways on, the double reward's video, the fail
// view's buttons and the ways back to the main menu. `Loop` is the loop it plays on.
template <class Loop>
class MainLevelLoop : public Loop {
public:
    int _levelNumber = 0;
    engine::Ref<GameplayWinFlowHandler> _winFlowHandler;
    engine::Ref<LevelView> _levelView;
    engine::Prefab _lifeMinEffect;
    engine::Ref<WinResultView> _winResultView;

    int LevelNumber() const { return _levelNumber; }
    ProgressLevelData* GetPlayProgressLevelData();
    virtual void OnGameManagerNoAdsChanged(bool on) = 0;

    void OnWinPreButtonShow() override;
    void OnWinFlowHandleDone();
    engine::tween::Tween AnimateWinButton();
    // Taken once: further taps before the scene changes do nothing.
    void OnWinButton() override;
    // The main level becomes this one plus `addition` (saved at once) and the level's rewards are granted.
    virtual int ProgressLevel(int addition) = 0;
    void OnWinFlowRequestChallenge(int challengeLevelNumber);
    void OnWinFlowRequestStory(const StoryLevel& storyLevel);
    void OnWinDouble() override;
    virtual void DoDouble() = 0;
    virtual void OnFailPreButtonShow();
    void OnHomeButton() override;
    virtual void QuitLevel();
    void GoToMainMenuHome();
    void GoToNextLevel();

protected:
    // The level type the reports name ("main", "match").
    virtual const char* LevelType() const = 0;
    // The win is taken once; false when it was already.
    virtual bool TakeWin();
    // The win flow's three ends, the sound flag, the no-ads purchase and the quit popup wired to this loop.
    void WireWinFlowAndSettings();
};

}  // namespace kinloom
