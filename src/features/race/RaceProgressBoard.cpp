/*
 * Fills the lines and reward boxes of a race board from a RaceStandingsFill and builds the
 * sequence that leads from matchmaking into the race. Refresh and Matchmaking both go through
 * FillLines: Refresh lets the balls tween, while Matchmaking puts them in place and then gives the
 * lines after the player their unready look. Matchmaking sets its starting scales and alphas at
 * once, and the sequence it returns brings the close button, the two groups and the timer to the
 * scales that ShowRaceLayout sets directly.
 */
#include "features/race/RaceProgressBoard.h"

#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/race/RaceData.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "features/race/RaceRewardBoxNew.h"
#include "features/race/RaceStandingsFill.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/TimerView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr float kBeforeStart = 0.3f;
constexpr float kCopyMove = 0.2f;
constexpr float kCopyGrow = 0.4f;
constexpr float kCopyPeak = 1.15f;
constexpr float kCopySettle = 0.2f;
constexpr float kStartHold = 0.5f;
constexpr float kPrepareShrink = 0.4f;
constexpr float kRaceGrow = 0.5f;
constexpr float kRaceGrowDelay = 0.2f;
constexpr float kBeforeClose = 0.3f;
constexpr float kCloseGrow = 0.45f;
constexpr float kCloseOvershoot = 2.5f;

void SetScale(engine::SceneObject* o, float scale) {
    if (o) o->GetTransform().SetLocalScale(scale);
}
engine::SceneObject* ObjectOf(engine::Component* c) { return c ? &c->GetSceneObject() : nullptr; }
}  // namespace

void RaceProgressBoard::FillLines(const RaceStandingsFill& fill, const std::string& levelFormat, bool animateBalls, bool setWaiting) {
    for (size_t i = 0; i < progressLines.size(); ++i) {
        RaceProgressLineNew* line = progressLines[i].Get();
        if (!line) continue;
        line->GetSceneObject().SetActive(i < fill.lines.size());
        if (i >= fill.lines.size()) continue;
        const RaceStandingsFill::Line& at = fill.lines[i];
        if (RacePlayerBall* ball = line->PlayerBall()) {
            // The tint is optional; without one the ball keeps the colour it has.
            if (at.tint) ball->SetTint(*at.tint);
            ball->SetYouActive(at.isPlayer);
            ball->SetRankText(at.rank);
        }
        // A translation whose placeholder is broken is shown as it stands.
        line->SetProgressText(engine::Format(levelFormat.empty() ? lineLevelFormat : levelFormat, at.lastLevel));
        line->SetMedalActive(at.medal);
        // False leaves the waiting note as it is and does not turn it on; Matchmaking decides that
        // line by line after this call.
        if (setWaiting) line->SetWaitingTextEnabled(false);
        line->SetProgressEnabled(at.progressShown);
        if (animateBalls) line->AnimateBallPlayerProgress(at.progress);
        else line->SetBallPlayerProgress(at.progress);
    }
    // A box past the end of boxesTaken counts as not taken, so a mark from an earlier race is
    // cleared.
    for (size_t i = 0; i < rewardBoxes.size(); ++i)
        if (RaceRewardBoxNew* box = rewardBoxes[i].Get()) box->SetTakenActive(i < fill.boxesTaken.size() && fill.boxesTaken[i]);
}

bool RaceProgressBoard::Refresh(const RaceData& race, const RaceConfigRepo* config, const std::string& levelFormat) {
    // The comparison rests on the order of the RaceStatus values: Finished and whatever follows it
    // end the refresh. It comes first so that a finished race leaves the board untouched.
    if (race.GetRaceStatus() >= RaceStatus::Finished) return false;
    if (TimerView* timer = timerView.Get()) timer->SetTimerText(race.SecondsRemaining());
    FillLines(RaceStandingsFill::Live(race, config, progressLines.size(), rewardBoxes.size(), race.SecondsElapsed(), false),
              levelFormat, true, false);
    return true;
}

// The groups are hidden by a scale of 0 and not switched off, because Matchmaking tweens the same
// scales. A board that went through matchmaking earlier is brought back to the race view here.
void RaceProgressBoard::ShowRaceLayout() {
    SetScale(ObjectOf(closeButton.Get()), 1);
    SetScale(prepareGroup.Get(), 0);
    if (auto* o = confetti.Get()) o->SetActive(false);
    SetScale(descriptionGroup.Get(), 1);
    SetScale(ObjectOf(timerView.Get()), 1);
}

