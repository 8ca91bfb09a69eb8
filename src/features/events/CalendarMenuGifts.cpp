// The event town screen's gifts: the gift check after builds and showings, the gift panel's open and use,
// the town's completion, its reward box and the way back.
#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/events/CalendarBar.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarEventProgressData.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/events/EventPersonalData.h"
#include "features/events/GameCalendarManager.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/Town.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownFireworkSpawner.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;

// The index of the special gift, the third.
constexpr int kFinalGiftIndex = 2;

// The manager is looked up on each call instead of being kept, and null is a normal answer when no
// game manager runs. Callers of this and the two lookups below check for it.
GameCalendarManager* Calendar() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CalendarManager() : nullptr;
}
AnalyticManager* Analytics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->AnalyticManager() : nullptr;
}
BaseHapticManager* Haptics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->HapticManager() : nullptr;
}

// An index of -1 means there is nothing to claim. An index of 0 or more with an empty list is
// still a claimable gift. The items are returned as a copy, so a caller can go on using them after
// the gift has been marked as claimed.
std::pair<int, std::vector<SimpleGameItem>> ClaimableGift() {
    GameCalendarManager* calendar = Calendar();
    if (!calendar) return {-1, {}};
    auto [index, items] = calendar->GetClaimableGift();
    if (index < 0) return {-1, {}};
    return {index, items ? *items : std::vector<SimpleGameItem>{}};
}

std::string StateId() {
    GameCalendarManager* calendar = Calendar();
    EventStateData* state = calendar ? calendar->TryGetEventState() : nullptr;
    return state && !state->ID.empty() ? state->ID : std::string("no-id");
}

// Pays a gift, marks it claimed and reports it.
void PayGift(const std::string& eventKey, int index, const std::vector<SimpleGameItem>& items, bool isFinal) {
    // The list is converted once, so the shop pays and the analytics report the very same item.
    const GameItem item = GameItemExtension::ToGameItem(items);
    GameManager* gm = GameManager::Current();
    if (GameShopManager* shop = gm ? gm->ShopManager() : nullptr) shop->ProcessReward(item, true);
    // The mark goes with the payout because OnGiftOpen asks IsGiftClaimed before it pays an index.
    if (GameCalendarManager* calendar = Calendar()) calendar->MarkGiftAsClaimed(index);
    if (AnalyticManager* analytics = Analytics()) analytics->ClaimCalendarMilestone(eventKey, StateId(), index, item, isFinal);
}

}  // namespace

void CalendarMenuManager::StartFireworks(Town& town, bool withSound) {
    engine::Transform* spot = town.FireworkSpawner.Get();
    if (auto* fireworks = spot ? spot->GetSceneObject().GetComponent<TownFireworkSpawner>() : nullptr) fireworks->StartSchedule(withSound);
}

// Returns a sequence in every case, an empty one when there is no town or nothing to show, so a
// caller can append the result without a check. A claimable town takes precedence over a plain
// gift.
tw::Sequence CalendarMenuManager::CheckToAnimateClaimGift() {
    tw::Sequence s = tw::MakeSequence(*this);
    Town* town = _town.Get();
    if (!town) return s;
    const auto [index, items] = ClaimableGift();
    const bool complete = town->CheckCompletion();
    if (complete != town->IsComplete()) town->SetIsComplete(complete);
    CalendarBarMilestone* milestone = _bar && index >= 0 ? _bar->GetBarMilestone(index) : nullptr;
    // The callback runs later, when the bar may have changed, so it looks the milestone up again
    // instead of keeping the pointer found above. The index is copied into the lambda because it
    // comes from a structured binding.
    auto hideGiftImage = [this, index = index] {
        CalendarBarMilestone* m = _bar && index >= 0 ? _bar->GetBarMilestone(index) : nullptr;
        if (m) m->SetGiftImageEnabled(false);
    };
    // A finished town always completes, even with no gift left to put in its box, so it can be claimed.
    if (town->IsClaimable()) {
        s.AppendInterval(0.75f);
        // This call runs while the sequence is being built: input goes off and the haptic fires at
        // once, and only the tweens wait out the 0.75 s.
        s.Append(AnimateTownComplete(*town));
        if (index >= 0) s.AppendCallback(*this, hideGiftImage);
        return s;
    }
    if (index < 0) return s;
    // A gift without a bar milestone is still offered, from no image.
    engine::RectTransform* from = nullptr;
    if (milestone && milestone->GiftImage()) from = milestone->GiftImage()->GetSceneObject().GetRectTransform();
    s.AppendCallback(*this, hideGiftImage);
    if (auto* claim = _claimView.Get()) s.Append(claim->AnimateShow(index, items, from));
    return s;
}

