/*
 * Shows a month of daily challenges with its win bar and chests, and starts the level of the
 * chosen date. The calendar decides which month is shown, while _playDate decides what the play
 * button offers; SetPlayDate is the one way to change it, and its callback redraws the button.
 * Each visit, month change or pass purchase for the shown month goes through AnimateSetupCalendar,
 * which plays any pending win, offers a claimable chest and only then brings the button back.
 * _setupTween holds the running setup, so a newer one replaces it. Playing follows the path from
 * InitiateChallengeLevel through the gates to PlayChallengeLevel.
 */
#include "menu/MenuDailyChallengeManager.h"

#include <string>

#include "analytics/AnalyticManager.h"
#include "app/Clock.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeBar.h"
#include "features/challenges/DailyChallengeBarMilestone.h"
#include "features/challenges/DailyChallengeBought.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "features/challenges/DailyChallengeCalendar.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/DailyChallengeRules.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/MenuLevelStart.h"
#include "menu/NoInternetPopup.h"
#include "platform/IAPManager.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;

GameManager* Root() { return GameManager::Current(); }

GameDailyChallengeManager* Daily() {
    GameManager* gm = Root();
    return gm ? gm->DailyChallengeManager() : nullptr;
}

void Feedback() {
    if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
}

void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (auto* p = player.Get()) p->PlayOneShot();
}

// Drops the time of day, so the result stands for the whole calendar day.
engine::DateTime Today() {
    const engine::DateTime now = Clock::Now();
    return engine::DateTime(now.Year(), now.Month(), now.Day());
}

// How long the tab waits for a daily level to load before it gives up and lifts the curtain.
constexpr double kLevelLoadBound = 15;

}  // namespace

void MenuDailyChallengeManager::Initialize() {
    GameManager* gm = Root();
    GameDailyChallengeManager* daily = Daily();
    // Added first, so the SetPlayDate call further down already reaches the button.
    PlayDateChangedCallback.Add(*this, [this](const std::optional<engine::DateTime>& date) { UpdatePlayButton(date); });

    if (auto* calendar = _calendar.Get()) {
        // The calendar's handlers go on before its Initialize() and before the first
        // ResetCalendar, so nothing raised by either is missed.
        calendar->ResetCallback.Add(*this, [this] { OnCalendarReset(); });
        calendar->DateClickedCallback.Add(*this, [this](DailyChallengeCalItem& item) {
            OnCalendarDateClicked(item);
            Feedback();
        });
        calendar->DateSelectedCallback.Add(*this, [this](const engine::DateTime& date) { OnCalendarDateSelected(date); });
        calendar->PrevClickedCallback.Add(*this, [this] {
            OnCalendarPrevClicked();
            Feedback();
        });
        calendar->NextClickedCallback.Add(*this, [this] {
            OnCalendarNextClicked();
            Feedback();
        });
        calendar->Initialize();
    }

    // The button group starts at zero scale; UpdateCalendarDayAndButton scales it up once a setup
    // has run its course.
    if (auto* group = _buttonParentTransform.Get()) group->SetLocalScale(0.f);
    if (auto* b = _iapPassButton.Get()) b->onClick.Add(*this, [this] { OnIAPPassButtonClicked(); });
    if (auto* play = _playButton.Get()) {
        play->ImmediateShow();
        play->ClickedCallback.Add(*this, [] { Feedback(); });
        play->ClickedCallback.Add(*this, [this] { OnPlayButtonClicked(); });
    }
    if (auto* localizer = gm ? gm->Localizer() : nullptr)
        localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { OnLocalizerActiveLanguageChanged(); });

    // A win still waiting for its animation decides the month to open, even if that is not the
    // current one.
    const std::optional<engine::DateTime> won = daily ? daily->AnimWonDate() : std::nullopt;
    const engine::DateTime start = won.value_or(Today());
    ResetCalendar(start.Month(), start.Year());
    // With a win pending, the bar is drawn in its state before the animation, so the later fill
    // has somewhere to start.
    UpdateBar(won.has_value());

    SetPlayDate(GetRecommendedPlayDate());
    // The recommended date can lie in another month than the one shown. SelectDateItem takes only
    // a day number, so without this check the same day of the wrong month would be marked.
    if (_playDate && IsShownMonth(*_playDate))
        if (auto* calendar = _calendar.Get()) calendar->SelectDateItem(_playDate->Day());
    for (auto& rect : _layoutRectTransforms)
        if (rect) engine::ui::LayoutRebuilder::ForceRebuild(*rect);

    if (IAPManager* iap = gm ? gm->IAPManager() : nullptr) {
        // The shop may be ready already or become ready later; either way the price and pass
        // button are filled in by the same handler.
        if (iap->IsInitialized()) OnIAPManagerInitialized(*iap);
        else iap->InitializedCallback.Add(*this, [this](IAPManager& i) { OnIAPManagerInitialized(i); });
    }
    if (daily) daily->PassActiveCallback.Add(*this, [this](engine::DateTime date) { OnChallengeManagerPassActive(date); });

    SetHasNotif(CheckHasNotif());
    SetMenuNavManagerInitialized();
}

