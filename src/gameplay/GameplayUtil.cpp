/*
 * Handles what happens around play in a level: quick breaks, energy costs, hint and eraser
 * animations, event slots and the power-up unlock. HandleStart subscribes to the level manager,
 * each created level then reports its placements here, and those placements drive the quick break.
 * The fill and erase methods return a tween sequence, and an empty one when they cannot act, so
 * callers can chain the result without a null check. Callbacks that run later hold Refs and test
 * them, since scene objects may be gone by then.
 */
#include "gameplay/GameplayUtil.h"

#include <algorithm>
#include <exception>

#include "analytics/AnalyticManager.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GamePowerupManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/EraserFlight.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/QuitLevelPopup.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyLine.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "platform/GameplayAdGates.h"
#include "platform/QuickBreakService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayUtil";
constexpr float kFillMoveDuration = 0.4f;

void Feedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}

// Null when there is no active sublevel or it has no drawer; CanFillSlot turns that into a plain
// false.
PersonDrawer* ActiveDrawer(Level& level) {
    Sublevel* sublevel = level.ActiveSublevel().Get();
    return sublevel ? sublevel->GetPersonDrawer().Get() : nullptr;
}
}  // namespace

QuitLevelPopup* GameplayUtil::GetQuitLevelPopup() const { return _quitLevelPopup.Get(); }

void GameplayUtil::HandleStart() {
    RuntimeData::GameplayStats().Reset();
    if (auto* cursor = _infinityCursor.Get()) {
        // The cursor is switched on before it is hidden, so its object is active and ready for a
        // later show without being seen now.
        cursor->GetSceneObject().SetActive(true);
        cursor->ImmediateHide();
    }
    if (auto* popup = _quitLevelPopup.Get()) {
        popup->GetSceneObject().SetActive(true);
        // Complete jumps the hide animation to its end, so the popup does not visibly close as the
        // scene starts.
        popup->AnimateHide().Complete();
        popup->CloseCallback.Add(*this, [] { Feedback(); });
        popup->ConfirmCallback.Add(*this, [this] {
            OnQuitLevelPopupConfirm();
            Feedback();
        });
    }
    // Counts people placed since the scene started or since the last quick break. It is not reset
    // when a level is created, so it carries over from one level to the next within the scene.
    currentPeoplePlaced = 0;
    if (auto* manager = _levelManager.Get()) manager->LevelCreated.Add(*this, [this] { OnLevelCreated(); });
}

void GameplayUtil::OnLevelCreated() {
    // Only a level that really is a Level reports placements. For another type the cast gives null
    // and the subscription is skipped, but the game is still marked ready below.
    if (auto* manager = _levelManager.Get())
        if (auto* level = dynamic_cast<Level*>(manager->CurrentLevel.Get()))
            level->PersonPut.Add(*this, [this](bool emptied) { PersonSuccessfullyPut(emptied); });
    if (GameManager* gm = GameManager::Current()) gm->GameReady = true;
}

void GameplayUtil::PersonSuccessfullyPut(bool levelCompleted) {
    // The placement that finishes the level is neither counted nor allowed to start a break, so a
    // break cannot cut into the win.
    if (levelCompleted) return;
    ++currentPeoplePlaced;
    // The break runs as a detached task; the placement that triggered it does not wait for it.
    TryShowQuickBreak().Forget();
}

engine::Task<> GameplayUtil::TryShowQuickBreak() {
    GameManager* gm = GameManager::Current();
    QuickBreakService* service = gm ? gm->QuickBreakService() : nullptr;
    if (!service || !service->CanShowQuickBreak(currentPeoplePlaced)) co_return;
    // True opens the break for listeners and false, sent from QuickBreakResult, closes it. The two
    // must stay paired, because a listener that pauses on the first resumes on the second.
    service->ShowQuickBreak.InvokeLogged("quick break start", true);
    service->IncrementShown();
    co_await service->OpenQuickBreak(true);
    // Reset only once the break screen's task has finished, so people placed while it was running
    // are dropped from the count too.
    currentPeoplePlaced = 0;
    // The break ends on every outcome of its interstitial, so a paused countdown always runs again.
    engine::Ref<GameplayUtil> self(this);
    TryShowInterstitial("quick_break_gameplay", [self] {
        if (auto* util = self.Get()) util->QuickBreakResult(true);
    });
}

