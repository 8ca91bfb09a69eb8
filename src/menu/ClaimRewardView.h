#pragma once
#include "foundation/ui/ViewParts.h"
#include "game/GameItem.h"

namespace engine {
class Animator;
class Particles;
}  // namespace engine

namespace kinloom {

class OneShotAudioPlayer;

// The claim screen over the main menu: a gift box (star milestones) or a chest (daily-challenge months)
// flies out of where it was shown, waits for a tap, opens and shows its reward rows.
class ClaimRewardView : public engine::Component {
public:
    enum class State { Unopened = 0, Opened = 1 };
    enum class RewardSourceType { Box = 0, Chest = 1 };
    static constexpr const char* AnimParamBoxOpen = "IsOpen";
    static constexpr const char* AnimNameBoxIdle = "Idle";

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _instructionText;
    engine::Ref<engine::RectTransform> _rewardBarRectTransform;
    engine::Ref<engine::RectTransform> _rewardGroupRectTranform;
    engine::Ref<engine::SceneObject> _hardCurrencyRewardGO;
    engine::Ref<engine::RectTransform> _hardCurrencyIconRectTransform;
    engine::Ref<engine::ui::Text> _hardCurrencyRewardText;
    engine::Ref<engine::SceneObject> _townCurrencyRewardGO;
    engine::Ref<engine::RectTransform> _townCurrencyIconRectTransform;
    engine::Ref<engine::ui::Text> _townCurrencyRewardText;
    engine::Ref<engine::SceneObject> _solveCurrencyRewardGO;
    engine::Ref<engine::ui::Text> _solveCurrencyRewardText;
    engine::Ref<engine::SceneObject> _eraserCurrencyRewardGO;
    engine::Ref<engine::ui::Text> _eraserCurrencyRewardText;
    std::vector<engine::Ref<engine::RectTransform>> _rebuildRewardRectTransforms;
    engine::Ref<engine::Particles> _explodeParticle;
    float _canvasFadeDuration = 0.3f;
    float _prepareDuration = 0.5f;
    float _textFadeInDuration = 1;
    float _textFadeOutDuration = 0.4f;
    float _rewardShowDuration = 0.4f;
    // The opening waits this long for the animator's open before the burst.
    float _openBurstDelay = 0.9f;

    // One form: its parent, the template the flying copy is made from, the animator, the final container,
    // its glow and its opening sound; the chest also takes the shown image's sprite.
    struct Form {
        engine::Ref<engine::SceneObject> parentGO;
        engine::Ref<engine::ui::Image> dummy;
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::RectTransform> rectTransform;
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::ui::Image> glow;
        engine::Ref<OneShotAudioPlayer> openOneShotPlayer;
    };
    Form _box, _chest;
    std::vector<engine::Ref<Localizable>> _localizables;

    // The whole screen, hidden, over `parent`.
    static ClaimRewardView& Build(engine::SceneObject& parent);

    engine::tween::Sequence AnimateShowBox(const GameItem& item, engine::ui::Image* refImage, std::function<void(const GameItem&)> onRequestOpen);
    engine::tween::Sequence AnimateShowChest(const GameItem& item, engine::ui::Image* refImage, std::function<void(const GameItem&)> onRequestOpen);
    engine::tween::Sequence AnimateOpen();
    engine::tween::Sequence AnimateHide();
    void Localize();

    engine::RectTransform* HardCurrencySpawnRefTransform() const { return _hardCurrencyIconRectTransform.Get(); }
    engine::RectTransform* TownCurrencySpawnRefTransform() const { return _townCurrencyIconRectTransform.Get(); }
    const GameItem& ItemReward() const { return _itemReward; }
    State CurrentState() const { return _currentState; }
    RewardSourceType SourceType() const { return _sourceType; }

protected:
    void Awake() override;

private:
    engine::tween::Sequence Show(RewardSourceType type, const GameItem& item, engine::ui::Image* refImage,
                                 std::function<void(const GameItem&)> onRequestOpen);
    void OnTapped();
    const Form& CurrentForm() const { return _sourceType == RewardSourceType::Box ? _box : _chest; }
    void SetInput(bool on);

    State _currentState = State::Unopened;
    RewardSourceType _sourceType = RewardSourceType::Box;
    GameItem _itemReward;
    std::function<void(const GameItem&)> _requestOpenCallback;
    engine::Ref<engine::ui::Image> _refImage;
    engine::tween::Sequence _tween;
};

}  // namespace kinloom
