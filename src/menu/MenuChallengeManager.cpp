/*
 * Draws the numbered challenge cells and turns their clicks into an unlock, a level start or a
 * popup. Challenge numbers start at 1 while the slots in _challengeItems start at 0, so slot i
 * carries challenge i + 1. Initialize fills the star bar and hooks up the cells before it scrolls
 * the grid and works out the notification mark. A click on a playable cell passes through
 * CheckToPlayChallenge, which may come back to itself, before PlayChallenge sets the gameplay mode
 * and loads the level behind the screen transition. Attempt counts and results live in the
 * personal-data records, so a cell can be redrawn at any time from its number alone.
 */
#include "menu/MenuChallengeManager.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticManager.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "features/challenges/ChallengeItem.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarBar.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "menu/MenuLevelStart.h"
#include "menu/NoInternetPopup.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {

constexpr const char* kRetryPlacement = "retry_challenge";
constexpr const char* kUnlockPlacement = "challange_item_unlock";

GameManager* Root() { return GameManager::Current(); }

GameChallengeManager* Challenges() {
    GameManager* gm = Root();
    return gm ? gm->ChallengeManager() : nullptr;
}

// Falls back to level 1 when there is no progress manager, so callers get a usable level number.
int CurrentLevel() {
    GameManager* gm = Root();
    return gm && gm->ProgressManager() ? gm->ProgressManager()->LevelNumber() : 1;
}

// Looks the record up by challenge id and creates it if missing, so even a read through here can
// add an entry to the personal data.
ChallengeData& Record(int challengeNumber) {
    return PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().GetOrCreateData(GameChallengeManager::GetChallengeId(challengeNumber));
}

}  // namespace

void MenuChallengeManager::Initialize() {
    GameManager* gm = Root();
    GameChallengeStarManager* stars = gm ? gm->ChallengeStarManager() : nullptr;
    const bool fromChallenge = gm && gm->GameplayMode() == GameplayMode::Challenge;
    // Coming back from a challenge, the bar starts from the cached star count rather than the
    // collected one.
    if (stars) _starBarSequence.UpdateStarBarImmediate(fromChallenge ? GameChallengeStarManager::CacheStarCount() : stars->GetCollectedStarCount());

    for (auto& ref : _challengeItems) {
        ChallengeItem* item = ref.Get();
        if (!item) continue;
        // Unlocked, won and failed cells all lead to play; whether the attempt is free is decided
        // later, in CheckToPlayChallenge.
        for (auto* callback : {&item->UnlockedClickedCallback, &item->WinClickedCallback, &item->FailClickedCallback}) {
            callback->Add(*this, [](ChallengeItem&) {
                if (GameManager* root = Root()) root->TriggerButtonFeedback();
            });
            callback->Add(*this, [this](ChallengeItem& i) { OnPlayClicked(i); });
        }
        item->UnlockableClickedCallback.Add(*this, [](ChallengeItem&) {
            if (GameManager* root = Root()) root->TriggerButtonFeedback();
        });
        item->UnlockableClickedCallback.Add(*this, [this](ChallengeItem& i) { OnUnlockableClicked(i); });
    }
    // Must run before any click is handled: it gives each shown cell the number that the click
    // handlers read back.
    UpdateAllItems();

    GameChallengeManager* challenges = Challenges();
    // The grid opens on the challenge just played, or else on the furthest unlocked one. The lower
    // bound of 1 keeps the focus a real challenge number when nothing is unlocked yet.
    int focus = 1;
    if (fromChallenge && challenges) focus = challenges->PlayLevelNumber();
    else if (gm && gm->ProgressManager()) focus = std::max(1, gm->ProgressManager()->GetUnlockedChallengeCount(CurrentLevel()));
    if (auto* grid = _gridRectTransform.Get()) grid->SetAnchoredPosition({grid->GetAnchoredPosition().x, GetScrollPosition(focus)});

    if (auto* localizer = gm ? gm->Localizer() : nullptr)
        localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { OnLanguageChanged(); });

    // Stored before the callback fires, so a listener that asks HasNotif() gets the new value.
    _hasNotif = ComputeHasNotif();
    HasNotifChangedCallback.Invoke();
    SetMenuNavManagerInitialized();
}