void MenuDailyChallengeManager::UpdateBar(bool animFrom) {
    auto* bar = _bar.Get();
    auto* calendar = _calendar.Get();
    GameDailyChallengeManager* daily = Daily();
    if (!bar || !calendar || !daily) return;
    // Uses the month the calendar shows, not the play date, so the calendar must be reset before
    // the bar is updated.
    const DailyChallengeMonthProgress& progress = daily->GetMonthProgress(calendar->CalDate());
    if (animFrom) bar->UpdateViewAnimFromImmediate(progress.WonCount(), progress.isChestsClaimed);
    else bar->UpdateViewImmediate(progress.WonCount(), progress.isChestsClaimed);
}

void MenuDailyChallengeManager::HandleMenuActiveChanged(bool activeStatus) {
    if (activeStatus) {
        if (auto* group = _buttonParentTransform.Get()) group->SetLocalScale(0.f);
        GameDailyChallengeManager* daily = Daily();
        const std::optional<engine::DateTime> won = daily ? daily->AnimWonDate() : std::nullopt;
        // Each activation sets the tab up again from the won date or today, so a month browsed to
        // earlier is not kept.
        AnimateSetupCalendar(won.value_or(Today()));
    }
    IMenuNavManager::HandleMenuActiveChanged(activeStatus);
}

bool MenuDailyChallengeManager::IsShownMonth(const engine::DateTime& date) const {
    const auto* calendar = _calendar.Get();
    return calendar && calendar->Month() == date.Month() && calendar->Year() == date.Year();
}

