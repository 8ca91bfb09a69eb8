/*
 * Plays the win screen of the main levels and of the modes that show an emoji, again from a stored
 * copy of the result. AnimateShow resets the counters, fits the card to the mode, and then chains
 * the entrance with the ribbon, the confetti, the emoji if there is one, the counters together and
 * the reward fly-in. IsDefaultMode decides the background, the emoji and the card's height
 * together, so those three must stay in step. The shared base steps get their figures through
 * Current and HaveDoubleRewards, which read the stored copy.
 */
#include "gameplay/WinResultView.h"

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
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/PopupLook.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
bool Has(const std::vector<SimpleGameItem>& rewards, GameItemType type) {
    return std::any_of(rewards.begin(), rewards.end(), [type](const SimpleGameItem& i) { return i.Type == type; });
}
}  // namespace

bool WinResultView::HaveDoubleRewards() const {
    if (!_data) return false;
    // The daily challenge has its own switch; other modes pass true and leave the answer to
    // HaveDoubleFor.
    const bool modeSwitch = _data->Mode == GameplayMode::DailyChallenge ? EconomyDataService::CanDoubleDailyChallengeRewards() : true;
    return HaveDoubleFor(_data->Rewards, modeSwitch);
}

BaseWinResultView::Shown WinResultView::Current() const {
    // An empty Shown until the first show. Later ones point into _data, so the rewards they refer
    // to change when a new result is shown.
    if (!_data) return {};
    return {&_data->Rewards, _data->InitialHardCurrency, _data->InitialTownCurrency, _data->InitialEventCurrency,
            _data->HardCurrencySpawnCount, _data->EventCurrencyReward};
}

tw::Sequence WinResultView::AnimateShow(const WinResultData& data) {
    // Earlier runs are completed while _data still holds their result; only then is it replaced.
    _showHide.Complete();
    _flyIn.Complete();
    _data = data;
    const WinResultData& d = *_data;
    auto* hammers = _townCurrency.view.Get();
    auto* coins = _hardCurrency.view.Get();
    auto* events = _eventCurrency.view.Get();
    if (hammers) hammers->ImmediateHide();
    const bool canDoubleCoins = EconomyDataService::CanDoubleLevelCoins();
    if (auto* o = regularDouble.Get()) o->SetActive(canDoubleCoins);
    if (auto* o = doubleHammers.Get()) o->SetActive(!canDoubleCoins);
    // The active flags set here and below are read again when the counters are added to the
    // sequence, so they must be settled before that loop.
    if (hammers) hammers->GetSceneObject().SetActive(Has(d.Rewards, GameItemType::Hammer));
    if (coins) {
        coins->ImmediateHide();
        coins->GetSceneObject().SetActive(Has(d.Rewards, GameItemType::Coin));
    }
    if (events) {
        events->ImmediateHide();
        events->GetSceneObject().SetActive(d.EventCurrencyReward >= 1);
    }
    if (auto* bg = _backgroundImage.Get()) bg->SetEnabled(!d.IsDefaultMode);
    if (auto* e = _emoji.Get()) {
        e->SetLocalScale({0, 0, 0});
        e->GetSceneObject().SetActive(!d.IsDefaultMode);
    }
    FitCard(!d.IsDefaultMode);
    if (auto* bar = _rewardBar.Get()) bar->SetLocalScale({1, 0, 1});
    if (hammers) hammers->ImmediateValue(d.InitialTownCurrency);
    SetUpRewardSlots(d.Rewards);
    if (coins) coins->ImmediateValue(d.InitialHardCurrency);
    if (events) events->ImmediateValue(d.InitialEventCurrency);
    SetUpEventItem(d.EventCurrencyReward);
    // Needs _data in place, because HaveDoubleRewards answers false without it.
    PrepareButtons(HaveDoubleRewards());

    auto sequence = tw::MakeSequence(*this);
    StartEntrance(sequence);
    if (auto* ribbon = _topRibbon.Get()) {
        // Flattened to zero height right away, then unrolled alongside the entrance after its own
        // delay.
        ribbon->SetLocalScale({1, 0, 1});
        sequence.Join(tw::Scale(*ribbon, {1, 1, 1}, _showDuration).SetEase(tw::Ease::OutBack).SetDelay(_topRibbonDelay));
    }
    sequence.AppendCallback(*this, [this] {
        if (auto* c = _confetti.Get()) c->SetActive(true);
    });
    // The offer banner is not part of this screen: a couple win shows its emoji, a main win nothing there.
    if (!d.IsDefaultMode)
        if (auto* e = _emoji.Get()) sequence.Append(tw::Scale(*e, 1, _emojiDuration).SetEase(tw::Ease::OutBack));
    sequence.AppendInterval(0.3f);
    // The first visible counter is appended and the rest join it, so they all appear at once. With
    // hammers off and coins and events on, coins is appended and events joins it.
    bool first = true;
    for (auto* counter : {hammers, coins, events})
        if (counter && counter->GetSceneObject().IsActiveSelf()) {
            if (first) sequence.Append(counter->AnimateShow());
            else sequence.Join(counter->AnimateShow());
            first = false;
        }
    // With no counter to show, a step of no length takes their place ahead of the fly-in, and no
    // time is added.
    if (first) sequence.AppendInterval(0);
    AppendRewardFlyIn(sequence);
    return _showHide.Replace(sequence);
}