int MenuChallengeManager::ActiveItemCount() const {
    GameChallengeManager* challenges = Challenges();
    const int n = challenges ? challenges->ChallengeCount() : 0;
    return std::min(n, static_cast<int>(_challengeItems.size()));
}

void MenuChallengeManager::UpdateAllItems() {
    const int shown = ActiveItemCount();
    for (int i = 0; i < static_cast<int>(_challengeItems.size()); ++i) {
        ChallengeItem* item = _challengeItems[static_cast<size_t>(i)].Get();
        if (!item) continue;
        // Slots beyond the shown count are switched off and left undrawn. With 12 slots and 9
        // challenges, slots 0 to 8 show challenges 1 to 9 and the last three are hidden.
        item->GetSceneObject().SetActive(i < shown);
        if (i < shown) UpdateItem(*item, i + 1);
    }
}

void MenuChallengeManager::UpdateItem(ChallengeItem& item, int k) {
    // Number and text are set before the manager check, so the cell knows its challenge even when
    // its state can't be drawn.
    item.SetLevelNumber(k);
    item.SetNumberText(std::to_string(k));
    GameChallengeManager* challenges = Challenges();
    GameManager* gm = Root();
    if (!challenges) return;
    const ChallengeData& data = Record(k);
    const ChallengeState state = challenges->GetChallengeState(CurrentLevel(), k);
    // With one free attempt, a count of 0 is free and a count of 1 no longer is.
    // CheckToPlayChallenge uses the same test, so the two must change together or the cell will
    // promise something the gate refuses.
    const bool isFree = data.AttemptCount < challenges->GetFreeAttemptCount(k);
    // Only coins are shown on the cell; the amount stays 0 when the rewards hold none.
    int reward = 0;
    for (const auto& r : challenges->GetRewards(k))
        if (r.Type == GameItemType::Coin) reward = r.Count;
    switch (state) {
        case ChallengeState::Locked:
            item.SetViewAsLocked(gm && gm->ProgressManager() ? gm->ProgressManager()->GetChallengeUnlockLevelNumber(k) : 0);
            break;
        case ChallengeState::Unlockable: item.SetViewAsUnlockable(challenges->GetUnlockCost(k)); break;
        case ChallengeState::Unlocked: item.SetViewAsUnlocked(reward, isFree); break;
        case ChallengeState::Win: item.SetViewAsWin(data.StarCount, data.TimeLeft, isFree); break;
        case ChallengeState::Fail: item.SetViewAsFail(reward, isFree); break;
        case ChallengeState::None: break;
    }
}

float MenuChallengeManager::GetScrollPosition(int k) const {
    auto* grid = _gridLayout.Get();
    if (!grid) return 0;
    const auto& cells = grid->GetSpec();
    const int c = std::max(1, cells.constraintCount);
    // Full rows above challenge k. With 3 columns, challenges 1 to 3 give 0 and need no scrolling,
    // and challenge 7 gives 6 / 3 = 2.
    const int rows = (k - 1) / c;
    if (rows <= 0) return 0;
    const auto& pad = grid->GetPadding();
    // One spacing fewer than rows, so the gap above the target row stays in view. With top padding
    // 20, cells 100 high and spacing 10, challenge 7 gives 20 + 200 + 10 = 230.
    const float a = pad.top + cells.cellSize.y * static_cast<float>(rows) + cells.spacing.y * static_cast<float>(rows - 1);
    const int R = ActiveItemCount() / c;
    const auto* area = _starBarSequence._scrollRectTransform.Get();
    const float areaHeight = area ? area->GetSize().y : 0;
    // The furthest useful scroll is the content height less the visible height. Nine challenges in
    // 3 columns with bottom padding 20 are 20 + 20 + 300 + 20 = 360 high; a visible height of 200
    // leaves 160, so the 230 above is cut to 160.
    float b = pad.top + pad.bottom + cells.cellSize.y * static_cast<float>(std::max(R, 1)) + cells.spacing.y * static_cast<float>(R >= 2 ? R - 1 : 0) - areaHeight;
    // Content shorter than the visible area would give a negative limit; it stays at the top
    // instead.
    b = std::max(b, 0.f);
    return std::min(a, b);
}

