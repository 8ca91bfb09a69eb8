/*
 * Runs a level against a countdown by collecting reasons to hold the clock and releasing each one
 * when its cause ends. Wiring hooks the clock, ads, shop, breaks and popups to these holds;
 * preparing a level then sets the time and leaves the first-drop hold on, and a drop, a Freeze or
 * the remote setting lifts it. Each clock tick feeds the timer box and danger look, and a tick at
 * zero loses the level. Whoever sets a hold must release that same reason on each path out, or the
 * clock stands still.
 */
#include "gameplay/modes/TimedGameplayManager.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "game/GameManager.h"
#include "game/GamePowerupManager.h"
#include "game/GameSkinManager.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "game/PowerupData.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/BaseGameplayEntrancer.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "platform/QuickBreakService.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "TimedGameplayManager";
// The freeze bar's full length when the catalogue has no Freeze.
constexpr float kDefaultFreezeSeconds = 15;

// Each step of the lookup may be absent; the result is then an empty string, never a failure.
std::string RemoteTimeGenerationJson() {
    const auto& experiments = DataEditor::Configs::ExperimentConfigs;
    auto config = experiments ? experiments->TimeGenerationConfig.Get() : nullptr;
    return config ? config->TimeGenerationJson : std::string{};
}
}  // namespace

bool TimedGameplayManager::IsBlend(ProgressionMode mode) {
    return mode == ProgressionMode::BlendChallenge || mode == ProgressionMode::BlendHard;
}

// The table is consulted only in the generated-time progression, and a level for which it yields
// no row falls back to the entry's duration, as in the other progressions.
int TimedGameplayManager::TimeBudget(ProgressionMode mode, int levelNumber, int entryDuration, int puttableSlots, int clues,
                                    const std::string& timeGenerationJson) {
    GenerationStats row;
    if (mode == ProgressionMode::GeneratedTime && TimeGeneration::GetTimeGenData(timeGenerationJson, levelNumber, row))
        return TimeGeneration::CalculateDuration(row.PerPerson, row.PerClue, puttableSlots, clues);
    return entryDuration;
}

// Clues are summed over all the sublevels, so one budget covers the whole level and not just its
// first board. A null level counts no slots or clues, and a null entry gives a duration of 0.
int TimedGameplayManager::TimeBudgetOf(const Level* level, ProgressLevelData* entry) const {
    GameProgressManager* progress = GameplayLoopSteps::Progress();
    const ProgressionMode mode = progress ? progress->ProgressionMode() : ProgressionMode::Normal;
    int clues = 0;
    if (level)
        for (const auto& sublevel : level->Sublevels())
            if (sublevel) clues += static_cast<int>(sublevel->Hints().size());
    const int slots = level ? static_cast<int>(level->GetPuttableSlots().size()) : 0;
    return TimeBudget(mode, _levelNumber, entry ? entry->LevelDuration() : 0, slots, clues, RemoteTimeGenerationJson());
}

// With the default 60 revive seconds, a budget of 0 gives 60 while a budget of 90 stays 90. The
// clock, the intro card and the timed entrance's card should all read this value so that they
// agree.
int TimedGameplayManager::PlayBudget(const Level* level, ProgressLevelData* entry) const {
    const int budget = TimeBudgetOf(level, entry);
    return budget > 0 ? budget : _reviveDurationAdd;
}

// --- Wiring ---------------------------------------------------------------------------------------------------