// The flag decides only whether the reward is given; the end of the break is announced either way.
void GameplayUtil::QuickBreakResult(bool success) {
    GameManager* gm = GameManager::Current();
    QuickBreakService* service = gm ? gm->QuickBreakService() : nullptr;
    if (!service) return;
    if (success) service->GiveReward();
    service->ShowQuickBreak.InvokeLogged("quick break end", false);
}

namespace {
// Shared by quitting and failing. The two steps are independent: without an energy manager the use
// is still reported to analytics, and the other way round.
void UseEnergy(int count, EnergyUsageType usage) {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    if (auto* energy = gm->EnergyManager()) energy->RefreshAndUseEnergy(count);
    if (auto* analytics = gm->AnalyticManager())
        analytics->Send([&](BaseAnalyticClient& c) { c.UseEnergy(gm->GameplayMode(), usage); });
}
}  // namespace

void GameplayUtil::PlayChallengeLevel(int challengeLevelNumber) {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    // The mode has to be set before the scene change, because the new scene's booter reads it to
    // choose its object group.
    gm->SetGameplayModeChallenge(challengeLevelNumber);
    // Challenge levels play in the gameplay scene, whose booter switches on the challenge group.
    gm->AnimateGoToScene(std::string(GameplayScene::kSceneName), true);
}

// Quitting costs exactly one energy, while the cost of a failure is chosen by the caller of
// ReduceEnergy.
void GameplayUtil::OnQuitLevelPopupConfirm() { UseEnergy(1, EnergyUsageType::Quit); }

void GameplayUtil::ReduceEnergy(int reduceCount) { UseEnergy(reduceCount, EnergyUsageType::Fail); }

// Moves a fitting person from the drawer into the slot. The game state changes at once, during
// this call; the returned sequence only shows it: scroll to the person, play the sound, fly and
// resize for 0.4 seconds, then run the callback. On failure the error is logged, the sequence is
// empty and the callback is not run.
engine::tween::Sequence GameplayUtil::AnimateFillSlot(PersonSlot* slot, Level& level, OneShotAudioPlayer* sound,
                                                      std::function<void(Person&, PersonSlot&)> fillCompleteCallback) {
    auto fail = [this](const std::string& why) {
        engine::Log::Error(kTag, "GameplayUtil.AnimateFillSlot: " + why);
        return engine::tween::MakeSequence(*this);
    };
    if (!slot) return fail("Cannot fill empty slot!");
    PersonDrawer* drawer = ActiveDrawer(level);
    // CanFillSlot also proves that the drawer is not null, so the drawer may be used only behind
    // that check.
    Person* person = CanFillSlot(*slot, level) ? drawer->GetPerson(slot->PossiblePersons()) : nullptr;
    if (!person) return fail("Cannot fill slot " + slot->GetSceneObject().GetName() + ", something is wrong!");

    // Switched off before the animation rather than on landing, so the slot cannot be hit while
    // its person is still on the way.
    slot->SetColliderEnabled(false);
    person->SetSlot(slot);
    // Built while the drawer still holds the person; once removed, there would be no place in the
    // drawer to scroll to.
    auto focus = drawer->AnimateFocusScroll(*person);
    drawer->RemovePerson(*person);
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.Append(focus);
    engine::Ref<OneShotAudioPlayer> soundRef(sound);
    if (sound) sequence.AppendCallback(*this, [soundRef] {
        if (auto* s = soundRef.Get()) s->PlayOneShot();
    });
    sequence.Append(engine::tween::Move(person->GetTransform(), slot->GetTransform().GetPosition(), kFillMoveDuration));
    // Joined, not appended, so the person changes size during the flight and both end together.
    sequence.Join(PersonDrawer::AnimateSlotSize(*person, kFillMoveDuration));
    if (fillCompleteCallback) {
        engine::Ref<Person> personRef(person);
        engine::Ref<PersonSlot> slotRef(slot);
        sequence.AppendCallback(*this, [personRef, slotRef, fillCompleteCallback] {
            // If either object is destroyed during the animation, the callback is skipped, since
            // it takes references and cannot be given a missing one.
            if (personRef && slotRef) fillCompleteCallback(*personRef, *slotRef);
        });
    }
    return sequence;
}