namespace {
// Heights of the card's parts, from its top: the ribbon's part on the card and a gap, the emoji's band, the
// reward bar, and the buttons' band at the bottom.
constexpr float kUnderRibbon = 75, kEmoji = 140, kEmojiBand = kEmoji + 20, kRewardBar = 190, kButtonsBand = 185;
}  // namespace

void WinResultView::FitCard(bool emojiShown) {
    // The width is kept and only the height is set: 75 + 190 + 185 = 450 for a main win, and 160
    // more, 610, when the emoji has its band.
    if (auto* card = _card.Get()) card->SetSizeDelta({card->GetSizeDelta().x, kUnderRibbon + (emojiShown ? kEmojiBand : 0) + kRewardBar + kButtonsBand});
}

WinResultView& WinResultView::Build(engine::SceneObject& canvas) {
    namespace ui = engine::ui;
    using engine::Color;
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("WinResultView", &canvas);
    auto& view = root.AddComponent<WinResultView>();
    ui::ViewBuilder b(root);
    OpenScreen(view, b);
    b.Image("Background", Color::FromBytes(255, 214, 224)).Stretch().Bind(view._backgroundImage);
    AddConfetti(view, b);
    b.Panel("Card", engine::Sprite::Shape(PopupLook::CardShape), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0.5f}).Size({620, 640});
    auto& card = b.Last();
    view._card = card.GetRectTransform();
    b.Panel("TopRibbon", engine::Sprite::Shape(PopupLook::BandShape), Color::FromBytes(229, 120, 76)).Anchor({0.5f, 1}).Pos({0, 10}).Size({520, 110});
    view._topRibbon = &b.Last().GetTransform();
    b.Text("Title", "Well done!", 56).Stretch().Color(Color::White());
    TextLocalizable::Follow(*b.Get<ui::Text>(), "victory.well_done");
    b.End();
    // Hung from the card's top edge: the centre lies 75 + 70 = 145 below it, so the emoji begins
    // right under the ribbon's part and leaves 20 of its band free beneath.
    b.Image("Emoji", engine::Sprite::Emoji("💞")).Anchor({0.5f, 1}).Pos({0, -kUnderRibbon - kEmoji / 2}).Size({kEmoji, kEmoji});
    view._emoji = &b.Last().GetTransform();
    b.End();
    auto& audio = root.AddComponent<engine::AudioSource>();
    audio.SetClip("fanfare");
    view._audioSource = &audio;
    BuildCommon(view, root, card, true);
    // The rewards stand on the buttons' band, whatever the card's height.
    if (auto* bar = engine::ui::FindInView<engine::RectTransform>(card, "RewardBar")) {
        // Anchored to the bottom edge, so FitCard can change the height without moving the bar off
        // the buttons. Its centre sits at 185 + 95 = 280 above that edge. This has to follow
        // BuildCommon, after which the bar can be looked up by name.
        bar->SetAnchors({0.5f, 0}, {0.5f, 0});
        bar->SetAnchoredPosition({0, kButtonsBand + kRewardBar / 2});
    }
    // Replaces the 640 height given above with the main win's 450 and, with the background
    // switched off, leaves the view in its default-mode state until AnimateShow chooses again.
    view.FitCard(false);
    view._backgroundImage->SetEnabled(false);
    return view;
}

}  // namespace kinloom