// The starting state is set during the call, before the returned sequence plays. `fill`, `race`
// and `random` are used only while the sequence is built; the callbacks hold references to the
// board's objects and `started`.
tw::Sequence RaceProgressBoard::Matchmaking(engine::Component& owner, const RaceData& race, const RaceStandingsFill& fill,
                                            const std::string& levelFormat, tw::Sequence frameShow, engine::Random& random,
                                            std::function<void()> started) {
    SetScale(ObjectOf(closeButton.Get()), 0);
    SetScale(prepareGroup.Get(), 1);
    if (auto* o = confetti.Get()) o->SetActive(false);
    SetGraphicAlpha(prepareDescText.Get(), 1);

    // A copy of the start text takes the waiting text's place and grows into the start text.
    engine::ui::Text* start = prepareStartText.Get();
    engine::ui::Text* desc = prepareDescText.Get();
    engine::Ref<engine::ui::Text> copy;
    // Without both texts there is no copy, and the sequence then leaves out the growing text, the
    // icon's fade and the confetti.
    if (start && desc) {
        engine::SceneObject& made = engine::SceneObject::CreateUI("StartCopy", start->GetSceneObject().GetParent());
        engine::RectTransform* rect = made.GetRectTransform();
        const engine::RectTransform* from = start->GetSceneObject().GetRectTransform();
        rect->SetAnchors(from->GetAnchorMin(), from->GetAnchorMax());
        rect->SetPivot(from->GetPivot());
        rect->SetSizeDelta(from->GetSizeDelta());
        // The copy has the start text's parent, anchors and pivot but the waiting text's position,
        // so the two texts need equal anchors for it to begin in the right place. In
        // RaceProgressPopup both are anchored at the centre, and the copy slides from x 30 to x 0
        // while its font grows from 34 to 46.
        rect->SetAnchoredPosition(desc->GetSceneObject().GetRectTransform()->GetAnchoredPosition());
        auto& text = made.AddComponent<engine::ui::Text>();
        text.SetStyle(start->GetStyle());
        text.SetText(start->GetText());
        text.SetFontSize(desc->GetFontSize());
        text.SetColor(start->GetColor());
        // Invisible until the callback after the last racer is ready swaps it with the waiting
        // text.
        SetGraphicAlpha(&text, 0);
        made.SetActive(true);
        copy = &text;
    }
    SetGraphicAlpha(prepareIcon.Get(), 1);
    SetScale(descriptionGroup.Get(), 0);
    SetScale(ObjectOf(timerView.Get()), 0);

    size_t player = 0;
    while (player < race._joinOrderedIds.size() && race._joinOrderedIds[player] != race._playerId) ++player;
    // This has to come before the loop below, which overrides the progress text's visibility that
    // the fill has set.
    FillLines(fill, levelFormat, false, false);
    for (size_t i = 0; i < progressLines.size() && i < fill.lines.size(); ++i) {
        RaceProgressLineNew* line = progressLines[i].Get();
        if (!line) continue;
        if (i > player) {
            line->SetupPlayerUnready();
        } else {
            line->SetWaitingTextEnabled(false);
            line->SetProgressEnabled(true);
        }
    }

    tw::Sequence s = std::move(frameShow);
    // The bounds match those of the setup loop, so a line made unready there gets its ready
    // animation here. Each has its own random pause, drawn now and not during play.
    for (size_t i = player + 1; i < progressLines.size() && i < fill.lines.size(); ++i) {
        RaceProgressLineNew* line = progressLines[i].Get();
        if (!line) continue;
        s.AppendInterval(random.Range(readyPauseMin, readyPauseMax));
        s.Append(line->AnimatePlayerReady());
    }
    s.AppendInterval(kBeforeStart);
    s.AppendCallback(owner, [copy, waiting = prepareDescText] {
        SetGraphicAlpha(copy.Get(), 1);
        SetGraphicAlpha(waiting.Get(), 0);
    });
    if (engine::ui::Text* c = copy.Get()) {
        engine::RectTransform& rect = *c->GetSceneObject().GetRectTransform();
        // The move, the icon's fade and the growth start together; the growth lasts longest, 0.4 s
        // against 0.2 s, and the confetti follows it.
        s.Append(tw::AnchorPos(rect, start->GetSceneObject().GetRectTransform()->GetAnchoredPosition(), kCopyMove).SetEase(tw::Ease::Linear));
        if (auto* icon = prepareIcon.Get()) s.Join(FadeTweens::GraphicAlpha(*icon, 0, kCopyMove).SetEase(tw::Ease::OutQuad));
        s.Join(tw::Value<float>(*c, c->GetFontSize(), start->GetFontSize(), kCopyGrow, [copy](float size) {
            if (auto* t = copy.Get()) t->SetFontSize(size);
        }));
        s.Join(tw::Scale(rect, kCopyPeak, kCopyGrow).SetEase(tw::Ease::OutSine));
        s.AppendCallback(owner, [confetti = confetti] {
            if (auto* o = confetti.Get()) o->SetActive(true);
        });
        s.Append(tw::Scale(rect, 1, kCopySettle).SetEase(tw::Ease::InSine));
    }
    s.AppendInterval(kStartHold);
    // The interval stands in for a missing group, so the header's joined tweens keep a step of the
    // same length to run beside.
    if (auto* o = prepareGroup.Get()) s.Append(tw::Scale(o->GetTransform(), 0, kPrepareShrink).SetEase(tw::Ease::Linear));
    else s.AppendInterval(kPrepareShrink);
    if (auto* o = descriptionGroup.Get())
        s.Join(tw::Scale(o->GetTransform(), 1, kRaceGrow).SetEase(tw::Ease::OutBack).SetDelay(kRaceGrowDelay));
    if (auto* timer = timerView.Get())
        s.Join(tw::Scale(timer->GetSceneObject().GetTransform(), 1, kRaceGrow).SetEase(tw::Ease::OutBack).SetDelay(kRaceGrowDelay));
    // The copy is made anew by each matchmaking, so it is destroyed here, once the group has
    // shrunk. `started` may be empty.
    s.AppendCallback(owner, [copy, started = std::move(started)] {
        if (auto* c = copy.Get()) engine::Destroy(c->GetSceneObject());
        if (started) started();
    });
    s.AppendInterval(kBeforeClose);
    if (auto* close = closeButton.Get())
        s.Append(tw::Scale(close->GetSceneObject().GetTransform(), 1, kCloseGrow).SetEase(tw::Ease::OutBack, kCloseOvershoot));
    return s;
}

}  // namespace kinloom