void TimedGameplayManager::WireLoopViews() {
    if (auto* clock = _countdowner.Get()) {
        clock->FreezeTimeLeftChanged.Add(*this, [this](float v) { OnCountdownerFreezeTimeLeftChanged(v); });
        clock->TimeLeftChangedCallback.Add(*this, [this](float v) { OnCountdownerTimeLeftChanged(v); });
        // Held from the start, so no time is lost before a level is prepared.
        SetPaused(PauseReason::FirstDrop, true);
    }
    for (auto& view : _unusedViews)
        if (auto* v = view.Get()) v->SetActive(false);
    if (auto* banner = _hardIntroView.Get()) {
        banner->GetSceneObject().SetActive(true);
        banner->ImmediateHide();
    }
    if (auto* intro = _introPopup.Get()) {
        intro->GetSceneObject().SetActive(true);
        intro->ImmediateHide();
        intro->StartCallback.Add(*this, [this] { OnIntroStart(); });
    }
    // The entrancer asks for the entry when it needs it, so it gets the one being played then. The
    // reference turns null with the manager, which makes a late call return null.
    if (auto* entrancer = dynamic_cast<LifeTimeGameplayEntrancer*>(_entrancer.Get()))
        entrancer->GetProgressLevelDataFunc = [self = engine::Ref<TimedGameplayManager>(this)] {
            return self ? self->GetPlayProgressLevelData() : nullptr;
        };
    // The object stays active with its images off; from here on UpdateDangerView alone switches
    // the images and the pulse, always together.
    if (auto* danger = _timeDangerView.Get()) {
        danger->GetSceneObject().SetActive(true);
        danger->SetImagesEnabled(false);
    }
    if (auto* powerups = _powerupManager.Get()) {
        // The bar's Freeze holds the clock of the loop that plays, whichever group that is.
        powerups->_countdowner = _countdowner;
        // A Freeze is a first move: the clock starts, the freeze time running down first.
        powerups->UseFreezeCallback.Add(*this, [this](const GameItem&) { StartCountdown(); });
    }
    GameManager* gm = GameManager::Current();
    if (RVAdManager* rv = gm ? gm->RVAdManager() : nullptr) {
        // An ad that fails to show must release the hold as well as one that ends, or the clock
        // would never run again.
        rv->GlobalShowCallback.Add(*this, [this](RVAdManager*, const sdk::ads::AdInfo&) { SetPaused(PauseReason::RewardedAd, true); });
        rv->GlobalShowFailCallback.Add(*this, [this](RVAdManager*, const sdk::ads::AdInfo&) { SetPaused(PauseReason::RewardedAd, false); });
        rv->GlobalEndCallback.Add(*this, [this](RVAdManager*, const sdk::ads::AdInfo&) { SetPaused(PauseReason::RewardedAd, false); });
    }
    if (QuickBreakService* quickBreak = gm ? gm->QuickBreakService() : nullptr)
        quickBreak->ShowQuickBreak.Add(*this, [this](bool showing) { OnQuickBreak(showing); });
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized()) {
        // Finding the shop service may throw. The level must still play then, only without the
        // clock waiting for the shop.
        try {
            RemoteShop& shop = system->Find<RemoteShopService>().remoteShop;
            shop.OnShopOpened.Add(*this, [this] { ShopOpen(); });
            shop.OnShopClosed.Add(*this, [this] { ShopClose(); });
        } catch (const std::exception& e) {
            engine::Log::Warning(kTag, std::string("The shop's openings are not followed: ") + e.what());
        }
    }
}

// The remote value overwrites the field and stays there, so it also becomes the fallback that
// PlayBudget gives to a level without time. A value of 0 or less is logged and the previous
// seconds are kept.
int TimedGameplayManager::TakeRemoteReviveSeconds() {
    GameProgressManager* progress = GameplayLoopSteps::Progress();
    const ProgressionMode mode = progress ? progress->ProgressionMode() : ProgressionMode::Normal;
    if (TakesRemoteReviveSeconds(mode)) {
        // Zero or fewer seconds would lose a paid revive the moment it sets the clock.
        if (const int remote = GameplayUtil::GetReviveDuration(); remote > 0) _reviveDurationAdd = remote;
        else engine::Log::Error(kTag, engine::Format("Remote revive seconds {0} ignored: a revive gives {1} s", remote, _reviveDurationAdd));
    }
    return _reviveDurationAdd;
}

// --- Level start and entrance ---------------------------------------------------------------------------------

