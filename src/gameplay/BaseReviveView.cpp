/*
 * Shows the revive offer, counts down to the next video and reports taps through callbacks,
 * leaving payment and the revive itself to the listener. The owner sets the button state, refresh
 * time, coin balance and kind of cancel first, since AnimateShow reads the state and builds its
 * sequence from what is active at that moment. Update then watches the clock while a video is
 * being waited for and swaps the greyed button for the real one. Showing and hiding share
 * _showHide, so starting one ends the other. BuildInto creates the whole hierarchy with no action
 * button on.
 */
#include "gameplay/BaseReviveView.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/DateTimeExtension.h"
#include "gameplay/ReviveService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

void SetShown(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (auto* b = button.Get()) b->GetSceneObject().SetActive(on);
}

bool Shown(const engine::Ref<engine::ui::Button>& button) { return button && button->GetSceneObject().IsActiveSelf(); }

void ZeroScale(engine::SceneObject* o) {
    if (o) o->GetTransform().SetLocalScale({0, 0, 0});
}

engine::SceneObject* ObjectOf(const engine::Ref<engine::ui::Button>& button) { return button ? &button->GetSceneObject() : nullptr; }

// Compared with adRefresh, and their difference is read as seconds, so SetButtonTime must be given
// an epoch time in seconds as well.
int64_t NowEpoch() { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }

}  // namespace

// Changes the label only. SetButtons takes the price it compares from ReviveService, so a
// different number here doesn't change which buttons show.
void BaseReviveView::SetActionButtonCost(int coins) {
    if (auto* t = _coinsButtonCost.Get()) t->SetText("🪙 " + std::to_string(coins));
}

void BaseReviveView::SetAdsButtonText(const std::string& text) {
    if (auto* t = _adsButtonText.Get()) t->SetText(text);
}

void BaseReviveView::SetDescriptionText() {
    // The -1 marks a description without seconds, which tells the language listener in Start which
    // overload to call again.
    _descriptionDuration = -1;
    if (auto* t = _descriptionLabel.Get()) t->SetText(descriptionText.GetRunningTranslateValue());
}

void BaseReviveView::SetDescriptionText(int duration) {
    // Kept so that a language change can fill the new translation with the same seconds. Zero
    // still counts as a duration; a negative value would be read as none.
    _descriptionDuration = duration;
    if (auto* t = _descriptionLabel.Get()) t->SetText(engine::Format(descriptionText.GetRunningTranslateValue(), duration));
}

void BaseReviveView::SetIsCancelUseEnergy(bool useEnergy) {
    // Remembered as well as applied, because AnimateShow uses it to pick which cancel object
    // grows. Both start each show at zero scale, so the choice has to be made before AnimateShow.
    _isCancelUseEnergy = useEnergy;
    if (auto* o = cancelButtonObj.Get()) o->SetActive(!useEnergy);
    if (auto* o = cancelButtonEnergyButton.Get()) o->SetActive(useEnergy);
}

// Works from its arguments alone, with no view needed. No state turns on more than two of the
// three buttons, which the row built in BuildInto relies on for its width.
BaseReviveView::ShownButtons BaseReviveView::ButtonsFor(ButtonState state, int coinBalance, int reviveCost) {
    ShownButtons b;
    switch (state) {
        case ButtonState::Coins: b.coins = true; break;
        case ButtonState::Ads: b.ads = true; break;
        case ButtonState::CoinsAndAds: b.coins = b.ads = true; break;
        case ButtonState::CoinsAndTimeoutAds: b.coins = b.waiting = true; break;
        case ButtonState::CoinsIfCanAfford:
            b.coins = true;
            // The video is added only for a player who can't pay: at a cost of 100, a balance of
            // 80 shows both buttons, while a balance of exactly 100 shows coins alone.
            b.ads = coinBalance < reviveCost;
            break;
        case ButtonState::None: break;
    }
    return b;
}

// Applies a state without storing it. AnimateShow applies _buttonState again, so a lasting choice
// has to go through SetButtonState.
void BaseReviveView::SetButtons(ButtonState state) {
    const ShownButtons b = ButtonsFor(state, _coinBalance, ReviveService::GetReviveCost());
    SetShown(_coinsButton, b.coins);
    SetShown(_adsButton, b.ads);
    SetShown(adInactiveButton, b.waiting);
}