tw::Sequence MenuDailyChallengeManager::AnimateSetupCalendar(const engine::DateTime& calDate) {
    auto s = tw::MakeSequence(*this);
    // Both tweens are stopped because either could still be scaling the button group that this
    // setup is about to hide.
    _setupTween.Stop();
    _buttonGroupTween.Stop();
    if (auto* group = _buttonParentTransform.Get()) s.Append(tw::Scale(*group, 0.f, _buttonHideDuration));

    // Must be read before ResetCalendar: the calendar's reset handler overwrites _lastCalMonth
    // with the new month.
    const int previousMonth = _lastCalMonth;
    ResetCalendar(calDate.Month(), calDate.Year());
    for (auto& rect : _layoutRectTransforms)
        if (rect) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    GameDailyChallengeManager* daily = Daily();
    auto* bar = _bar.Get();
    auto* calendar = _calendar.Get();
    if (!daily || !bar || !calendar) return _setupTween.Replace(s);
    const DailyChallengeMonthProgress& progress = daily->GetMonthProgress(calDate);
    // The win count and chest flags are copied, as progress is only a reference to the manager's
    // data.
    const int wins = progress.WonCount();
    const std::vector<bool> claimed = progress.isChestsClaimed;

    const std::optional<engine::DateTime> won = daily->AnimWonDate();
    // A pending win plays only in its own month; in another month it stays pending.
    if (won && won->Month() == calDate.Month() && won->Year() == calDate.Year()) {
        bar->UpdateViewAnimFromImmediate(wins, claimed);
        engine::Ref<DailyChallengeCalItem> item = calendar->GetDateItem(won->Day());
        if (item) item->SetViewAsSelected();
        // If the day has no cell, the crown bursts from the calendar itself.
        engine::Transform& from = item ? item->GetTransform() : calendar->GetTransform();
        s.Append(AnimateCrownExplode(from, wins));
        s.JoinCallback(*this, [item] {
            if (auto* i = item.Get()) i->AnimateWon();
        });
        s.AppendInterval(_wonPause);
        // The win is cleared only after its animation and pause. A setup stopped before this point
        // leaves it pending, so it can play again on the next visit.
        s.AppendCallback(*this, [] {
            if (GameDailyChallengeManager* d = Daily()) d->ClearAnimWonDate();
        });
    } else if (calDate.Month() == previousMonth) {
        // The same month is redrawn in place; the entrance animation is kept for a change of
        // month.
        bar->UpdateViewImmediate(wins, claimed);
    } else {
        bar->AnimateBarEntrance(wins, claimed);
    }

    const int index = daily->GetClaimableChestIndex(calDate);
    // A negative index means no chest to claim, so the button returns after a short delay and the
    // setup ends here.
    if (index < 0) {
        s.AppendInterval(_buttonShowDelay);
        s.AppendCallback(*this, [this] { UpdateCalendarDayAndButton(); });
        return _setupTween.Replace(s);
    }
    const GameItem reward = daily->SafeGetChestReward(index);
    engine::Ref<DailyChallengeBarMilestone> milestone = bar->GetBarMilestone(index);
    // The chest leaves the bar just before the claim screen shows it, so it isn't seen in both
    // places.
    s.AppendCallback(*this, [milestone] {
        if (auto* m = milestone.Get()) m->SetChestImageEnabled(false);
    });
    const engine::DateTime month = calDate;
    s.AppendCallback(*this, [this, milestone, reward, month, index] {
        auto* claim = _claimRewardManager.Get();
        // With no claim manager there is no claim to wait for, so the button returns at once.
        if (!claim) {
            UpdateCalendarDayAndButton();
            return;
        }
        engine::ui::Image* chest = milestone ? milestone->ChestImage() : nullptr;
        engine::Ref<MenuDailyChallengeManager> self(this);
        // The first hook records the chest when the claim is opened, not when the icons land, so
        // leaving during the flight can't offer it again. The second redraws the bar and schedules
        // the button's return.
        claim->AnimateShowChest(
            reward, chest,
            [self, month, index, reward] {
                if (auto* tab = self.Get()) tab->RecordClaimChest(month, index, reward);
            },
            [self] {
                auto* tab = self.Get();
                if (!tab) return;
                tab->OnClaimChestFinished();
                // Held with the setup, so a month changed meanwhile cancels this return of the button.
                auto later = tw::MakeSequence(*tab);
                later.AppendInterval(tab->_buttonShowDelay);
                later.AppendCallback(*tab, [tab] { tab->UpdateCalendarDayAndButton(); });
                later.SetUnscaled();
                tab->_setupTween.Replace(later);
            });
    });
    return _setupTween.Replace(s);
}

void MenuDailyChallengeManager::ResetCalendar(int month, int year) {
    auto* calendar = _calendar.Get();
    GameDailyChallengeManager* daily = Daily();
    if (!calendar) return;
    if (!daily) {
        // Without a manager the month is still drawn, with no won days and no pass.
        calendar->ResetView(month, year, {}, false);
        return;
    }
    const DailyChallengeMonthProgress& progress = daily->GetMonthProgress(month, year);
    calendar->ResetView(month, year, progress.wonDays, progress.hasPass);
}

