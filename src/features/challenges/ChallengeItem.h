#pragma once
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// One entry of the challenge list: a challenge in one of its five states; it reports taps and decides nothing.
class ChallengeItem : public engine::Component {
public:
    // One state's look: its group and what it shows.
    struct Group {
        engine::Ref<engine::SceneObject> go;
        engine::Ref<engine::ui::Text> text;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::SceneObject> adsGO;
    };

    int _levelNumber = 0;
    engine::Ref<engine::ui::Text> _numberText;
    engine::Ref<engine::RectTransform> _centerRefTransform;
    Group _locked, _unlockable, _unlocked, _win, _fail;
    // The win group's stars, in order, and its best-time label is `_win.text`.
    std::vector<engine::Ref<engine::ui::Image>> _winStarImages;
    L10NData _lockedL10NText{"challenge.locked", "Reach\nLv. {0}", "UI"};
    float _scaleUpfromScale = 0.7f;
    float _scaleUpDuration = 0.3f;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<ChallengeItem&> UnlockableClickedCallback;
    engine::Callback<ChallengeItem&> UnlockedClickedCallback;
    engine::Callback<ChallengeItem&> WinClickedCallback;
    engine::Callback<ChallengeItem&> FailClickedCallback;

    int LevelNumber() const { return _levelNumber; }
    void SetLevelNumber(int number) { _levelNumber = number; }
    engine::RectTransform* CenterRefTransform() const { return _centerRefTransform.Get(); }

    void SetNumberText(const std::string& text);
    void SetViewAsLocked(int unlockLevelNumber);
    void SetViewAsUnlockable(int unlockCost);
    void SetViewAsUnlocked(int rewardAmount, bool isFree);
    // The first `starCount` stars on; the best time as m:ss ("-" for a negative record).
    void SetViewAsWin(int starCount, int record, bool isFree);
    void SetViewAsFail(int rewardAmount, bool isFree);
    engine::tween::Tween AnimateScaleUp();
    void Localize();

    // 65 gives "1:05".
    static std::string FormatTime(int seconds);

protected:
    void Awake() override;

private:
    // Only `shown` of the five groups active.
    void ShowOnly(const Group& shown);
    static void ShowAmount(const Group& group, int amount, bool isFree);
    int _lockedLevelNumber = 0;
};

}  // namespace kinloom
