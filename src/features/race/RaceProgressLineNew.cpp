/*
 * Shows one racer's state and moves the racer's ball between ballStartHeight and ballEndHeight, on
 * y or, with alongX, on x. SetupPlayerUnready and AnimatePlayerReady are a pair: the first hides
 * the ball and level behind the waiting note, the second plays the way back. Build makes the
 * upright form, while a derived line can lay out its own parts and pass its ball to TakeBall.
 * Parts that are not set are skipped.
 */
#include "features/race/RaceProgressLineNew.h"

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// In layout units, not in progress: a ball this close to its target is left where it is.
constexpr float kAtTarget = 1;
constexpr float kBallMove = 0.4f;
constexpr float kBallDelay = 0.1f;
constexpr float kBallOvershoot = 2.2f;
constexpr float kProgressDelay = 0.2f;
engine::RectTransform* BallRect(const RaceProgressLineNew& line) {
    RacePlayerBall* ball = line.PlayerBall();
    return ball ? ball->GetSceneObject().GetRectTransform() : nullptr;
}
}  // namespace

RacePlayerBall* RaceProgressLineNew::PlayerBall() const { return playerBall.Get(); }

void RaceProgressLineNew::SetProgressEnabled(bool on) {
    if (auto* t = progressText.Get()) t->GetSceneObject().SetActive(on);
}
void RaceProgressLineNew::SetProgressText(const std::string& text) {
    if (auto* t = progressText.Get()) t->SetText(text);
}
void RaceProgressLineNew::SetWaitingTextEnabled(bool on) {
    if (auto* t = waitingText.Get()) t->GetSceneObject().SetActive(on);
}
void RaceProgressLineNew::SetWaitingText(const std::string& text) {
    if (auto* t = waitingText.Get()) t->SetText(text);
}

// An index that matches no medal, such as -1, leaves them all off.
void RaceProgressLineNew::SetMedalActive(int index) {
    for (size_t i = 0; i < medalImages.size(); ++i)
        if (auto* o = medalImages[i].Get()) o->SetActive(static_cast<int>(i) == index);
}

// Looks at each medal's own active flag, so a medal inside a hidden line still counts; -1 means
// none is on.
int RaceProgressLineNew::ActiveMedal() const {
    for (size_t i = 0; i < medalImages.size(); ++i)
        if (const auto* o = medalImages[i].Get(); o && o->IsActiveSelf()) return static_cast<int>(i);
    return -1;
}

float RaceProgressLineNew::BallHeight() const {
    engine::RectTransform* rect = BallRect(*this);
    if (!rect) return 0;
    return alongX ? rect->GetAnchoredPosition().x : rect->GetAnchoredPosition().y;
}

// Progress 0.5 with the default heights puts the ball at 30 + 402.5 * 0.5 = 231.25. Progress is
// not clamped, so values outside 0 to 1 land beyond the ends. The other coordinate is kept.
void RaceProgressLineNew::SetBallPlayerProgress(float progress) {
    engine::RectTransform* rect = BallRect(*this);
    if (!rect) return;
    const engine::Vec2 at = rect->GetAnchoredPosition();
    rect->SetAnchoredPosition(alongX ? engine::Vec2{HeightOf(progress), at.y} : engine::Vec2{at.x, HeightOf(progress)});
}

// Returns an empty tween when there is no ball or the way is too short. On a refresh each second
// this keeps a resting ball from starting a new tween every time.
tw::Tween RaceProgressLineNew::AnimateBallPlayerProgress(float progress) {
    engine::RectTransform* rect = BallRect(*this);
    const float target = HeightOf(progress);
    if (!rect || std::abs(BallHeight() - target) <= kAtTarget) return {};
    return alongX ? tw::AnchorPosX(*rect, target, kBallMove) : tw::AnchorPosY(*rect, target, kBallMove);
}

void RaceProgressLineNew::SetupPlayerUnready() {
    SetWaitingTextEnabled(true);
    if (engine::RectTransform* rect = BallRect(*this)) rect->SetLocalScale(0.f);
    // The level text is switched on but made transparent, since AnimatePlayerReady fades only its
    // alpha and would show nothing on an inactive object.
    SetProgressEnabled(true);
    SetGraphicAlpha(progressText.Get(), 0);
}