tw::Sequence CalendarMenuManager::AnimateTownComplete(Town& town) {
    // Input and building selection stay off through the whole completion;
    // AnimateHideCompleteAndReturn is the counterpart that turns both on again.
    PopupLook::SetInput(_canvasGroup, false);
    TownCameraManager* camera = _cameraManager.Get();
    if (camera) camera->SetSelectEnabled(false);
    if (BaseHapticManager* haptics = Haptics()) haptics->HapticSuccess();
    // These items are only for display. OnOpenRewardBox asks for the claimable gift again when it
    // pays.
    const std::vector<SimpleGameItem> items = ClaimableGift().second;

    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* group = _canvasGroup.Get()) s.Append(FadeTweens::GroupAlpha(*group, 0, _completePrepareDuration));
    else s.AppendInterval(_completePrepareDuration);
    // Insert takes a time from the sequence's start, so the move overlaps the fade. With a
    // duration of 0.5 s the fade would run from 0 to 0.5 and the move from 0.2 to 0.7.
    s.Insert(0.2f, AnimateTownPose(true, _completePrepareDuration));
    engine::Ref<OneShotAudioPlayer> twitch = _buildingTwitchOneShotPlayer;
    s.Append(town.AnimateHighlightBuildings([twitch] {
        if (auto* sound = twitch.Get()) sound->PlayOneShot();
    }));
    // The callback fires long after this method returns, so it holds a Ref and checks it; a plain
    // reference would dangle if the town were destroyed meanwhile.
    engine::Ref<Town> ref(&town);
    s.AppendCallback(*this, [ref] {
        if (Town* t = ref.Get()) StartFireworks(*t, true);
    });
    s.AppendInterval(0.7f);
    if (auto* view = _completeView.Get()) s.Append(view->AnimateShow(&town, items));
    return s;
}

tw::Sequence CalendarMenuManager::AnimateTownPose(bool complete, float duration) {
    tw::Sequence s = tw::MakeSequence(*this);
    engine::RectTransform* town = _townParent.Get();
    if (!town) return s;
    // The rest position is recorded once, before the first move, and both poses are worked out
    // from it. With a shift of 100 from rest at 0, asking for the complete pose twice gives 100
    // both times, not 200, and the return ends exactly at 0.
    if (!_townRestPosition) _townRestPosition = town->GetAnchoredPosition();
    s.Append(tw::AnchorPos(*town, complete ? *_townRestPosition + _completeTownShift : *_townRestPosition, duration));
    s.Join(tw::Scale(*town, complete ? _completeTownScale : 1.f, duration));
    return s;
}

void CalendarMenuManager::OnGiftOpen(int index, const std::vector<SimpleGameItem>& items) {
    // A panel shown twice for one gift (a gift check queued behind another) must not pay it twice.
    GameCalendarManager* calendar = Calendar();
    CalendarEventProgressData* progress = calendar ? calendar->TryGetProgress() : nullptr;
    // Missing progress data is treated like a gift already claimed: nothing is paid and the panel
    // just closes.
    if (!progress || index < 0 || progress->IsGiftClaimed(index)) {
        engine::Log::Warning("CalendarTown", "gift " + std::to_string(index) + " is not claimable; nothing paid");
        if (auto* claim = _claimView.Get()) claim->AnimateHide();
        return;
    }
    // Payment comes before the opening animation, so it does not depend on that animation reaching
    // its end. The final flag is false here; the town's reward box is what passes it as true.
    PayGift(_eventKey, index, items, false);
    if (auto* claim = _claimView.Get()) claim->AnimateOpen();
}

void CalendarMenuManager::UseSkins(const std::vector<SimpleGameItem>& items) {
    GameManager* gm = GameManager::Current();
    GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
    if (!skins) return;
    for (const SimpleGameItem& item : items)
        if (item.Type == GameItemType::Skin && !item.StringTarget.empty()) skins->UseSkin(item.StringTarget);
}

void CalendarMenuManager::OnOpenRewardBox() {
    Town* town = _town.Get();
    // A second tap stops here, because the claimed flag is set further down in the same call,
    // before any animation has run.
    if (!town || town->IsClaimed()) return;
    const auto [index, items] = ClaimableGift();
    // With no gift left the index is -1: nothing is paid and the box takes its simple look, but
    // the town is still marked as claimed and the box still opens.
    if (index >= 0) PayGift(_eventKey, index, items, index == kFinalGiftIndex);
    if (auto* view = _completeView.Get()) view->SetReward(index == kFinalGiftIndex);
    // The flag is set before the refresh and the save, so both work on a town that is already
    // claimed.
    town->SetIsClaimed(true);
    RefreshUIActiveStates();
    // Claimed and saved with the payout: leaving during the box's animation cannot pay a second gift later.
    SaveData();
    CheckToUpdateHasNotif();
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* view = _completeView.Get()) s.Append(view->AnimateOpenRewardBox());
    // One more second is kept at the end of the sequence, after the box has opened.
    s.AppendInterval(1);
    _sequence = s;
    // The item passed here is empty; a gift that was paid has already been reported by PayGift.
    if (AnalyticManager* analytics = Analytics())
        analytics->CompleteTown(town->TownId, AnalyticTownNumber, town->GetBuiltCount(), false, GameItem());
    if (BaseHapticManager* haptics = Haptics()) haptics->HapticMedium();
}

tw::Sequence CalendarMenuManager::AnimateHideCompleteAndReturn() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* view = _completeView.Get()) s.Append(view->AnimateHide());
    if (auto* group = _canvasGroup.Get()) s.Append(FadeTweens::GroupAlpha(*group, 1, _completeReturnDuration));
    else s.AppendInterval(_completeReturnDuration);
    // Join ties the move to the step appended just before it, so the town returns to rest while
    // the interface fades in. Another step put between them would change what it runs alongside.
    s.Join(AnimateTownPose(false, _completeReturnDuration));
    // Input comes back as the last step, once the fade and the move are over, so no tap lands
    // while the town is still moving.
    s.AppendCallback(*this, [this] {
        PopupLook::SetInput(_canvasGroup, true);
        if (auto* c = _cameraManager.Get()) c->SetSelectEnabled(true);
    });
    return s;
}

}  // namespace kinloom
