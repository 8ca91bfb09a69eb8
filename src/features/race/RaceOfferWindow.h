#pragma once
#include "foundation/ui/LobbyPopupWindow.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class GameService;
class ProgressService;
class RaceData;
class RaceHandler;
class RaceRewardBoxNew;
class TextLocalizable;

// The lobby's race offer: the level to reach before races unlock, or the race to join with its prize per rank
// and the one join button of its price. Every show tells the race handler, which marks the race offered.
class RaceOfferWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "RaceOfferWindow";

    engine::Ref<engine::SceneObject> lockedGroup;
    engine::Ref<TextLocalizable> lockedDesc;
    engine::Ref<engine::SceneObject> unlockedGroup;
    engine::Ref<TextLocalizable> unlockedDesc;
    // One per rewarded rank, rank 1 first.
    std::vector<engine::Ref<RaceRewardBoxNew>> rewardBoxes;
    engine::Ref<engine::ui::Button> freeJoinButton;
    engine::Ref<engine::ui::Button> coinJoinButton;
    engine::Ref<engine::ui::Text> coinCostText;
    engine::Ref<engine::ui::Button> adsJoinButton;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> playMoreButton;
    engine::Ref<TextLocalizable> playLevelLabel;

    RaceOfferWindow();
    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide);
    // The offer names the level to finish when joining now: `levelNumber` + the race's level count - 1.
    engine::tween::Sequence AnimateShowUnlocked(const RaceData& raceData, int levelNumber, std::function<void()> onHide);
    engine::tween::Sequence AnimateHide() { return Exit(); }

    static RaceOfferWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void Relocalize() override;

private:
    void SetDescription(const engine::Ref<TextLocalizable>& label, int level);
    engine::tween::Sequence ShowCommon(std::function<void()> onHide);

    // The levels the last show's texts name.
    int descLevel_ = 1;
    int playLevel_ = 1;
    RaceHandler* raceHandler = nullptr;
    GameService* gameService = nullptr;
    ProgressService* progressService = nullptr;
};

}  // namespace kinloom