// Tests the slot, the drawer and the presence of a matching person in that order, without changing
// anything, so it can also be used to decide whether to offer a hint.
bool GameplayUtil::CanFillSlot(const PersonSlot& slot, Level& level) {
    PersonDrawer* drawer = ActiveDrawer(level);
    return slot.IsPuttable() && drawer && drawer->GetPerson(slot.PossiblePersons()) != nullptr;
}

engine::tween::Sequence GameplayUtil::AnimateEraseHint(
    Level& level, const HintData& hint, OneShotAudioPlayer* sound,
    std::function<void(const std::vector<engine::Ref<Person>>&, const std::vector<engine::Ref<PersonSlot>>&)> fillCompleteCallback) {
    try {
        auto sequence = engine::tween::MakeSequence(*this);
        engine::Ref<OneShotAudioPlayer> soundRef(sound);
        if (sound) sequence.AppendCallback(*this, [soundRef] {
            if (auto* s = soundRef.Get()) s->PlayOneShot();
        });
        // FlyToSlots adds its flights to this sequence and returns the people and slots involved.
        // The callback is appended afterwards, so it runs when they have landed. The lists hold
        // Refs, and the callback has to test each one itself.
        EraserFlight::Flown flown = EraserFlight::FlyToSlots(sequence, level, hint, ActiveDrawer(level), kFillMoveDuration);
        if (fillCompleteCallback)
            sequence.AppendCallback(*this, [flown = std::move(flown), fillCompleteCallback] { fillCompleteCallback(flown.Persons, flown.Slots); });
        return sequence;
    } catch (const std::exception& e) {
        // A failure part way through drops the half-built sequence and returns a fresh empty one,
        // so no partial animation is handed out and the callback does not run.
        engine::Log::Error(kTag, std::string("GameplayUtil.AnimateEraseHint: ") + e.what());
        return engine::tween::MakeSequence(*this);
    }
}

bool GameplayUtil::PutEventSlot(Level& level, engine::Random& random) {
    GameManager* gm = GameManager::Current();
    GameCalendarManager* calendar = gm ? gm->CalendarManager() : nullptr;
    GameXmas23Manager* xmas = gm ? gm->Xmas23Manager() : nullptr;
    std::string eventKey;
    const bool calendarOn = calendar && calendar->IsEventOngoing(&eventKey);
    const bool xmasOn = xmas && xmas->IsEventOngoing();
    if (!calendarOn && !xmasOn) return false;
    auto slots = level.GetPuttableSlots();
    // Shuffling and then taking slots from the front gives a random choice without repeats.
    random.Shuffle(slots.begin(), slots.end());
    const int size = static_cast<int>(slots.size());
    auto mark = [&](int n, const char* model) {
        // The count is capped by the number of slots: asked for 5 with 3 puttable slots, it marks
        // 3. A count of zero or less marks none.
        for (int i = 0; i < std::min(n, size); ++i)
            if (auto* slot = slots[i].Get()) slot->SetModelActive(model);
    };
    // A set eventSlotCount function takes the place of the calendar's own rule, but only while the
    // calendar event is running.
    const int calendarSlots = !calendarOn ? 0 : eventSlotCount ? eventSlotCount(size) : calendar->GetLevelEventSlotCount(size);
    mark(calendarSlots, PersonSlotCalendarModel::kModelName);
    // Walks the same leading slots that were just marked, as the order has not changed since the
    // shuffle. With the calendar event off the count is 0, so the event key is not used.
    for (int i = 0; i < std::min(calendarSlots, size); ++i)
        if (auto* slot = slots[i].Get())
            if (auto* look = slot->GetModelByType<PersonSlotCalendarModel>()) look->SetEventVisuals(eventKey);
    // Both pay the one event currency: a level with calendar slots carries no candy canes.
    if (xmasOn && calendarSlots <= 0) mark(xmas->GetLevelEventSlotCount(size, random), PersonSlotXmas23Model::kModelName);
    // True means that an event is running, even if the counts came out as zero and no slot was
    // marked.
    return true;
}