void MenuDailyChallengeManager::OnCalendarReset() {
    auto* calendar = _calendar.Get();
    GameDailyChallengeManager* daily = Daily();
    if (!calendar) return;
    const engine::DateTime now = Clock::Now();
    // Years are turned into months so the difference works across a new year. In March 2024 with
    // November 2023 shown, it is (24288 + 3) - (24276 + 11) = 4.
    const int monthsBack = (now.Year() * 12 + now.Month()) - (calendar->Year() * 12 + calendar->Month());
    // With a limit of 5, a difference of 4 still allows one step back and 5 does not. The next
    // button is off at 0, which keeps the calendar out of future months.
    calendar->SetPrevButtonActive(monthsBack < (daily ? daily->MaxMonthDiff() : 5));
    calendar->SetNextButtonActive(monthsBack > 0);
    // Kept for the next AnimateSetupCalendar, which compares it with the month it is asked to
    // show.
    _lastCalMonth = calendar->Month();
    SetPassButton();
}

void MenuDailyChallengeManager::SetPassButton() {
    auto* calendar = _calendar.Get();
    GameDailyChallengeManager* daily = Daily();
    // Depends on the month shown, so it is worked out again at each calendar reset and when the
    // shop becomes ready.
    const bool buyable = calendar && daily && daily->IsIAPPassBuyable(calendar->CalDate());
    if (auto* b = _iapPassButton.Get()) b->GetSceneObject().SetActive(buyable);
}

void MenuDailyChallengeManager::UpdateCalendarDayAndButton() {
    SetPlayDate(GetRecommendedPlayDate());
    if (_playDate && IsShownMonth(*_playDate))
        if (auto* calendar = _calendar.Get()) calendar->SelectDateItem(_playDate->Day());
    // Held in its own tween so that a new setup can stop the button while it is still growing.
    if (auto* group = _buttonParentTransform.Get()) _buttonGroupTween.Replace(tw::Scale(*group, 1.f, _buttonShowDuration).SetEase(tw::Ease::OutBack));
}

std::optional<engine::DateTime> MenuDailyChallengeManager::GetRecommendedPlayDate() const {
    GameDailyChallengeManager* daily = Daily();
    if (!daily) return std::nullopt;
    // Tries the month of the pending win, then the month shown, then the latest playable date of
    // all. An empty result hides the play button.
    if (auto won = daily->AnimWonDate())
        if (auto date = daily->GetLatestPlayDate(won->Month(), won->Year())) return date;
    if (const auto* calendar = _calendar.Get())
        if (auto date = daily->GetLatestPlayDate(calendar->Month(), calendar->Year())) return date;
    return daily->GetLatestPlayDate();
}

std::string MenuDailyChallengeManager::PlayLabel(const engine::DateTime& date) const {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const CultureInfo culture = localizer ? localizer->GetCultureInfo() : CultureInfo{};
    // Without a localizer the default text is used, so the button still gets a label.
    const std::string format = localizer ? _playButtonL10N.GetTranslateValue(*localizer) : _playButtonL10N.DefValue();
    // A remote text with a broken placeholder comes back as it stands.
    return engine::Format(format, DailyChallengePlayButton::DateLabel(date, culture));
}

void MenuDailyChallengeManager::UpdatePlayButton(const std::optional<engine::DateTime>& date) {
    auto* play = _playButton.Get();
    if (!play) return;
    if (!date) {
        // No date means nothing to play, so the button is hidden rather than left with an old
        // label.
        play->ImmediateHide();
        return;
    }
    play->ImmediateShow();
    play->SetButtonText(PlayLabel(*date));
    GameDailyChallengeManager* daily = Daily();
    // The advertisement mark shows unless the date is known to be free, so it also shows when
    // there is no manager to ask.
    play->SetAdsGOActive(!(daily && daily->IsFreePlay(*date)));
}

