/*
 * Plays the win screen of challenges and stories from a stored copy of the result. AnimateShow
 * first puts every star, counter and button in its starting state, then builds one sequence: the
 * entrance, the earned stars one by one, the confetti, the counters and the reward fly-in. The
 * base class supplies the shared steps and reads the result back through Current and
 * HaveDoubleRewards, so the copy has to be stored before they run. Build records the stars' home
 * positions, which the entrance needs as its targets.
 */
#include "gameplay/WinChallengeResultView.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr float kPixelsPerUnit = 100;
bool IsStory(GameplayMode mode) { return mode == GameplayMode::StoryClassic || mode == GameplayMode::StoryGraph; }
}

bool WinChallengeResultView::HaveDoubleRewards() const {
    if (!_data) return false;
    // Only the story modes have a switch of their own; for a challenge the answer rests with
    // HaveDoubleFor alone.
    return HaveDoubleFor(_data->Rewards, IsStory(_data->Mode) ? EconomyDataService::CanDoubleStoryRewards() : true);
}

tw::Sequence WinChallengeResultView::AnimateShowButton() {
    // The data is tested first because HasReward reads it. The button is only ever hidden here;
    // making it visible is left to other steps.
    if (!(_data && _data->HasReward() && HaveDoubleRewards()))
        if (auto* b = _doubleButton.Get()) b->GetSceneObject().SetActive(false);
    return BaseWinResultView::AnimateShowButton();
}

BaseWinResultView::Shown WinChallengeResultView::Current() const {
    // Before the first show there is no result, so an empty Shown is returned. Afterwards it
    // points at the rewards inside _data, so it must not outlive the view, and its contents change
    // with the next show.
    if (!_data) return {};
    return {&_data->Rewards, _data->InitialHardCurrency, 0, _data->InitialEventCurrency, _data->HardCurrencySpawnCount,
            _data->EventCurrencyReward};
}

int WinChallengeResultView::LitStars() const {
    int n = 0;
    for (const auto& p : _starParticles) n += p && p->IsActiveSelf();
    return n;
}

tw::Sequence WinChallengeResultView::StarEntrance(int i) {
    auto sequence = tw::MakeSequence(*this);
    auto* star = _stars[i] ? _stars[i]->GetSceneObject().GetRectTransform() : nullptr;
    // Without a star the sequence stays empty: no sound plays and no sparkle lights, so LitStars
    // does not count it either.
    if (!star) return sequence;
    sequence.Append(tw::AnchorPos(*star, _starHome[i], _starMoveDuration).SetEase(tw::Ease::InSine));
    sequence.Join(tw::Scale(*star, 1, _starMoveDuration).SetEase(tw::Ease::OutBack));
    // A full turn added to the current angle, so the star lands in the orientation it started
    // from.
    sequence.Join(tw::LocalRotate(*star, star->GetLocalEulerAngles().z + 360, _starMoveDuration));
    sequence.AppendCallback(*this, [this, i] {
        if (auto* player = _starSoundPlayer.Get()) player->PlayOneShot(_starClips[i]);
    });
    if (auto* back = _starBacks[i] ? _starBacks[i]->GetSceneObject().GetRectTransform() : nullptr) {
        // Read while the sequence is being built and used as the resting place the shake returns
        // to. AnimateShow completes an earlier run first, so that this is not a position halfway
        // through a shake. The default distance of 0.15 units lifts the back by 15 pixels.
        const engine::Vec2 at = back->GetAnchoredPosition();
        const float shake = _starShakeDistance * kPixelsPerUnit;
        sequence.Append(tw::AnchorPos(*back, at + engine::Vec2{0, shake}, _starShakeUpDuration));
        sequence.Append(tw::AnchorPos(*back, at, _starShakeDownDuration));
    }
    sequence.AppendCallback(*this, [this, i] {
        if (auto* p = _starParticles[i].Get()) p->SetActive(true);
    });
    return sequence;
}

