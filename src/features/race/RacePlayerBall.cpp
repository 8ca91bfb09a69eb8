/*
 * Builds a racer's ball from a circle, a rank text and a balloon, and lets its owner change the
 * tint, the rank and the balloon afterwards. A setter whose reference yields null does nothing.
 */
#include "features/race/RacePlayerBall.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void RacePlayerBall::SetTint(engine::Color color) {
    if (auto* image = ballImage.Get()) image->SetColor(color);
}

void RacePlayerBall::SetRankText(const std::string& text) {
    if (auto* t = rankText.Get()) t->SetText(text);
}

void RacePlayerBall::SetYouActive(bool on) {
    if (auto* o = youBalloon.Get()) o->SetActive(on);
}

RacePlayerBall& RacePlayerBall::Build(engine::SceneObject& parent, float diameter) {
    auto& root = engine::SceneObject::CreateUI("Ball", &parent);
    root.GetRectTransform()->SetSizeDelta({diameter, diameter});
    auto& ball = root.AddComponent<RacePlayerBall>();
    engine::ui::ViewBuilder b(root);
    b.Image("Body", engine::Sprite::Shape("shape/circle"), engine::Color::White()).Stretch().RaycastTarget(false);
    ball.ballImage = b.Get<engine::ui::Image>();
    // The font size follows the ball: at a diameter of 64 it starts at 21.76 and may shrink to
    // 10.24.
    b.Text("Rank", "", diameter * 0.34f).Stretch({diameter * 0.08f, diameter * 0.08f, 0, 0}).Color(engine::Color::White())
        .Align(engine::ui::TextAnchor::MiddleCenter);
    // Ordinals spelt out (Arabic, Hebrew, Hindi) shrink to stay inside the ball.
    b.Get<engine::ui::Text>()->SetBold(true).SetAutoSize(true, diameter * 0.16f, diameter * 0.34f);
    ball.rankText = b.Get<engine::ui::Text>();
    b.Panel("You", engine::Sprite::Shape("shape/rounded?r=14"), PopupLook::Mark).Anchor({0.5f, 1}).Pivot({0.5f, 0})
        .Pos({0, 6}).Size({diameter * 1.3f, diameter * 0.55f});
    ball.youBalloon = &b.Last();
    // RaceProgressLineNew::TakeBall finds this text by the name "Label" to attach its translation,
    // so the two names must stay equal.
    b.Text("Label", "You", diameter * 0.3f).Stretch().Color(PopupLook::Ink).Align(engine::ui::TextAnchor::MiddleCenter);
    b.End();
    // Hidden until FillLines marks the line as the player's.
    ball.youBalloon->SetActive(false);
    return ball;
}

}  // namespace kinloom