void MenuDailyChallengeManager::OnCalendarDateClicked(DailyChallengeCalItem& item) {
    if (auto* calendar = _calendar.Get()) calendar->SelectDateItem(&item);
    item.AnimateSelectHighlight();
}

void MenuDailyChallengeManager::OnCalendarDateSelected(const engine::DateTime& date) { SetPlayDate(date); }

void MenuDailyChallengeManager::IncrementCalendarMonth(int addition) {
    auto* calendar = _calendar.Get();
    if (!calendar) return;
    // A step past December or January moves into the next or previous year through AddMonths, and
    // the full setup then runs for that month.
    AnimateSetupCalendar(calendar->CalDate().AddMonths(addition));
}

void MenuDailyChallengeManager::OnPlayButtonClicked() { InitiateChallengeLevel(_playDate.value_or(Today())); }

void MenuDailyChallengeManager::OnIAPPassButtonClicked() {
    GameManager* gm = Root();
    auto* calendar = _calendar.Get();
    if (gm && calendar) gm->AnimateShowDailyChallengePass(calendar->CalDate(), {});
}

void MenuDailyChallengeManager::OnIAPManagerInitialized(IAPManager& iap) {
    SetPassButton();
    GameManager* gm = Root();
    DailyChallengePassPopup* pass = gm ? gm->DailyChallengePassPopup() : nullptr;
    // The price is looked up by the product id the popup holds; without the popup the text is
    // emptied.
    if (auto* t = _iapPassPriceText.Get()) t->SetText(pass ? iap.GetProductPrice(pass->IAPPassId()) : std::string());
}

void MenuDailyChallengeManager::OnChallengeManagerPassActive(const engine::DateTime& date) {
    // Only a pass for the month on screen needs a new setup; other months read their pass state
    // when they are next shown.
    if (IsShownMonth(date)) AnimateSetupCalendar(date);
}

void MenuDailyChallengeManager::OnLocalizerActiveLanguageChanged() {
    LocalizableExtension::LocalizeAll(_localizables);
    if (auto* calendar = _calendar.Get()) calendar->Localize();
    // The label is built from a format and a date, both dependent on the language, so it has to be
    // put together again.
    if (_playDate) UpdatePlayButton(_playDate);
}

void MenuDailyChallengeManager::InitiateChallengeLevel(engine::DateTime dateTime) {
    GameDailyChallengeManager* daily = Daily();
    if (!Root() || !daily) return;
    // The popups outlive the menu: their callbacks reach the tab only while the tab lives.
    engine::Ref<MenuDailyChallengeManager> self(this);
    // The first callback starts over, so the free-play test is made again. After an advertisement,
    // the event and the bought count are recorded even if the tab has gone, but the level starts
    // only while it lives.
    MenuLevelStart::CheckGates(
        daily->IsFreePlay(dateTime),
        [self, dateTime] {
            if (auto* tab = self.Get()) tab->InitiateChallengeLevel(dateTime);
        },
        [this, dateTime] { PlayChallengeLevel(dateTime); }, kPlayPrevPlacement,
        [self, dateTime] {
            GameManager* root = Root();
            if (auto* analytics = root ? root->AnalyticManager() : nullptr) analytics->Send([](BaseAnalyticClient& c) { c.DailyChallengePlayPrev(); });
            DailyChallengeBought::Increment();
            if (auto* tab = self.Get()) tab->PlayChallengeLevel(dateTime);
        });
}