engine::tween::Tween GameplayUtil::AnimateEventCurrencyFloatingEffect(engine::Transform& parent, engine::Vec2 anchoredPos) {
    if (!_eventFloatingEffect.IsValid()) return engine::tween::MakeSequence(*this);
    auto* effect = engine::Instantiate<FloatingEffect>(_eventFloatingEffect, &parent.GetSceneObject());
    if (!effect) return engine::tween::MakeSequence(*this);
    // The configured offset is added to the caller's position, so the caller passes the point
    // itself and not a corrected one.
    if (auto* rect = effect->GetSceneObject().GetRectTransform()) rect->SetAnchoredPosition(anchoredPos + _eventFloatingEffectOffset);
    auto floating = effect->AnimateFloat(true);
    floating.SetDelay(_eventFloatingEffectDelay);
    return floating;
}

void GameplayUtil::SetFamilyLineColorToHard(Level& level) const {
    for (const auto& line : level.GetFamilyLineList())
        if (auto* l = line.Get()) l->SetColorRGB(_hardLineColor);
}

// Looks at the first sublevel only, and the early return keeps front() from being called on an
// empty list. The comparison is strict: with a limit of 10, a camera size of 12 allows zoom and
// pan, while exactly 10 does not.
bool GameplayUtil::CheckCanZoomPan(const BaseLevelArranger& levelArranger, const Level& level, float maxTargetOrtho, bool flag) {
    if (!flag || level.Sublevels().empty() || !level.Sublevels().front()) return false;
    return levelArranger.GetLevelCamSetting(level, *level.Sublevels().front()).OrthoSize > maxTargetOrtho;
}

void GameplayUtil::ShowInficursor() {
    if (auto* cursor = _infinityCursor.Get()) {
        cursor->AnimateShow();
        cursor->Play();
    }
}

void GameplayUtil::HideInficursor() {
    // The IsShow test keeps the hide animation from playing on a cursor that is already hidden.
    // The immediate variant below needs no such test.
    if (auto* cursor = _infinityCursor.Get(); cursor && cursor->IsShow) cursor->AnimateHide();
}

void GameplayUtil::ImmediateHideInficursor() {
    if (auto* cursor = _infinityCursor.Get()) cursor->ImmediateHide();
}

bool GameplayUtil::IsTimeGenerationMode() {
    GameManager* gm = GameManager::Current();
    return gm && gm->ProgressManager() && gm->ProgressManager()->ProgressionMode() == ProgressionMode::GeneratedTime;
}

bool GameplayUtil::IsRemoveTime(int& removeSeconds) {
    // The output is written even when the result is false. A setting of 5 gives true and 5; a
    // setting of 0 gives false and 0.
    removeSeconds = TimeGeneration::WrongMoveSeconds();
    return removeSeconds > 0;
}

// --- Power-up unlock ------------------------------------------------------------------------------------------

void GameplayUtil::ConfigurePowerupUnlockInitialView() {
    if (auto* popup = _powerupUnlockPopup.Get()) {
        popup->GetSceneObject().SetActive(true);
        popup->ImmediateHide();
    }
}

// Two modes are involved: the game itself must be in the default mode, while the `gameplayMode`
// argument is only passed on to the lookup. Without an override, the current progression mode is
// used. Null means there is nothing to show.
const PowerupData* GameplayUtil::GetUnlockedPowerupData(std::optional<ProgressionMode> overrideMode, GameplayMode gameplayMode) const {
    GameManager* gm = GameManager::Current();
    if (!gm || gm->GameplayMode() != GameplayMode::Default) return nullptr;
    GameProgressManager* progress = gm->ProgressManager();
    GamePowerupManager* powerups = gm->PowerupManager();
    if (!progress || !powerups) return nullptr;
    return powerups->GetUnlockedPowerup(overrideMode.value_or(progress->ProgressionMode()), gameplayMode, progress->LevelNumber());
}