bool MenuChallengeManager::ComputeHasNotif() const {
    GameManager* gm = Root();
    GameChallengeManager* challenges = Challenges();
    if (!challenges || !gm || !gm->ProgressManager()) return false;
    // Only challenges that exist: an unlocked count beyond the list makes no records.
    const int u = std::min(gm->ProgressManager()->GetUnlockedChallengeCount(CurrentLevel()), challenges->ChallengeCount());
    for (int k = 1; k <= u; ++k)
        if (Record(k).AttemptCount == 0) return true;
    return false;
}

void MenuChallengeManager::OnUnlockableClicked(ChallengeItem& item) {
    GameManager* gm = Root();
    GameChallengeManager* challenges = Challenges();
    if (!gm || !challenges) return;
    const int k = item.LevelNumber();
    // Too few means to unlock leads to the shop, and the cell stays as it was.
    if (!gm->CanUnlockChallengeLevel(k)) {
        gm->ShowShopPopup(true, kUnlockPlacement);
        return;
    }
    // The unlock itself can still be refused; then nothing is redrawn and no analytics event is
    // sent.
    if (!gm->UnlockChallengeLevel(k)) return;
    UpdateItem(item, k);
    item.AnimateScaleUp();
    GameItem cost;
    cost.SetHardCurrency(challenges->GetUnlockCost(k));
    if (auto* analytics = gm->AnalyticManager()) analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeUnlock(k, cost); });
}

void MenuChallengeManager::OnPlayClicked(ChallengeItem& item) { CheckToPlayChallenge(item.LevelNumber()); }

void MenuChallengeManager::CheckToPlayChallenge(int k) {
    GameChallengeManager* challenges = Challenges();
    if (!Root() || !challenges) return;
    // The popups outlive the menu: their callbacks reach the tab only while the tab lives.
    engine::Ref<MenuChallengeManager> self(this);
    // The first callback starts this method over, so the attempt count and the gates are read
    // afresh. The last one reports the retry even if the tab has gone, but starts the level only
    // while it lives.
    MenuLevelStart::CheckGates(
        Record(k).AttemptCount < challenges->GetFreeAttemptCount(k),
        [self, k] {
            if (auto* tab = self.Get()) tab->CheckToPlayChallenge(k);
        },
        [this, k] { PlayChallenge(k); }, kRetryPlacement,
        [self, k] {
            GameManager* root = Root();
            if (auto* analytics = root ? root->AnalyticManager() : nullptr) analytics->Send([k](BaseAnalyticClient& c) { c.ChallengeRetry(k); });
            if (auto* tab = self.Get()) tab->PlayChallenge(k);
        });
}

void MenuChallengeManager::PlayChallenge(int k) {
    GameManager* gm = Root();
    if (!gm) return;
    gm->FetchRemoteConfigs();
    // The mode and challenge number are set before the transition, because entryOf later asks the
    // manager for the play level's data.
    gm->SetGameplayModeChallenge(k);
    gm->AnimateShowScreenTransition().OnComplete(*this, [this, k] {
        // Looks the entry up at each call instead of holding a pointer from before the transition.
        auto entryOf = [] {
            GameChallengeManager* challenges = Challenges();
            return challenges ? challenges->GetPlayLevelData() : nullptr;
        };
        MenuLevelStart::GoToLevel(*this, entryOf, _levelLoadBound, "challenge " + std::to_string(k)).Forget();
    });
}

void MenuChallengeManager::HandleMenuActiveChanged(bool activeStatus) {
    if (activeStatus) {
        // The grid takes its size now, so the scroll view never sees it empty and springs back from where it
        // was put.
        if (auto* grid = _gridRectTransform.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*grid);
        // Comes after the rebuild, so the star sequence starts on a grid that already has its
        // size.
        _starBarSequence.HandleStarReward(*this);
    }
    IMenuNavManager::HandleMenuActiveChanged(activeStatus);
}

void MenuChallengeManager::OnLanguageChanged() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (int i = 0; i < ActiveItemCount(); ++i)
        if (ChallengeItem* item = _challengeItems[static_cast<size_t>(i)].Get()) {
            item->Localize();
            // The cell is drawn again after localizing, so its state texts are set anew as well.
            UpdateItem(*item, i + 1);
        }
}

}  // namespace kinloom