tw::Sequence WinChallengeResultView::AnimateShow(const WinChallengeResultData& data) {
    // Earlier runs are completed before _data is replaced, so they finish against the result they
    // were started for.
    _showHide.Complete();
    _flyIn.Complete();
    _data = data;
    const WinChallengeResultData& d = *_data;
    const bool canDoubleCoins = EconomyDataService::CanDoubleLevelCoins();
    // Exactly one of the two offers is on, depending on whether level coins can be doubled.
    if (auto* o = regularDouble.Get()) o->SetActive(canDoubleCoins);
    if (auto* o = doubleHammers.Get()) o->SetActive(!canDoubleCoins);
    if (auto* bg = _starBackgroundImage.Get()) bg->SetColor(bg->GetColor().WithAlpha(0));
    if (auto* g = _starsCanvasGroup.Get()) g->SetAlpha(0);
    for (int i = 0; i < 3; ++i) {
        if (auto* p = _starParticles[i].Get()) p->SetActive(false);
        auto* star = _stars[i] ? _stars[i]->GetSceneObject().GetRectTransform() : nullptr;
        if (!star) continue;
        // Starts 5 * 100 = 500 pixels below its home by default, at zero scale. Stars beyond the
        // earned count stay there unseen, since only earned ones get an entrance.
        star->SetAnchoredPosition(_starHome[i] - engine::Vec2{0, _starMoveDistance * kPixelsPerUnit});
        star->SetLocalScale({0, 0, 0});
    }
    auto* coins = _hardCurrency.view.Get();
    auto* events = _eventCurrency.view.Get();
    if (coins) coins->ImmediateHide();
    SetUpRewardSlots(d.Rewards);
    // Dropped once the slots are set up: this screen has no hammer counter, and Current gives 0
    // for the town balance.
    _hammerItem = nullptr;
    if (events) {
        events->ImmediateHide();
        events->GetSceneObject().SetActive(d.EventCurrencyReward >= 1);
    }
    if (auto* bar = _rewardBar.Get()) bar->SetLocalScale({1, 0, 1});
    if (coins) {
        coins->ImmediateValue(d.InitialHardCurrency);
        coins->GetSceneObject().SetActive(std::any_of(d.Rewards.begin(), d.Rewards.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Coin; }));
    }
    if (events) events->ImmediateValue(d.InitialEventCurrency);
    if (auto* title = _titleText.Get()) title->SetText(IsStory(d.Mode) ? "Story complete!" : "Challenge complete!");
    SetUpEventItem(d.EventCurrencyReward);
    PrepareButtons(HaveDoubleRewards());

    auto sequence = tw::MakeSequence(*this);
    StartEntrance(sequence);
    if (auto* bg = _starBackgroundImage.Get()) sequence.Join(FadeTweens::GraphicAlpha(*bg, 1, _showDuration));
    if (auto* g = _starsCanvasGroup.Get()) sequence.Join(FadeTweens::GroupAlpha(*g, 1, _showDuration));
    // Clamped to the three stars the arrays hold: a count of 5 plays three entrances, a negative
    // one none. Append makes each star wait for the one before it.
    for (int i = 0; i < std::clamp(d.StarCount, 0, 3); ++i) sequence.Append(StarEntrance(i));
    sequence.AppendCallback(*this, [this] {
        if (auto* c = _confetti.Get()) c->SetActive(true);
    });
    sequence.AppendInterval(0.3f);
    if (d.HasReward()) {
        // The coin counter, or an empty step in its place, gives the event counter a step after
        // the pause to join. Without it the event counter would join the 0.3 s pause and appear
        // early.
        if (coins && coins->GetSceneObject().IsActiveSelf()) sequence.Append(coins->AnimateShow());
        else sequence.AppendInterval(0);
        if (events && events->GetSceneObject().IsActiveSelf()) sequence.Join(events->AnimateShow());
    }
    AppendRewardFlyIn(sequence);
    return _showHide.Replace(sequence);
}

WinChallengeResultView& WinChallengeResultView::Build(engine::SceneObject& canvas) {
    namespace ui = engine::ui;
    using engine::Color;
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("WinChallengeResultView", &canvas);
    auto& view = root.AddComponent<WinChallengeResultView>();
    ui::ViewBuilder b(root);
    OpenScreen(view, b);
    AddConfetti(view, b);
    b.Panel("Card", engine::Sprite::Shape(PopupLook::CardShape), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0.5f}).Size({620, 700});
    auto& card = b.Last();
    b.Text("Title", "Challenge complete!", 50).Anchor({0.5f, 1}).Pos({0, -60}).Size({580, 70}).Color(Color::FromBytes(70, 52, 44));
    b.Bind(view._titleText);
    b.Image("StarBackground", engine::Sprite::Shape(PopupLook::BandShape), Color::FromBytes(250, 226, 170)).Anchor({0.5f, 1}).Pos({0, -190}).Size({460, 150})
        .With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Bind(view._starBackgroundImage);
    b.Panel("Stars").Anchor({0.5f, 1}).Pos({0, -190}).Size({460, 150}).Group(0, false, false);
    view._starsCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -140, 0 and 140, with the middle star 14 pixels higher.
        const engine::Vec2 at{-140.f + 140.f * static_cast<float>(i), i == 1 ? 14.f : 0.f};
        b.Image("StarBack" + std::to_string(i), engine::Sprite::Shape("shape/circle"), Color::FromBytes(236, 200, 120)).Anchor({0.5f, 0.5f}).Pos(at).Size({118, 118});
        view._starBacks[i] = &b.Last().GetTransform();
        b.Image("Star" + std::to_string(i), engine::Sprite::Emoji("⭐")).Anchor({0.5f, 0.5f}).Pos(at).Size({104, 104});
        view._stars[i] = &b.Last().GetTransform();
        // Kept apart from the star's own transform, which AnimateShow moves away from home.
        view._starHome[i] = at;
        b.Image("Sparkle" + std::to_string(i), engine::Sprite::Emoji("✨")).Anchor({0.5f, 0.5f}).Pos(at + engine::Vec2{44, 44}).Size({48, 48}).Active(false);
        view._starParticles[i] = &b.Last();
    }
    b.End();
    b.End();
    auto& audio = root.AddComponent<engine::AudioSource>();
    audio.SetClip("fanfare");
    view._audioSource = &audio;
    // One source serves both roles: its set clip stays the fanfare, while StarEntrance passes each
    // star's clip to PlayOneShot.
    view._starSoundPlayer = &audio;
    BuildCommon(view, root, card, false);
    return view;
}

}  // namespace kinloom