void TimedGameplayManager::OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) {
    _mode = mode;
    if (entry && entry->NodeType() == ProgressNodeType::Hard)
        if (auto* util = _gameplayUtil.Get()) util->SetFamilyLineColorToHard(level);
    // Holds left over from the previous level are dropped here. Ad, shop and quick-break holds are
    // not in the list, because those screens may still be open and release the clock through their
    // own events.
    for (PauseReason reason : {PauseReason::Other, PauseReason::SublevelChange, PauseReason::PowerupFill, PauseReason::LevelEnded,
                               PauseReason::QuitPopup})
        SetPaused(reason, false);
    // Set before the time is, so the new seconds cannot start running until StartCountdown.
    SetPaused(PauseReason::FirstDrop, true);
    _isCountdownStarted = false;
    const int budget = PlayBudget(&level, entry);
    // A level without a duration would be lost the moment its clock is set.
    if (const int own = TimeBudgetOf(&level, entry); own <= 0 && !_budgetLogged) {
        engine::Log::Error(kTag, engine::Format("Level {0} has no time ({1} s): it gets the revive's {2} s", _levelNumber, own, budget));
        // Never reset, so one manager logs this once, however many levels lack a time.
        _budgetLogged = true;
    }
    if (auto* clock = _countdowner.Get()) clock->SetTimeLeft(static_cast<float>(budget));
    if (auto* intro = _introPopup.Get()) {
        intro->ImmediateHide();
        // The card shows the play budget, the same figure the clock was just set to, including the
        // fallback.
        intro->SetCountdownTime(budget);
    }
    if (auto* box = _timerBox.Get()) {
        box->SetActive(true);
        GameManager* gm = GameManager::Current();
        GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
        if (const SkinPanel* panel = skins ? skins->GetSkinPanel() : nullptr) box->ApplySkin(*panel);
    }
}

// Blend progressions replace the base entrance with the intro popup, so this path has to measure
// the first sublevel and set the initial view itself. The entrance proper then waits for
// OnIntroStart.
void TimedGameplayManager::RunEntrance(Level& level) {
    if (!IsBlend(_mode)) {
        GameplayManager::RunEntrance(level);
    } else {
        MeasureFirstSublevel(level);
        if (auto* entrancer = _entrancer.Get()) entrancer->ConfigureInitialView();
        // The intro popup tells the time first; its start button plays the entrance.
        auto sequence = engine::tween::MakeSequence(*this);
        if (GameManager* gm = GameManager::Current()) sequence.Append(gm->AnimateHideAllScreenTransitions());
        sequence.AppendInterval(_introShowDelay);
        sequence.AppendCallback(*this, [this] {
            // Without a popup there is no start button to wait for, so the entrance plays at once.
            if (auto* intro = _introPopup.Get()) intro->AnimateShow();
            else OnIntroStart();
        });
    }
    // Applies to both paths. The later call from the first drop then finds the countdown started
    // and does nothing.
    if (GameplayUtil::StartCountImmediately()) StartCountdown();
}

// Reached from the popup's start button or directly when there is no popup. The level may be gone
// by then, in which case nothing plays.
void TimedGameplayManager::OnIntroStart() {
    Level* level = CurrentLevel();
    if (!level) return;
    engine::Ref<Level> levelRef(level);
    auto* entrancer = _entrancer.Get();
    // Play must begin even without an entrancer; otherwise it begins when the entrance tween
    // completes.
    if (!entrancer) return EnterPlay(levelRef, CanZoomPan());
    auto entrance = entrancer->AnimateEntrance();
    entrance.SetOwner(*this);
    entrance.OnComplete(*this, [this, levelRef] { EnterPlay(levelRef, CanZoomPan()); });
}

// --- The clock ------------------------------------------------------------------------------------------------

void TimedGameplayManager::SetPaused(PauseReason reason, bool paused) {
    if (auto* clock = _countdowner.Get()) clock->SetPaused(reason, paused);
}

// Safe to repeat: each drop calls it, but only the first call since the last reset has an effect.
// It lifts the first-drop hold alone, so a clock held for the shop or an ad stays held.
void TimedGameplayManager::StartCountdown() {
    if (_isCountdownStarted) return;
    _isCountdownStarted = true;
    SetPaused(PauseReason::FirstDrop, false);
}