engine::tween::Tween GameplayUtil::AnimateShowPowerupUnlockPopup(const PowerupData* powerupData, PowerupButton* powerupButton) {
    PowerupUnlockPopup* popup = _powerupUnlockPopup.Get();
    if (!popup || !powerupData) return engine::tween::MakeSequence(*this);
    // The button's icon is hidden while the popup is up, so that the icon flying out of the popup
    // can seem to become it. HandlePowerupUnlockHidden has the job of showing it again.
    if (powerupButton)
        if (auto* icon = powerupButton->IconImage()) icon->GetSceneObject().SetActive(false);
    // The catalogue outlives the level; the button may not.
    const PowerupData* data = powerupData;
    engine::Ref<PowerupButton> buttonRef(powerupButton);
    engine::Ref<GameplayUtil> self(this);
    return popup->AnimateShow(*powerupData, [self, data, buttonRef] {
        if (auto* util = self.Get()) util->HandlePowerupUnlockHidden(*data, buttonRef.Get());
    });
}

void GameplayUtil::HandlePowerupUnlockHidden(const PowerupData& powerupData, PowerupButton* powerupButton) {
    if (!powerupButton) return;
    GameManager* gm = GameManager::Current();
    // The power-up is granted and the unlock marked as shown before any animation starts, so
    // neither depends on the flight being played to its end.
    if (GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr)
        wallet->AddPowerupCurrency(powerupButton->PowerupType(), 1, true);
    if (GamePowerupManager* powerups = gm ? gm->PowerupManager() : nullptr) powerups->MarkPowerupUnlockShown(powerupData.PowerupType());
    PowerupUnlockPopup* popup = _powerupUnlockPopup.Get();
    engine::ui::Image* target = powerupButton->IconImage();
    engine::RectTransform* content = powerupButton->ContentTransform();
    engine::ui::Image* source = popup ? popup->IconImage() : nullptr;
    engine::Transform* effects = _effectParentTransform.Get();
    // With no flight possible, the icon hidden by AnimateShowPowerupUnlockPopup is shown again
    // directly.
    if (!target || !source || !effects) {
        if (target) target->GetSceneObject().SetActive(true);
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(source->GetSceneObject(), &effects->GetSceneObject());
    if (!copy) return;
    // The copy has a different parent from the popup's icon, so its world position is set
    // explicitly to make it start exactly over the original.
    copy->GetTransform().SetPosition(source->GetSceneObject().GetTransform().GetPosition());
    engine::RectTransform* copyRect = copy->GetRectTransform();
    engine::RectTransform* targetRect = target->GetSceneObject().GetRectTransform();
    engine::Ref<engine::SceneObject> copyRef(copy);
    engine::Ref<engine::ui::Image> targetRef(target);
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendInterval(_powerupDummyDelayDuration);
    sequence.Append(engine::tween::Move(copy->GetTransform(), target->GetSceneObject().GetTransform().GetPosition(), _powerupDummyMoveDuration));
    if (copyRect && targetRect) sequence.Join(engine::tween::SizeDelta(*copyRect, targetRect->GetSize(), _powerupDummyMoveDuration));
    // The copy is removed and the real icon shown in the same callback, so there is neither a gap
    // nor a doubled icon on landing.
    sequence.AppendCallback(*this, [copyRef, targetRef] {
        if (auto* c = copyRef.Get()) engine::Destroy(*c);
        if (auto* t = targetRef.Get()) t->GetSceneObject().SetActive(true);
    });
    if (content) {
        // The pulse is relative to the button's own scale, read once, so it ends where it began: a
        // scale of 0.8 grows to 0.92 and returns to 0.8. It comes after the landing and takes
        // twice the scale duration.
        const engine::Vec3 s = content->GetTransform().GetLocalScale();
        sequence.Append(engine::tween::Scale(content->GetTransform(), s * 1.15f, _powerupDummyScaleDuration).SetEase(engine::tween::Ease::OutSine));
        sequence.Append(engine::tween::Scale(content->GetTransform(), s, _powerupDummyScaleDuration).SetEase(engine::tween::Ease::InSine));
    }
}

}  // namespace kinloom