// The note fades over 0.3 s by default, the ball grows from 0.1 s to 0.4 s and the level appears
// from 0.2 s to 0.5 s, so the parts overlap. It expects the state SetupPlayerUnready leaves.
tw::Sequence RaceProgressLineNew::AnimatePlayerReady() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* t = waitingText.Get()) s.Append(FadeTweens::GraphicAlpha(*t, 0, readyAnimTime).SetEase(tw::Ease::Linear));
    if (engine::RectTransform* rect = BallRect(*this))
        s.Join(tw::Scale(*rect, 1, readyAnimTime).SetEase(tw::Ease::OutBack, kBallOvershoot).SetDelay(kBallDelay));
    if (auto* t = progressText.Get()) s.Join(FadeTweens::GraphicAlpha(*t, 1, readyAnimTime).SetDelay(kProgressDelay));
    s.AppendCallback(*this, [this] {
        SetWaitingTextEnabled(false);
        // The alpha is restored once the note is off, so that a later SetWaitingTextEnabled(true)
        // shows it again without a reset of its own.
        SetGraphicAlpha(waitingText.Get(), 1);
    });
    return s;
}

// The label is found by the name RacePlayerBall::Build gives it. If the balloon, the label or its
// text is missing, the ball is still taken and just that translation is left out.
void RaceProgressLineNew::TakeBall(RacePlayerBall& ball) {
    playerBall = &ball;
    if (auto* you = ball.youBalloon.Get())
        if (engine::SceneObject* label = you->FindChild("Label"))
            if (auto* t = label->GetComponent<engine::ui::Text>()) _localizables.push_back(&TextLocalizable::Attach(*t, "race.progress.you"));
}

void RaceProgressLineNew::Localize(LocalizerService& service) { LocalizableExtension::LocalizeAll(_localizables, service); }

RaceProgressLineNew& RaceProgressLineNew::Build(engine::SceneObject& parent, engine::Vec2 size) {
    auto& root = engine::SceneObject::CreateUI("Line", &parent);
    root.GetRectTransform()->SetSizeDelta(size);
    auto& line = root.AddComponent<RaceProgressLineNew>();
    engine::ui::ViewBuilder b(root);
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    // The track the ball climbs, from the bottom of the line to the finish flag.
    b.Panel("Track", engine::Sprite::Shape("shape/rounded?r=12"), engine::Color(0.9f, 0.86f, 0.8f, 1))
        .Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, line.ballStartHeight}).Size({24, line.ballEndHeight - line.ballStartHeight + 64});
    b.End();
    // The medals are stacked in one place and start switched off; SetMedalActive picks the one to
    // show.
    for (size_t i = 0; i < RaceMedals.size(); ++i) {
        b.Image("Medal" + std::to_string(i + 1), engine::Sprite::Emoji(RaceMedals[i])).Anchor({0.5f, 1}).Pos({0, -24}).Size({52, 52})
            .RaycastTarget(false);
        line.medalImages.push_back(&b.Last());
        b.Last().SetActive(false);
    }
    b.Text("Progress", "Level 1", 22).Anchor({0.5f, 1}).Pos({0, -24}).Size({size.x, 40}).Color(PopupLook::Ink).Align(center)
        .Bind(line.progressText);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.Text("Waiting", "Waiting...", 20).Anchor({0.5f, 0}).Pos({0, line.ballStartHeight + 100}).Size({size.x, 40}).Color(PopupLook::Ink).Align(center)
        .Bind(line.waitingText);
    // Get refers to the text just built, so this must stay ahead of the next part.
    line._localizables.push_back(&TextLocalizable::Attach(*b.Get<engine::ui::Text>(), "race.progress.waiting"));
    // The diameter matches the 64 added to the track's length. With the pivot at the ball's
    // bottom, a ball at progress 1 spans 432.5 to 496.5, and the track ends at 496.5 too.
    RacePlayerBall& ball = RacePlayerBall::Build(root, 64);
    engine::RectTransform* rect = ball.GetSceneObject().GetRectTransform();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, line.ballStartHeight});
    line.TakeBall(ball);
    return line;
}

}  // namespace kinloom
