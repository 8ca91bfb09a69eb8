/*
 * Builds the sideways form of a progress line: a track with a flag at its end, the medals and
 * level text to the right of it, and the ball. The moving, filling and ready animation come from
 * RaceProgressLineNew, which works on x here because the constructor sets alongX. The "height"
 * fields are therefore distances from the row's left edge.
 */
#include "features/race/RaceProgressLine.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

RaceProgressLine& RaceProgressLine::Build(engine::SceneObject& parent, engine::Vec2 size) {
    auto& root = engine::SceneObject::CreateUI("Line", &parent);
    root.GetRectTransform()->SetSizeDelta(size);
    auto& line = root.AddComponent<RaceProgressLine>();
    engine::ui::ViewBuilder b(root);
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    // With the default heights of 30 and 432.5 the track runs from x 6 to x 456.5, 24 units past
    // the ball's centre at both ends.
    const float trackEnd = line.ballEndHeight + 24;
    b.Panel("Track", engine::Sprite::Shape("shape/rounded?r=10"), engine::Color(0.9f, 0.86f, 0.8f, 1))
        .Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({line.ballStartHeight - 24, 0}).Size({trackEnd - line.ballStartHeight + 24, 20});
    b.End();
    b.Text("Flag", "\U0001F3C1", 30).Anchor({0, 0.5f}).Pos({trackEnd + 18, 0}).Size({40, 40}).Align(center);
    // The middle of the room left beyond the flag: for a row 600 wide, 496.5 + 103.5 / 2 = 548.25.
    // The medals and the level text share this spot.
    const float right = trackEnd + 40 + (size.x - trackEnd - 40) / 2;
    for (size_t i = 0; i < RaceMedals.size(); ++i) {
        b.Image("Medal" + std::to_string(i + 1), engine::Sprite::Emoji(RaceMedals[i])).Anchor({0, 0.5f}).Pos({right, 0}).Size({56, 56})
            .RaycastTarget(false);
        line.medalImages.push_back(&b.Last());
        b.Last().SetActive(false);
    }
    b.Text("Progress", "Level 1", 24).Anchor({0, 0.5f}).Pos({right, 0}).Size({size.x - trackEnd - 40, 40}).Color(PopupLook::Ink)
        .Align(center).Bind(line.progressText);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.Text("Waiting", "Waiting...", 22).Anchor({0, 0.5f}).Pos({(line.ballStartHeight + line.ballEndHeight) / 2, 0})
        .Size({line.ballEndHeight - line.ballStartHeight, 40}).Color(PopupLook::Ink).Align(center).Bind(line.waitingText);
    line._localizables.push_back(&TextLocalizable::Attach(*b.Get<engine::ui::Text>(), "race.progress.waiting"));
    // Small enough that the "you" tag over it stays clear of the ball in the row above.
    RacePlayerBall& ball = RacePlayerBall::Build(root, size.y * 0.6f);
    engine::RectTransform* rect = ball.GetSceneObject().GetRectTransform();
    // Anchored at the left edge, the ball's x is the very distance HeightOf returns.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({line.ballStartHeight, 0});
    line.TakeBall(ball);
    return line;
}

}  // namespace kinloom
