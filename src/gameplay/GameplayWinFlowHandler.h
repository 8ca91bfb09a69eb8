#pragma once
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/StoryLevel.h"

namespace kinloom {

class FadePopup;
class GameManager;

// After a won main level and before the win result shows its buttons: at most one interruption, the first
// that applies of a challenge unlock, an exclusive skin, a story offer or an interstitial. The chain ends in
// exactly one of DoneCallback, RequestChallengeCallback or RequestStoryCallback.
class GameplayWinFlowHandler : public engine::Component {
public:
    static constexpr float kDoneDelayAfterInterstitial = 0.4f;
    static constexpr float kDoneDelayAfterClaim = 0.45f;

    engine::Callback<> DoneCallback;
    engine::Callback<int> RequestChallengeCallback;
    engine::Callback<const StoryLevel&> RequestStoryCallback;

    // Subscribes to the game manager's unlock, skin offer and story offer popups.
    void Initialize();
    // Drops those subscriptions; the popups outlive the gameplay scene.
    void HandleDestroy();
    void HandleWinFlow(int levelNumber);

    void OnUnlockPopupAction();
    void OnUnlockPopupClose();
    void OnSkinOfferAction();
    void OnSkinOfferClose();
    void OnStoryOfferAction();
    void OnStoryOfferClose();

    int ChallengeLevelNumber() const { return _challengeLevelNumber; }
    const std::optional<StoryLevel>& OfferedStory() const { return _storyLevel; }

protected:
    void OnDestroy() override { HandleDestroy(); }

private:
    enum class Waiting { None, Unlock, Skin, Story, Interstitial };
    void CheckConnectionAndPlayChallenge();
    void PlayChallenge();
    void AcceptSkin();
    void AcceptStory();
    void Done();
    // A close button: the popup hides and the chain ends, when it is the popup this win opened.
    void CloseOffer(Waiting kind, FadePopup* popup);
    static void HapticLight();

    engine::Ref<GameManager> _gameManager;
    int _levelNumber = 0;
    int _challengeLevelNumber = -1;
    std::optional<StoryLevel> _storyLevel;
    Waiting _waiting = Waiting::None;
    engine::DisposeBag _subscriptions;
};

}  // namespace kinloom