// With the default threshold, 15 seconds left counts as danger and 16 does not; 10 seconds left
// with 3 of freeze remaining does not either.
bool TimedGameplayManager::IsInDanger() const {
    const Countdowner* clock = _countdowner.Get();
    return clock && clock->TimeLeft() <= _dangerThreshold && clock->FreezeTimeLeft() <= 0;
}

void TimedGameplayManager::OnCountdownerTimeLeftChanged(float value) {
    if (auto* box = _timerBox.Get())
        if (auto* timer = box->Timer()) timer->SetTime(Countdowner::GetIntTimeLeft(value));
    UpdateDangerView(IsInDanger());
    // Checked after the displays are updated, so the box already shows the final time when the
    // level is lost.
    if (value <= 0)
        if (Level* level = CurrentLevel()) level->CompleteLevel(false);
}

void TimedGameplayManager::OnCountdownerFreezeTimeLeftChanged(float value) {
    GameManager* gm = GameManager::Current();
    GamePowerupManager* catalogue = gm ? gm->PowerupManager() : nullptr;
    const PowerupData* data = catalogue ? catalogue->GetData(PowerupType::Freeze) : nullptr;
    // A catalogue value of 0 or less also takes the default, which keeps the division below valid.
    // With a full length of 15, 5 seconds left fill a third of the bar, and 20 are clamped to a
    // full one.
    const float full = data && data->PowerupValue() > 0 ? data->PowerupValue() : kDefaultFreezeSeconds;
    if (auto* box = _timerBox.Get()) box->UpdateFreezeBar(std::clamp(value / full, 0.f, 1.f));
    // The danger look depends on the freeze too, so it must be checked again here: it can come on
    // when the freeze runs out, even if the time left has not changed.
    UpdateDangerView(IsInDanger());
}

void TimedGameplayManager::UpdateDangerView(bool on) {
    if (auto* box = _timerBox.Get())
        if (auto* timer = box->Timer()) timer->SetDangerViewActive(on);
    auto* danger = _timeDangerView.Get();
    if (!danger) return;
    // Called on every clock change, so the pulse is started or stopped only when the state
    // differs; restarting it each time would keep it at its beginning.
    if (on && !danger->IsTweening()) {
        danger->SetImagesEnabled(true);
        danger->StartTween();
    } else if (!on && danger->IsTweening()) {
        danger->StopTween();
        danger->SetImagesEnabled(false);
    }
}

void TimedGameplayManager::OnQuickBreak(bool showing) { SetPaused(PauseReason::QuickBreak, showing); }

void TimedGameplayManager::ShopOpen() { SetPaused(PauseReason::Shop, true); }

void TimedGameplayManager::ShopClose() { SetPaused(PauseReason::Shop, false); }

// --- Play -----------------------------------------------------------------------------------------------------

// The clock starts with the first drop; a wrong one costs the mode's penalty instead of a life.
void TimedGameplayManager::OnDropJudging() { StartCountdown(); }

void TimedGameplayManager::ChargeWrongPut(Level& level, Person& person) { TakePenalty(level, person); }

// The text shows the whole penalty even when fewer seconds remain. It is made before the clock
// changes, while the level is still in play.
void TimedGameplayManager::TakeSeconds(const Person& person, float seconds) {
    if (auto* text = dynamic_cast<FloatingText*>(FloatEffectOver(_wrongPunishmentText, person, _wrongFloatOffset)))
        text->SetText(engine::Format("-{0}s", seconds));
    // May end the level at once.
    if (auto* clock = _countdowner.Get()) clock->AddTimeLeft(-seconds);
}

void TimedGameplayManager::OnLevelSublevelChanged(Level& level, Sublevel& prev, Sublevel& curr) {
    // Held before the base handler begins the change; OnSublevelEntered releases it once the next
    // sublevel is entered.
    SetPaused(PauseReason::SublevelChange, true);
    GameplayManager::OnLevelSublevelChanged(level, prev, curr);
}

void TimedGameplayManager::OnSublevelEntered() { SetPaused(PauseReason::SublevelChange, false); }

void TimedGameplayManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    // The clock stops before the base handler runs, so no further tick can complete the level
    // again during the result. A revive lifts this hold in HoldClockForNextDrop.
    SetPaused(PauseReason::LevelEnded, true);
    // A lost level keeps its danger look; only a win clears it here.
    if (isWin) UpdateDangerView(false);
    GameplayManager::OnLevelCompleted(baseLevel, isWin);
}

// The clock waits while a Solve or an Eraser places cards; a sublevel or level they complete keeps it waiting
// for its own reason.
void TimedGameplayManager::AnimateFillSlot(PersonSlot& slot) {
    // Checked before the hold is set, so leaving early cannot strand the clock.
    Level* level = CurrentLevel();
    auto* util = _gameplayUtil.Get();
    if (!level || !util) return;
    SetPaused(PauseReason::PowerupFill, true);
    // Shared by both callbacks, which outlive this call. It tells the flight's end whether a card
    // landed and so which of the two must release the hold.
    auto placed = std::make_shared<bool>(false);
    auto fly = util->AnimateFillSlot(&slot, *level, _wooshOneShotPlayer.Get(), [this, placed](Person& p, PersonSlot& s) {
        *placed = true;
        FinalizePutPerson(p, s).OnComplete(*this, [this] { SetPaused(PauseReason::PowerupFill, false); });
    });
    fly.OnComplete(*this, [this, placed] {
        // When a card did land, its finalizing tween may still be running and releases the hold
        // itself.
        if (!*placed) SetPaused(PauseReason::PowerupFill, false);
    });
}

void TimedGameplayManager::AnimateEraseHint(const HintData& hint) {
    Level* level = CurrentLevel();
    auto* util = _gameplayUtil.Get();
    if (!level || !util) return;
    SetPaused(PauseReason::PowerupFill, true);
    // Stays at -1 until the cards land, then counts the placements still being finalized. With
    // three pairs of which one has a null reference it reaches 2, and the second completion brings
    // it to 0 and releases the clock.
    auto pending = std::make_shared<int>(-1);
    auto fly = util->AnimateEraseHint(
        *level, hint, _wooshOneShotPlayer.Get(),
        [this, pending](const std::vector<engine::Ref<Person>>& persons, const std::vector<engine::Ref<PersonSlot>>& slots) {
            *pending = 0;
            for (size_t i = 0; i < persons.size() && i < slots.size(); ++i) {
                if (!persons[i] || !slots[i]) continue;
                ++*pending;
                FinalizePutPerson(*persons[i], *slots[i]).OnComplete(*this, [this, pending] {
                    if (--*pending == 0) SetPaused(PauseReason::PowerupFill, false);
                });
            }
        });
    fly.OnComplete(*this, [this, pending] {
        // Covers a flight that never placed anything (-1) and one with no valid pair or with all
        // of them already finalized (0). A positive count leaves the release to the last
        // placement.
        if (*pending <= 0) SetPaused(PauseReason::PowerupFill, false);
    });
}

// --- Revive and leaving ---------------------------------------------------------------------------------------

void TimedGameplayManager::HoldClockForNextDrop(float seconds) {
    // Must be cleared, or StartCountdown would return early at the next drop and the clock would
    // stay held.
    _isCountdownStarted = false;
    // The new hold goes on before the level-ended one comes off, so the clock is never free in
    // between.
    SetPaused(PauseReason::FirstDrop, true);
    SetPaused(PauseReason::LevelEnded, false);
    // A negative value keeps the time that was left; 0 or more replaces it.
    if (seconds >= 0)
        if (auto* clock = _countdowner.Get()) clock->SetTimeLeft(seconds);
}

void TimedGameplayManager::OnHomeButton() {
    engine::Ref<TimedGameplayManager> self(this);
    // The popup may outlast the manager, so its callback goes through a reference and releases the
    // hold only if the manager still exists.
    const bool asked = GameplayLoopSteps::AskBeforeQuit(_gameplayUtil.Get(), [self] {
        if (auto* m = self.Get()) m->SetPaused(PauseReason::QuitPopup, false);
    });
    // The clock is held only when the question was really asked; otherwise the level is quit at
    // once.
    if (asked) SetPaused(PauseReason::QuitPopup, true);
    else QuitLevel();
}

}  // namespace kinloom
