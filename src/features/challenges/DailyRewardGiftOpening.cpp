/*
 * Puts the opening of a gift box together as one sequence: slide and label fade, shake, burst,
 * then the swap of box and rewards. Append starts a new step and Join runs beside the last one, so
 * the order of the calls is the timeline. By the constants, with delays counted, the slide ends at
 * 0.8 seconds, the shake at 1.5, the burst comes at 1.65 and the swap ends at 2.25.
 */
#include "features/challenges/DailyRewardGiftOpening.h"

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Ref.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr float kMoveDelay = 0.3f;
constexpr float kMoveTime = 0.5f;
constexpr float kShakeTime = 0.7f;
constexpr float kShakeStrength = 15;
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 90;
constexpr float kBurstPause = 0.15f;
constexpr float kShowDelay = 0.2f;
constexpr float kShowTime = 0.4f;
constexpr float kShowOvershoot = 3;
}  // namespace

tw::Sequence AnimateGiftOpening(engine::Component& owner, const DailyRewardGift& gift, engine::Random& random) {
    tw::Sequence s = tw::MakeSequence(owner);
    // A missing part gives an empty sequence, before anything in the scene has been touched.
    if (!gift.giftParent || !gift.gift || !gift.rewardParent) return s;
    gift.rewardParent->SetActive(true);
    // Active but at scale 0, the rewards stay unseen until the last step grows them.
    gift.rewardParent->GetTransform().SetLocalScale(0.f);
    s.Append(tw::LocalMoveX(*gift.giftParent, 0, kMoveTime).SetDelay(kMoveDelay));
    for (engine::ui::Text* label : gift.labels) {
        if (!label) continue;
        // The label is held through a Ref that both lambdas test on use, not through the raw
        // pointer.
        engine::Ref<engine::ui::Text> text(label);
        s.Join(tw::Alpha(owner, [text] { return text ? text->GetColor() : engine::Color(); },
                         [text](engine::Color c) { if (text) text->SetColor(c); }, 0, kMoveTime).SetDelay(kMoveDelay));
    }
    // No strength on z, so the box shakes only in the plane of the screen.
    s.Append(tw::ShakePosition(*gift.gift, kShakeTime, {kShakeStrength, kShakeStrength, 0}, kShakeVibrato, kShakeRandomness, true,
                               [&random](float min, float max) { return random.Range(min, max); }));
    s.AppendInterval(kBurstPause);
    if (gift.burst) s.AppendCallback(owner, gift.burst);
    s.Append(tw::Scale(*gift.giftParent, 0, kShowTime).SetDelay(kShowDelay));
    // Joined with the same delay and time as the box's shrinking, so the two cross; OutBack
    // carries the scale past 1 before it settles.
    s.Join(tw::Scale(gift.rewardParent->GetTransform(), 1, kShowTime).SetEase(tw::Ease::OutBack, kShowOvershoot).SetDelay(kShowDelay));
    return s;
}

}  // namespace kinloom
