#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/LobbyPopupWindow.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class AudioManager;
class BaseDailyRewardItemNew;
class DailyRewardHandler;

// The lobby's seven-day login reward: the claimed, current and later days, and the buttons that collect the
// current day's rewards once or doubled. It decides nothing: DailyRewardHandler records, grants and drives
// its closing animations.
class DailyRewardWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "DailyRewardWindow";

    std::vector<engine::Ref<BaseDailyRewardItemNew>> dayItems;
    engine::Ref<engine::ui::Button> collectButton;
    engine::Ref<engine::ui::Button> collectDoubleButton;
    int DayIndex = 0;
    std::vector<SimpleGameItem> Rewards;

    DailyRewardWindow();
    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateShow(int dayIndex, std::vector<SimpleGameItem> rewards, std::function<void()> onHide);
    void SetCollectButtonsInteractable(bool state);
    // The current day shows its rewards doubled, with a pulse.
    engine::tween::Sequence AnimateDoubleReward();
    engine::tween::Sequence AnimateClaimReward();
    engine::tween::Sequence AnimateHide() { return Exit(); }

    static DailyRewardWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    BaseDailyRewardItemNew* CurrentItem() const;
    void PlayClip(const char* id);

    DailyRewardHandler* dailyRewardHandler = nullptr;
    AudioManager* audioManager = nullptr;
};

}  // namespace kinloom