void MenuDailyChallengeManager::PlayChallengeLevel(const engine::DateTime& dateTime) {
    GameManager* gm = Root();
    GameDailyChallengeManager* daily = Daily();
    if (!gm || !daily) return;
    // A date without a level (an empty list) starts nothing; the tab stays as it is.
    if (!daily->GetLevelData(dateTime)) return;
    gm->FetchRemoteConfigs();
    gm->SetGameplayModeDailyChallenge(dateTime);
    gm->AnimateShowScreenTransition().OnComplete(*this, [this] {
        // Asks the manager at each call, so the entry matches the play date set above and no
        // pointer is held across the transition.
        auto entryOf = [] {
            GameDailyChallengeManager* d = Daily();
            return d ? d->GetPlayLevelData() : nullptr;
        };
        MenuLevelStart::GoToLevel(*this, entryOf, kLevelLoadBound, "the daily challenge").Forget();
    });
}

engine::tween::Sequence MenuDailyChallengeManager::AnimateCrownExplode(engine::Transform& spawnRefTransform, int barToValue) {
    auto s = tw::MakeSequence(*this);
    // The sound, and the spawn below, happen as soon as this is called; only the movement waits
    // for its turn in the returned sequence.
    Play(_crownSpawnOneShotPlayer);
    SpawnEffect* crown = _crownExploder ? _crownExploder->Spawn() : nullptr;
    // Without a crown the sequence still fills the bar, so the win shows either way.
    if (crown) {
        crown->GetTransform().SetPosition(spawnRefTransform.GetPosition());
        crown->GetTransform().SetLocalScale(0.f);
        // Built on the crown rather than the tab, as its steps move the crown and end by
        // destroying it.
        auto fly = tw::MakeSequence(*crown);
        fly.Append(_crownExploder->AnimateExplode(*crown));
        if (auto* to = _crownFlyToTransform.Get()) fly.Append(crown->AnimateFly(to->GetPosition()));
        engine::Ref<SpawnEffect> ref(crown);
        fly.AppendCallback(*crown, [this, ref] {
            Play(_crownCollectOneShotPlayer);
            if (auto* bar = _bar.Get()) bar->AnimateCrownHighlight();
            if (auto* c = ref.Get()) c->DestroyEffect();
        });
        s.Append(fly);
    }
    // The bar's own fill is made when it starts, so it moves from where the bar stands by then.
    s.AppendCallback(*this, [this, barToValue] {
        if (auto* bar = _bar.Get()) bar->AnimateBarTo(barToValue);
    });
    // The fill runs as a tween of its own, so this wait keeps the sequence open for as long as the
    // bar takes; without it the next step would start during the fill.
    s.AppendInterval(_bar ? _bar->_barAnimDuration : 0.f);
    return s;
}

void MenuDailyChallengeManager::RecordClaimChest(const engine::DateTime& dateTime, int index, const GameItem& chestReward) {
    GameDailyChallengeManager* daily = Daily();
    // Recorded before the analytics event, under the month of the claim, which is passed in
    // because the calendar may show another month by then.
    if (daily) daily->RecordChestClaimed(dateTime, index);
    GameManager* gm = Root();
    if (auto* analytics = gm ? gm->AnalyticManager() : nullptr)
        analytics->Send([&](BaseAnalyticClient& c) { c.ClaimDailyChallengeChest(index, dateTime.Month(), dateTime.Year(), chestReward); });
}

// Redraws without animation from the month's progress, which by now includes the claimed chest.
void MenuDailyChallengeManager::OnClaimChestFinished() { UpdateBar(false); }

bool MenuDailyChallengeManager::CheckHasNotif() const {
    GameDailyChallengeManager* daily = Daily();
    // The mark means today's challenge has not been won; earlier unplayed days don't count.
    return daily && !daily->HasWon(Today());
}

void MenuDailyChallengeManager::SetHasNotif(bool value) {
    // Stored before the callback, so listeners that read the flag see the new value.
    _hasNotif = value;
    HasNotifChangedCallback.Invoke();
}

void MenuDailyChallengeManager::SetPlayDate(const std::optional<engine::DateTime>& date) {
    // Also stored first, and announced even when the date is unchanged, so the button is always
    // redrawn.
    _playDate = date;
    PlayDateChangedCallback.Invoke(_playDate);
}

}  // namespace kinloom
