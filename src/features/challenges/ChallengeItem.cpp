/*
 * Shows one challenge entry as one of five state groups. Each SetViewAs call switches its group on
 * and the other four off, then fills in that group's texts. Awake links the buttons of the four
 * tappable states to their callbacks, which receive the item itself, so whoever listens decides
 * what a tap does.
 */
#include "features/challenges/ChallengeItem.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void ChallengeItem::Awake() {
    // The callback is captured by reference to the member and read at tap time, so a listener
    // attached after Awake is still heard.
    auto wire = [this](const Group& g, engine::Callback<ChallengeItem&>& callback) {
        if (auto* b = g.button.Get()) b->onClick.Add(*this, [this, &callback] { callback.Invoke(*this); });
    };
    wire(_unlockable, UnlockableClickedCallback);
    wire(_unlocked, UnlockedClickedCallback);
    wire(_win, WinClickedCallback);
    wire(_fail, FailClickedCallback);
}

void ChallengeItem::SetNumberText(const std::string& text) {
    if (auto* t = _numberText.Get()) t->SetText(text);
}

// Groups are told apart by address, so the argument must be one of the five members; a copy would
// switch all of them off.
void ChallengeItem::ShowOnly(const Group& shown) {
    for (const Group* g : {&_locked, &_unlockable, &_unlocked, &_win, &_fail})
        if (auto* go = g->go.Get()) go->SetActive(g == &shown);
}

// The parent's layout is rebuilt at once because the new number can change the text's width.
void ChallengeItem::ShowAmount(const Group& group, int amount, bool isFree) {
    if (auto* t = group.text.Get()) {
        t->SetText(std::to_string(amount));
        if (auto* parent = t->GetSceneObject().GetTransform().GetParent())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(parent)) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
    if (auto* ads = group.adsGO.Get()) ads->SetActive(!isFree);
}

void ChallengeItem::SetViewAsLocked(int unlockLevelNumber) {
    ShowOnly(_locked);
    // Kept so that Localize can build the text again with the same level number.
    _lockedLevelNumber = unlockLevelNumber;
    if (auto* t = _locked.text.Get()) t->SetText(engine::Format(_lockedL10NText.GetRunningTranslateValue(), unlockLevelNumber));
}

void ChallengeItem::SetViewAsUnlockable(int unlockCost) {
    ShowOnly(_unlockable);
    // An unlock cost never shows the ads object, hence the fixed true.
    ShowAmount(_unlockable, unlockCost, true);
}

void ChallengeItem::SetViewAsUnlocked(int rewardAmount, bool isFree) {
    ShowOnly(_unlocked);
    ShowAmount(_unlocked, rewardAmount, isFree);
}

void ChallengeItem::SetViewAsWin(int starCount, int record, bool isFree) {
    ShowOnly(_win);
    // With starCount 2, images 0 and 1 are on and the rest off; 0 turns them all off.
    for (size_t i = 0; i < _winStarImages.size(); ++i)
        if (auto* star = _winStarImages[i].Get()) star->SetEnabled(static_cast<int>(i) < starCount);
    if (auto* t = _win.text.Get()) t->SetText(FormatTime(record));
    if (auto* ads = _win.adsGO.Get()) ads->SetActive(!isFree);
}

void ChallengeItem::SetViewAsFail(int rewardAmount, bool isFree) {
    ShowOnly(_fail);
    ShowAmount(_fail, rewardAmount, isFree);
}

std::string ChallengeItem::FormatTime(int seconds) {
    if (seconds < 0) return "-";
    // Minutes are not carried into hours: 3725 gives "62:05".
    return engine::Format("{0}:{1:D2}", seconds / 60, seconds % 60);
}

engine::tween::Tween ChallengeItem::AnimateScaleUp() {
    auto& t = GetTransform();
    // Set before the tween exists, so the item is already small when the caller starts the
    // animation later in a sequence.
    t.SetLocalScale(_scaleUpfromScale);
    auto tween = engine::tween::Scale(t, 1.f, _scaleUpDuration);
    tween.SetEase(engine::tween::Ease::OutBack, 2.5f);
    return tween;
}

void ChallengeItem::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    // The locked text alone mixes translated words with a number, so it is formatted again here;
    // the other states show plain numbers.
    if (_locked.go && _locked.go->IsActiveSelf()) SetViewAsLocked(_lockedLevelNumber);
}

}  // namespace kinloom
