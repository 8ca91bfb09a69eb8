#pragma once
#include <memory>

#include "engine/DateTime.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "foundation/ui/LobbyPopupWindow.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class GameService;

// The lobby's invitation to the daily challenge of a date: its month and day, the time left of that day, a
// play button that starts it and a close button.
class DailyChallengeOfferWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "DailyChallengeOffer";

    engine::Ref<engine::ui::Text> _monthText;
    engine::Ref<engine::ui::Text> _dayText;
    engine::Ref<engine::ui::Text> _countdownText;
    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::DateTime DateTime;

    DailyChallengeOfferWindow();
    ~DailyChallengeOfferWindow() override;
    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateShow(engine::DateTime date, std::function<void()> onHide);
    engine::tween::Sequence AnimateHide();
    // "HH:mm:ss" from `now` to the start of the day after the offered one; "-" once it is past.
    std::string CountdownText(const engine::DateTime& now) const;

    static DailyChallengeOfferWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    void StopTimer();
    engine::Task<> UpdateTimer(engine::CancelToken token);
    void OnPlay();

    GameService* gameService = nullptr;
    engine::DateTime _expireDateTime;
    std::unique_ptr<engine::CancelSource> updateTimerCts;
};

}  // namespace kinloom
