#pragma once
#include "gameplay/modes/TimedGameplayManager.h"

namespace kinloom {

// The main-level loop with a clock beside the hearts. By the remote setting a wrong drop costs seconds (the
// hearts hidden) or a heart; the level is lost when the time or the hearts run out. A loss offers more time
// while hearts remain and more hearts when none do, each for coins or a video.
class GameplayLifeTimeManager : public TimedGameplayManager {
public:
    engine::Ref<BaseReviveView> _reviveTimeView;
    engine::Ref<BaseReviveView> _reviveLifeView;

    // The reason a loss is reported with: the time when less than one whole second is left, else the hearts.
    static const char* FailReasonFor(float timeLeft);

    void OnLevelCompleted(BaseLevel& baseLevel, bool isWin) override;
    void InitBalancyRemoteConfig() override;
    void SetReviveState() override;

    void OnReviveTimeAction();
    void OnReviveTimeAds();
    void OnReviveTimeCancel(bool useEnergy);
    void OnReviveLifeAction();
    void OnReviveLifeAds();
    void OnReviveLifeCancel(bool useEnergy);
    // The offer the last loss showed: the time one while the level had hearts left.
    bool IsTimeReviveOffered() const;

protected:
    void WireLoopViews() override;
    void OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) override;
    int ApplyRevive(Level& level) override;
    void TakePenalty(Level& level, const Person& person) override;
    const char* FailReason() const override;
    bool TakesRemoteReviveSeconds(ProgressionMode mode) const override { return mode == ProgressionMode::GeneratedTime; }

private:
    void WireReviveView(BaseReviveView& view, bool time);
    // The revive view's buttons act on the offer that is up.
    void Offer(const engine::Ref<BaseReviveView>& view) { _reviveView = view; }
};

}  // namespace kinloom