void BaseReviveView::Start() {
    auto raise = [this](const engine::Ref<engine::ui::Button>& button, engine::Callback<>& callback, const char* what) {
        // The callback is captured by reference, which holds because each one is a member of this
        // view, and the view is also the listener's owner.
        if (auto* b = button.Get()) b->onClick.Add(*this, [&callback, what] { callback.InvokeLogged(what); });
    };
    raise(_coinsButton, ActionCallback, "revive coins");
    raise(_adsButton, AdsCallback, "revive ads");
    raise(_cancelButton, CancelCallback, "revive cancel");
    raise(_cancelEnergyButton, CancelEnergyCallback, "revive cancel energy");
    // Applies the stored choice again, so a flag set before Start still decides which cancel
    // object is on.
    SetIsCancelUseEnergy(_isCancelUseEnergy);
    Localizable::FollowLanguage(*this, [this] {
        if (_descriptionDuration < 0) SetDescriptionText();
        else SetDescriptionText(_descriptionDuration);
    });
}

void BaseReviveView::Update() {
    // The countdown runs only in the waiting state with a refresh time set; 0 means there is none.
    if (_buttonState != ButtonState::CoinsAndTimeoutAds || adRefresh == 0) return;
    const int second = static_cast<int>(GetEngine().GetTime().TimeSeconds());
    // Limits the clock reading and the text change to once per whole second: at 12.3 and 12.9
    // seconds the truncated value is 12, so the second frame stops here.
    if (second == lastSecond) return;
    lastSecond = second;
    const int64_t now = NowEpoch();
    if (now >= adRefresh) {
        // Leaving the waiting state also ends the countdown, since the first test of Update fails
        // from the next frame on.
        _buttonState = ButtonState::CoinsAndAds;
        // AnimateShow scaled the video button to zero and skipped it as inactive, so turning it on
        // isn't enough: its scale has to be set as well or it would stay invisible.
        SetButtons(_buttonState);
        // The video button appears where the greyed one was, at full size.
        if (auto* o = ObjectOf(_adsButton)) o->GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    if (auto* t = adTime.Get()) t->SetText(DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan::FromSeconds(static_cast<double>(adRefresh - now))));
}

tw::Sequence BaseReviveView::AnimateShow() {
    _showHide.Stop();
    // Every button starts from nothing, including those not shown now, so a show that was cut
    // short leaves no button half grown.
    for (auto* o : {ObjectOf(_coinsButton), ObjectOf(_adsButton), ObjectOf(adInactiveButton), cancelButtonObj.Get(), cancelButtonEnergyButton.Get()})
        ZeroScale(o);
    // Has to come before the loop below, which tests the active flags while the sequence is being
    // built, not while it plays.
    SetButtons(_buttonState);
    // No real second equals -1, so the next Update writes the remaining time at once instead of
    // leaving an old text up.
    lastSecond = -1;
    auto sequence = tw::MakeSequence(*this);
    sequence.AppendCallback(*this, [this] { SetInput(true); });
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 1, _showDuration));
    sequence.AppendInterval(_actionButtonDelay);
    // Appended one after another, the video or its greyed button before coins. With the default
    // durations and one button, the cancel starts to grow at 0.4 + 0.4 + 0.45 + 0.8 = 2.05
    // seconds; a second button moves that to 2.5.
    for (auto* o : {ObjectOf(_adsButton), ObjectOf(adInactiveButton), ObjectOf(_coinsButton)})
        if (o && o->IsActiveSelf()) sequence.Append(tw::Scale(o->GetTransform(), 1, _actionButtonDuration).SetEase(tw::Ease::OutBack));
    sequence.AppendInterval(_cancelButtonDelay);
    if (auto* cancel = _isCancelUseEnergy ? cancelButtonEnergyButton.Get() : cancelButtonObj.Get())
        sequence.Append(tw::Scale(cancel->GetTransform(), 1, _cancelButtonDuration));
    return _showHide.Replace(sequence);
}

// The life count isn't used. The sequence isn't handed to _showHide either, so the caller holds
// the only handle to it.
tw::Sequence BaseReviveView::AnimateAction(int) {
    auto sequence = tw::MakeSequence(*this);
    sequence.AppendCallback(*this, [this] { SetInput(false); });
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    if (_reviveOneShotPlayer)
        sequence.AppendCallback(*this, [this] {
            // Looked up again because the player may be gone by the time the fade has ended.
            if (auto* p = _reviveOneShotPlayer.Get()) p->PlayOneShot();
        });
    return sequence;
}

tw::Sequence BaseReviveView::AnimateHide() {
    _showHide.Stop();
    auto sequence = tw::MakeSequence(*this);
    // Input goes off before the fade, so a fading button can't raise its callback.
    sequence.AppendCallback(*this, [this] { SetInput(false); });
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    return _showHide.Replace(sequence);
}

void BaseReviveView::ImmediateHide() { ImmediateHideGroup(); }

// These three read the active flag and not the scale, so a button counts as shown while it is
// still growing in.
bool BaseReviveView::IsCoinsButtonShown() const { return Shown(_coinsButton); }
bool BaseReviveView::IsAdsButtonShown() const { return Shown(_adsButton); }
bool BaseReviveView::IsAdInactiveButtonShown() const { return Shown(adInactiveButton); }
std::string BaseReviveView::AdTimeText() const { return adTime ? adTime->GetText() : std::string(); }

void BaseReviveView::BuildInto(BaseReviveView& view) {
    namespace ui = engine::ui;
    using engine::Color;
    const Color ink = Color::FromBytes(70, 52, 44), panel = Color::FromBytes(255, 248, 236);
    engine::SceneObject& root = view.GetSceneObject();
    ui::ViewBuilder b(root);
    OpenScreen(view, b);
    // The question over the clue list and the buttons over the tray, both hidden while the offer shows: the board
    // the player would play on stays in sight between them.
    b.Panel("Card", engine::Sprite::Shape(PopupLook::CardShape), panel).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -150}).Size({640, 230});
    b.Image("Icon", engine::Sprite::Emoji("💖")).Anchor({0, 0.5f}).Pos({82, 0}).Size({110, 110});
    b.Text("Title", "Keep playing?", 52).Anchor({0, 1}).Pivot({0, 1}).Pos({150, -24}).Size({466, 76}).Color(ink);
    b.Get<ui::Text>()->SetAutoSize(true, 28, 52);
    b.Text("Description", "", 30).Anchor({0, 1}).Pivot({0, 1}).Pos({150, -104}).Size({466, 104}).Color(ink).Bind(view._descriptionLabel);
    b.Get<ui::Text>()->SetAutoSize(true, 18, 30);
    b.End();
    b.Panel("ActionsCard", engine::Sprite::Shape(PopupLook::CardShape), panel).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 40}).Size({640, 280});
    // Two buttons of 250 and the gap of 20 take 520 of the 560, enough for the two that can show
    // together.
    b.Panel("Actions").Anchor({0.5f, 1}).Pos({0, -85}).Size({560, 110}).Horizontal(20, {}, ui::TextAnchor::MiddleCenter);
    b.Button("CoinsButton", "🪙 100").Width(250).Height(100).Bind(view._coinsButton);
    view._coinsButtonCost = ui::FindInView<ui::Text>(b.Last(), "Label");
    b.Button("AdsButton", "▶ Free").Width(250).Height(100).Bind(view._adsButton);
    view._adsButtonText = ui::FindInView<ui::Text>(b.Last(), "Label");
    b.Button("AdInactiveButton", "").Width(250).Height(100).Bind(view.adInactiveButton);
    view.adTime = ui::FindInView<ui::Text>(b.Last(), "Label");
    if (auto* image = b.Last().GetComponent<ui::Image>()) image->SetColor(Color::FromBytes(190, 184, 176));
    b.End();
    b.Panel("Cancels").Anchor({0.5f, 0}).Pos({0, 65}).Size({400, 90});
    // Both cancel buttons stretch over the same panel, so SetIsCancelUseEnergy must keep exactly
    // one of them active.
    b.Button("CancelButton", "No, thanks").Stretch().Bind(view._cancelButton);
    view.cancelButtonObj = &b.Last();
    b.Button("CancelEnergyButton", "Give up -1 ⚡").Stretch().Bind(view._cancelEnergyButton);
    view.cancelButtonEnergyButton = &b.Last();
    // The texts it words itself follow the language (the description in Start, with its seconds).
    const std::pair<const char*, const char*> labels[] = {{"Title", "revive.keep_playing"},
                                                          {"AdsButton/Label", "revive.free_ad"},
                                                          {"CancelButton/Label", "offers.no_thanks"},
                                                          {"CancelEnergyButton/Label", "revive.give_up_energy"}};
    for (const auto& [path, id] : labels)
        if (auto* label = ui::FindInView<ui::Text>(root, path)) TextLocalizable::Follow(*label, id);
    b.End();
    b.End();
    // Replaces the sample price above with the current one.
    view.SetActionButtonCost(ReviveService::GetReviveCost());
    view.SetDescriptionText();
    view.SetIsCancelUseEnergy(false);
    // No action button is on until AnimateShow applies the owner's state.
    view.SetButtons(ButtonState::None);
}

}  // namespace kinloom
