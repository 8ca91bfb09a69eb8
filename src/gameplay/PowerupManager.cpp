/*
 * Runs the power-up bar: which power-up is armed, how a use is paid for and what a tap then does.
 * An idle press arms an owned Solve or Eraser, fires an owned Freeze at once, and otherwise opens
 * the purchase view. Arming and disarming go through SetActivePowerup, whose callback redraws the
 * buttons and the description panel. An armed Solve waits in Update for a press on a slot, an
 * armed Eraser for a click on a hint row. Initialize wires all this and comes before
 * HandleLevelStart, which sets the modes that prices and locks depend on.
 */
#include "gameplay/PowerupManager.h"

#include "analytics/AnalyticManager.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemTypeExtensions.h"
#include "game/GameManager.h"
#include "game/GamePowerupManager.h"
#include "game/RewardedGate.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/BoosterPurchaseView.h"
#include "gameplay/BoosterService.h"
#include "gameplay/Countdowner.h"
#include "gameplay/HintItem.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupDescPanel.h"
#include "level/board/PersonSlot.h"
#include "level/model/HintData.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "PowerupManager";
// The freeze shot: a pause, the flight to the clock, and how long its burst stays.
constexpr float kFreezeShotDelay = 0.15f;
constexpr float kFreezeShotDuration = 0.5f;
constexpr float kFreezeBurstDuration = 1.5f;
// Added to the freeze time when the shot is played: a power-up value of 10 sets 10.5.
constexpr float kFreezeShotBonus = 0.5f;

// The managers are looked up at each use and not kept. A null anywhere along the way comes out as
// null, so callers test what they get.
GameManager* Gm() { return GameManager::Current(); }
GameCurrencyManager* Wallet() {
    GameManager* gm = Gm();
    return gm ? gm->CurrencyManager() : nullptr;
}
GamePowerupManager* Catalogue() {
    GameManager* gm = Gm();
    return gm ? gm->PowerupManager() : nullptr;
}
void Feedback() {
    if (GameManager* gm = Gm()) gm->TriggerButtonFeedback();
}
void Play(const engine::Ref<OneShotAudioPlayer>& player) {
    if (auto* p = player.Get()) p->PlayOneShot();
}
void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
// Does nothing without a game manager or an analytics manager, so the callers need no checks of
// their own.
template <class F>
void SendAnalytics(F&& f) {
    if (GameManager* gm = Gm())
        if (auto* analytics = gm->AnalyticManager()) analytics->Send(std::forward<F>(f));
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------------------

void PowerupManager::Initialize() {
    // The look of the bar hangs on this listener: without it SetActivePowerup would change the
    // armed type but neither the buttons nor the panel.
    ActivePowerupChangedCallback.Add(*this, [this](std::optional<PowerupType> type) { OnActivePowerupChanged(type); });
    // The three use listeners read the mode, level and attempt when the callback fires, so a
    // report carries the values of the latest HandleLevelStart and not those at wiring time.
    UseSolveCallback.Add(*this, [this](PersonSlot* slot, const GameItem& cost) {
        if (!slot) return;
        SendAnalytics([&](BaseAnalyticClient& c) { c.UseSolve(_gameplayMode, _levelNumber, _attemptCount, cost); });
    });
    UseEraserCallback.Add(*this, [this](HintItem* item, const GameItem& cost) {
        if (!item) return;
        SendAnalytics([&](BaseAnalyticClient& c) { c.UseEraser(_gameplayMode, _levelNumber, _attemptCount, cost); });
    });
    UseFreezeCallback.Add(*this, [this](const GameItem& cost) {
        SendAnalytics([&](BaseAnalyticClient& c) { c.UseFreeze(_gameplayMode, _levelNumber, _attemptCount, cost); });
    });
    for (auto& ref : _powerupButtons) {
        PowerupButton* button = ref.Get();
        if (!button) continue;
        button->IdlePressedCallback.Add(*this, [](PowerupButton&) { Feedback(); });
        // Freeze has its own idle handler because it needs no target: the press uses it directly,
        // where the others are armed and wait for a second tap.
        if (button->PowerupType() == PowerupType::Freeze)
            button->IdlePressedCallback.Add(*this, [this](PowerupButton& b) { OnPowerupFreezeIdleClicked(b); });
        else
            button->IdlePressedCallback.Add(*this, [this](PowerupButton& b) { OnPowerupButtonIdleClicked(b); });
        button->ActivePressedCallback.Add(*this, [](PowerupButton&) { Feedback(); });
        button->ActivePressedCallback.Add(*this, [this](PowerupButton& b) { OnPowerupButtonActiveClicked(b); });
    }
    // The panel hides by sliding out of its strip, so its object has to be active for a show to be
    // seen.
    if (auto* panel = _descPanel.Get()) panel->GetSceneObject().SetActive(true);
    ConnectHintItems();
    if (GameCurrencyManager* wallet = Wallet()) {
        // Coins are watched along with the three counts because RefreshPaymentViews also compares
        // them with each button's price.
        for (auto* changed : {&wallet->SolveCurrencyChangedCallback, &wallet->EraserCurrencyChangedCallback,
                              &wallet->FreezeCurrencyChangedCallback, &wallet->HardCurrencyChangedCallback})
            changed->Add(*this, [this](int) { RefreshPaymentViews(); });
    }
    if (auto* countdowner = _countdowner.Get())
        countdowner->FreezeTimeLeftChanged.Add(*this, [this](float left) { OnFreezeTimeLeftChanged(left); });
    SetFreezePartsHidden();
    if (auto* view = boosterPurchaseView.Get()) {
        view->Ad.Add(*this, [this](GameItemType booster) { OnWatchBoosterAd(booster); });
        view->Purchase.Add(*this, [this](GameItemType booster) { PurchaseBooster(booster); });
    }
}

// Rows made for a long sublevel come after Initialize; each is connected once.
void PowerupManager::ConnectHintItems() {
    auto* hints = _hintView.Get();
    if (!hints) return;
    for (const auto& ref : hints->HintItems()) {
        HintItem* item = ref.Get();
        if (!item) continue;
        // Without this search a second call would add the click listener again, and one tap on a
        // row would run the handler twice. The scan is linear over the rows connected so far.
        bool known = false;
        for (const auto& c : _connectedHintItems) known = known || c.Get() == item;
        if (known) continue;
        _connectedHintItems.push_back(ref);
        item->ClickedCallback.Add(*this, [this](HintItem& clicked) { OnHintItemClicked(clicked); });
    }
}

void PowerupManager::HandleLevelStart(ProgressionMode progressionMode, GameplayMode gameplayMode, int levelNumber,
                                      std::optional<int> overrideProgressLevelNumber, int attemptCount) {
    // Stored before anything below reads them: costs and unlock levels are looked up by
    // progression mode, and the locked face depends on the gameplay mode and the progress level.
    _progressionMode = progressionMode;
    _gameplayMode = gameplayMode;
    _levelNumber = levelNumber;
    _attemptCount = attemptCount;
    GameProgressManager* progress = Gm() ? Gm()->ProgressManager() : nullptr;
    // Locks go by how far the player has come and not by the level being played: replaying level 5
    // with the progress at 30 tests 30 against the unlock levels. The caller's override goes
    // first, and the played level stands in when there is no progress manager.
    _progressLevelNumber = overrideProgressLevelNumber.value_or(progress ? progress->LevelNumber() : levelNumber);
    _canUsePowerup = true;
    ConnectHintItems();
    // Drops whatever was still armed from an earlier level; its callback redraws the buttons with
    // the values just stored.
    SetActivePowerup(std::nullopt);
    RefreshPaymentViews();
    GamePowerupManager* catalogue = Catalogue();
    for (auto& ref : _powerupButtons) {
        PowerupButton* button = ref.Get();
        if (!button) continue;
        const PowerupType type = button->PowerupType();
        // Without a catalogue no button is shown.
        button->GetSceneObject().SetActive(catalogue && catalogue->IsPowerupActive(type, progressionMode, gameplayMode));
        button->SetButtonState(UnarmedStateOf(*button));
        button->SetHardCurrencyPrice(GetPowerupHardCurrencyCost(type));
        button->SetLockLevelText(GetPowerupUnlockLevelNumber(type));
    }
    // The disarm above may have started a slide out. This stops it and puts the panel away at
    // once, so the level does not open on a moving panel.
    if (auto* panel = _descPanel.Get()) panel->ImmediateHide();
    SetFreezePartsHidden();
}

void PowerupManager::ApplySkinPanel(const SkinPanel& skin) {
    if (auto* panel = _descPanel.Get()) panel->ApplySkinPanel(skin);
}

void PowerupManager::SetPowerupParentActive(bool active) { SetActive(_powerupParentGO, active); }

// The first button of the type, or null when the bar has none.
PowerupButton* PowerupManager::GetPowerupButton(PowerupType type) const {
    for (const auto& ref : _powerupButtons)
        if (auto* button = ref.Get(); button && button->PowerupType() == type) return button;
    return nullptr;
}

// --- arming ---------------------------------------------------------------------------------------------------

void PowerupManager::StopAndReset() { SetActivePowerup(std::nullopt); }

void PowerupManager::SetActivePowerup(std::optional<PowerupType> type) {
    // Written before the callback, because RefreshButtonStates reads it from there. Listeners are
    // told on each call, even when the type stays the same.
    _activePowerup = type;
    ActivePowerupChangedCallback.InvokeLogged("PowerupManager.ActivePowerupChanged", type);
}

PowerupButtonState PowerupManager::UnarmedStateOf(const PowerupButton& button) const {
    // A daily challenge locks nothing. Elsewhere the unlock level itself already counts as
    // unlocked: with an unlock at 12, progress 11 gives Locked and 12 gives Idle.
    if (_gameplayMode == GameplayMode::DailyChallenge) return PowerupButtonState::Idle;
    return _progressLevelNumber < GetPowerupUnlockLevelNumber(button.PowerupType()) ? PowerupButtonState::Locked : PowerupButtonState::Idle;
}

// Goes over the whole bar, so arming one power-up while another is armed also returns the other to
// its unarmed face.
void PowerupManager::RefreshButtonStates() {
    for (auto& ref : _powerupButtons)
        if (auto* button = ref.Get())
            button->SetButtonState(_activePowerup && *_activePowerup == button->PowerupType() ? PowerupButtonState::Active : UnarmedStateOf(*button));
}

void PowerupManager::OnActivePowerupChanged(std::optional<PowerupType> type) {
    RefreshButtonStates();
    auto* panel = _descPanel.Get();
    if (!panel) return;
    if (!type || *type == PowerupType::None) {
        // A panel already on its way out or hidden is left alone, so disarming twice starts no
        // second slide.
        if (panel->IsShown()) panel->AnimateHide();
        return;
    }
    GamePowerupManager* catalogue = Catalogue();
    const PowerupData* data = catalogue ? catalogue->GetData(*type) : nullptr;
    if (!data) return;
    // The texts go in before the slide, so the panel does not come in with the words of the
    // power-up armed before.
    panel->SetTitleText(data->TitleL10N().GetRunningTranslateValue());
    panel->SetDescText(data->DescL10N().GetRunningTranslateValue());
    panel->AnimateShow();
}

// --- payment --------------------------------------------------------------------------------------------------

int PowerupManager::GetOwnedPowerupCurrency(PowerupType type) const {
    GameCurrencyManager* wallet = Wallet();
    switch (type) {
        case PowerupType::Solve: return wallet ? wallet->SolveCurrency() : 0;
        case PowerupType::Eraser: return wallet ? wallet->EraserCurrency() : 0;
        case PowerupType::Freeze: return wallet ? wallet->FreezeCurrency() : 0;
        default: break;
    }
    engine::Log::Error(kTag, "Owned powerup undefined!");
    return 0;
}

int PowerupManager::GetPowerupHardCurrencyCost(PowerupType type) const {
    GamePowerupManager* catalogue = Catalogue();
    return catalogue ? catalogue->GetHardCurrencyCost(type, _progressionMode) : 0;
}

int PowerupManager::GetPowerupUnlockLevelNumber(PowerupType type) const {
    GamePowerupManager* catalogue = Catalogue();
    return catalogue ? catalogue->GetUnlockLevelNumber(type, _progressionMode) : 0;
}

// Pairs the way a use would be paid with whether the player can pay it now. An owned power-up goes
// first, then coins, then an ad. At a cost of 100 with none owned, 120 coins give HardCurrency and
// true; 80 coins give Ads and true, or HardCurrency and false where only coins are taken.
std::pair<PaymentType, bool> PowerupManager::GetPaymentRet(PowerupType type) const {
    GameCurrencyManager* wallet = Wallet();
    switch (type) {
        case PowerupType::Solve:
            if (wallet && wallet->SolveCurrency() > 0) return {PaymentType::SolveCurrency, true};
            break;
        case PowerupType::Eraser:
            if (wallet && wallet->EraserCurrency() > 0) return {PaymentType::EraserCurrency, true};
            break;
        case PowerupType::Freeze:
            if (wallet && wallet->FreezeCurrency() > 0) return {PaymentType::FreezeCurrency, true};
            break;
        default: engine::Log::Error(kTag, "Powerup payment type undefined!"); break;
    }
    const int cost = GetPowerupHardCurrencyCost(type);
    const int coins = wallet ? wallet->HardCurrency() : 0;
    if (coins >= cost || _isPaymentHardCurrencyOnly) return {PaymentType::HardCurrency, coins >= cost};
    return {PaymentType::Ads, true};
}

// Takes the price of one use from the wallet and returns what was taken, which the use callbacks
// pass on to the reports. The item comes back as it was made when there is no wallet or the
// payment is an ad.
GameItem PowerupManager::Pay(PowerupType type) {
    GameItem cost;
    GameCurrencyManager* wallet = Wallet();
    if (!wallet) return cost;
    const auto [payment, affordable] = GetPaymentRet(type);
    switch (payment) {
        case PaymentType::HardCurrency:
            // Never below what the player has: too few coins pays nothing.
            if (!affordable) break;
            cost.SetHardCurrency(GetPowerupHardCurrencyCost(type));
            // Takes the amount just recorded, so the wallet and the report agree.
            wallet->AddHardCurrency(-cost.HardCurrency(), true);
            break;
        case PaymentType::SolveCurrency:
        case PaymentType::EraserCurrency:
        case PaymentType::FreezeCurrency:
            // GetPaymentRet answers with one of these only when the count is above 0, so taking
            // one cannot bring it below 0. The branches after it record the same single unit in
            // the cost.
            wallet->AddPowerupCurrency(type, -1, true);
            if (type == PowerupType::Solve) cost.SetSolveCurrency(1);
            else if (type == PowerupType::Eraser) cost.SetEraserCurrency(1);
            else cost.SetFreezeCurrency(1);
            break;
        default: break;
    }
    return cost;
}

void PowerupManager::RefreshPaymentViews() {
    GameCurrencyManager* wallet = Wallet();
    const int coins = wallet ? wallet->HardCurrency() : 0;
    for (auto& ref : _powerupButtons)
        if (auto* button = ref.Get()) {
            const PowerupType type = button->PowerupType();
            button->SetPaymentView(GetOwnedPowerupCurrency(type), coins >= GetPowerupHardCurrencyCost(type), _isPaymentHardCurrencyOnly);
        }
}

// --- taps -----------------------------------------------------------------------------------------------------

void PowerupManager::OpenPurchaseView(GameItemType booster) {
    auto* view = boosterPurchaseView.Get();
    if (!view) return;
    // This is the booster's price from the economy settings, which PurchaseBooster charges for
    // settings->Amount units. It is separate from the price of a single use that
    // GetPowerupHardCurrencyCost reads from the catalogue.
    auto settings = EconomyDataService::GetBoosterSettings(booster);
    const int price = settings ? settings->Cost : 0;
    GameCurrencyManager* wallet = Wallet();
    view->SetActive(true);
    view->SetUp(booster, price, BoosterService::GetRVsLeft(booster), wallet && wallet->HardCurrency() >= price);
}

void PowerupManager::OnPowerupButtonIdleClicked(PowerupButton& button) {
    if (!_canUsePowerup) return;
    const PowerupType type = button.PowerupType();
    const PaymentType payment = GetPaymentRet(type).first;
    // An owned power-up is armed straight away, and nothing is taken until it is used. When the
    // answer is coins or an ad, the purchase view opens instead and the player chooses there.
    if (payment == PaymentType::SolveCurrency || payment == PaymentType::EraserCurrency) {
        SetActivePowerup(type);
        Play(_startOneShotPlayer);
        return;
    }
    // Initialize sends Freeze to another handler, so what is not Solve here is taken as Eraser.
    // The booster item for Solve is named Hint.
    OpenPurchaseView(type == PowerupType::Solve ? GameItemType::Hint : GameItemType::Eraser);
}

void PowerupManager::OnPowerupFreezeIdleClicked(PowerupButton&) {
    auto* countdowner = _countdowner.Get();
    // A press while the clock is already frozen is ignored, so a second freeze is not spent on top
    // of the first.
    if (!_canUsePowerup || !countdowner || countdowner->FreezeTimeLeft() > 0) return;
    if (GetPaymentRet(PowerupType::Freeze).first == PaymentType::FreezeCurrency) {
        UseFreeze();
        Feedback();
        return;
    }
    OpenPurchaseView(GameItemType::Freeze);
}

void PowerupManager::OnPowerupButtonActiveClicked(PowerupButton&) {
    // Payment is taken on use and not on arming, so calling it off has nothing to give back.
    SetActivePowerup(std::nullopt);
    Play(_abortOneShotPlayer);
}

void PowerupManager::Update() {
    if (!_activePowerup) return;
    // Solve is the one type polled here, because its target is hit in the world and not through
    // the UI. An armed Eraser gets its tap through the hint rows' ClickedCallback.
    switch (*_activePowerup) {
        case PowerupType::Solve: {
            const engine::Input& input = engine::Input::Current();
            if (!input.PointerDown()) return;
            // A press on a button or a popup over the board is theirs, not a press on the slot behind them.
            const auto& events = engine::ui::EventSystem::Current();
            if (events.IsPointerOverUI(-1) || (input.TouchCount() > 0 && events.IsPointerOverUI(input.GetTouch(0).fingerId))) return;
            // The main camera stands in when no camera is set.
            engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
            if (!camera) return;
            const engine::Vec2 screen = input.PointerPosition();
            OnSolvePress(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
            return;
        }
        case PowerupType::Eraser:
        case PowerupType::Freeze: return;
        default: engine::Log::Error(kTag, "Active powerup undefined!"); return;
    }
}

void PowerupManager::OnSolvePress(engine::Vec3 worldPoint) {
    if (_activePowerup != PowerupType::Solve) return;
    PersonSlot* slot = PersonSlot::TryHitPersonSlot(worldPoint);
    // Tested before Pay, so a press beside the slots, or on one the predicate turns down, costs
    // nothing and leaves Solve armed. With no predicate set, no slot can be solved.
    if (!slot || !_canSolveSlot || !_canSolveSlot(*slot)) return;
    const GameItem cost = Pay(PowerupType::Solve);
    // Comes after Pay so that listeners get the cost really taken, and before the disarm, so they
    // still find Solve armed.
    UseSolveCallback.InvokeLogged("PowerupManager.UseSolve", slot, cost);
    SetActivePowerup(std::nullopt);
    RuntimeData::GameplayStats().IncrementHints();
    Feedback();
}

void PowerupManager::OnHintItemClicked(HintItem& item) {
    // The rows raise their click whether or not anything is armed, so this test keeps an ordinary
    // tap on a clue from being paid for.
    if (_activePowerup != PowerupType::Eraser || !item.GetSceneObject().IsActiveInHierarchy()) return;
    const auto& data = item.Data();
    // A row without data, or one whose hint is already achieved, is turned down before Pay, and
    // the eraser stays armed for another row.
    if (!data || data->IsAchieved()) return;
    const GameItem cost = Pay(PowerupType::Eraser);
    UseEraserCallback.InvokeLogged("PowerupManager.UseEraser", &item, cost);
    RuntimeData::GameplayStats().IncrementErasers();
    SetActivePowerup(std::nullopt);
    Feedback();
}

// --- freeze ---------------------------------------------------------------------------------------------------

void PowerupManager::UseFreeze() {
    // Paid up front, then the freeze takes one of two routes. With the button, clock, bullet and
    // burst all there, a shot flies to the clock and the freeze starts as it lands; otherwise a
    // clock gets the bare value at once.
    const GameItem cost = Pay(PowerupType::Freeze);
    GamePowerupManager* catalogue = Catalogue();
    const PowerupData* data = catalogue ? catalogue->GetData(PowerupType::Freeze) : nullptr;
    const float value = data ? data->PowerupValue() : 0;
    PowerupButton* button = GetPowerupButton(PowerupType::Freeze);
    Countdowner* countdowner = _countdowner.Get();
    auto* bullet = _freezeBulletRectTransform.Get();
    auto* burst = _freezeExplodeRectTransform.Get();
    if (button && countdowner && bullet && burst) {
        // The clock is held during the flight so that the animation costs the player no time: a
        // delay of 0.15 and a flight of 0.5 make 0.65 seconds. The landing callback lets it go
        // again.
        countdowner->SetIsPaused(true);
        // The freeze time is set only when the shot lands, so until then the check in
        // OnPowerupFreezeIdleClicked would let another press through. Turning the button off
        // covers the flight.
        button->SetIdleButtonInteractable(false);
        if (auto* icon = button->IconImage()) bullet->GetTransform().SetPosition(icon->GetSceneObject().GetTransform().GetPosition());
        bullet->GetSceneObject().SetActive(true);
        // The callbacks run later, when any of these objects may be gone, so they hold Refs and
        // test each one.
        engine::Ref<PowerupButton> buttonRef(button);
        engine::Ref<Countdowner> countdownerRef(countdowner);
        engine::Ref<engine::RectTransform> bulletRef(bullet), burstRef(burst);
        auto sequence = engine::tween::MakeSequence(*this);
        sequence.AppendInterval(kFreezeShotDelay);
        // The burst's position is read now, as the sequence is built; if the burst is moved during
        // the flight, the shot still goes to the old place.
        sequence.Append(engine::tween::Move(bullet->GetTransform(), burst->GetTransform().GetPosition(), kFreezeShotDuration));
        sequence.AppendCallback(*this, [buttonRef, countdownerRef, bulletRef, burstRef, value] {
            if (auto* b = burstRef.Get()) b->GetSceneObject().SetActive(true);
            if (auto* b = bulletRef.Get()) b->GetSceneObject().SetActive(false);
            if (auto* b = buttonRef.Get()) b->SetIdleButtonInteractable(true);
            if (auto* c = countdownerRef.Get()) {
                // The time is given before the pause ends, so the clock starts again already
                // frozen.
                c->SetFreezeTimeLeft(value + kFreezeShotBonus);
                c->SetIsPaused(false);
            }
        });
        sequence.AppendInterval(kFreezeBurstDuration);
        sequence.AppendCallback(*this, [burstRef] {
            if (auto* b = burstRef.Get()) b->GetSceneObject().SetActive(false);
        });
    } else if (countdowner) {
        countdowner->SetFreezeTimeLeft(value);
    }
    RuntimeData::GameplayStats().IncrementFreeze();
    UseFreezeCallback.InvokeLogged("PowerupManager.UseFreeze", cost);
    // Freeze may have been fired without being armed. The call also clears a Solve or Eraser that
    // was armed when Freeze was pressed.
    SetActivePowerup(std::nullopt);
}

void PowerupManager::OnFreezeTimeLeftChanged(float freezeTimeLeft) {
    auto* effect = _freezeEffectGO.Get();
    if (!effect) return;
    // This runs on each change of the remaining time, so the effect is switched on only if it is
    // off. At 0 or below it goes off.
    if (freezeTimeLeft > 0) {
        if (!effect->IsActiveSelf()) effect->SetActive(true);
    } else {
        effect->SetActive(false);
    }
}

void PowerupManager::SetFreezePartsHidden() {
    if (auto* b = _freezeBulletRectTransform.Get()) b->GetSceneObject().SetActive(false);
    if (auto* b = _freezeExplodeRectTransform.Get()) b->GetSceneObject().SetActive(false);
    SetActive(_freezeEffectGO, false);
}

// --- boosters -------------------------------------------------------------------------------------------------

void PowerupManager::PurchaseBooster(GameItemType booster) {
    // The switch both names the placement for the shop and filters: an item that is none of the
    // three boosters returns before any settings are read.
    const char* placement = nullptr;
    switch (booster) {
        case GameItemType::Freeze: placement = "freeze_buy"; break;
        case GameItemType::Eraser: placement = "eraser_buy"; break;
        case GameItemType::Hint: placement = "solve_buy"; break;
        default: return;
    }
    auto settings = EconomyDataService::GetBoosterSettings(booster);
    GameCurrencyManager* wallet = Wallet();
    if (!settings || !wallet) return;
    // Having exactly the price is enough. At a price of 100, 99 coins open the shop and nothing is
    // charged.
    if (wallet->HardCurrency() < settings->Cost) {
        if (GameManager* gm = Gm()) gm->ShowShopPopup(true, placement);
        return;
    }
    if (auto* view = boosterPurchaseView.Get()) view->SetActive(false);
    const PowerupType type = GameItemTypeExtensions::ToPowerupType(booster);
    wallet->AddHardCurrency(-settings->Cost, true);
    // Credited before arming, because a use is paid from the owned count. With none owned, a Solve
    // bought as a pack of 3 leaves 2 after its first use.
    wallet->AddPowerupCurrency(type, settings->Amount, true);
    SetActivePowerup(type);
}

std::string PowerupManager::GetPowerupAdPlacement(PowerupType type) const { return GetPowerupAdPlacement(type, _gameplayMode); }

std::string PowerupManager::GetPowerupAdPlacement(PowerupType type, GameplayMode mode) {
    struct Row {
        PowerupType type;
        GameplayMode mode;
        std::string_view placement;
    };
    using C = GameConstants;
    // One row for each of the three power-ups in each of four modes. A new gameplay mode needs
    // three more rows, or its lookups end in the error below.
    static constexpr Row kPlacements[] = {
        {PowerupType::Solve, GameplayMode::Default, C::RVPlacementAdSolve},
        {PowerupType::Solve, GameplayMode::StoryClassic, C::RVPlacementAdSolveStory},
        {PowerupType::Solve, GameplayMode::StoryGraph, C::RVPlacementAdSolveStoryGraph},
        {PowerupType::Solve, GameplayMode::DailyChallenge, C::RVPlacementAdSolveDailyChallenge},
        {PowerupType::Eraser, GameplayMode::Default, C::RVPlacementAdEraser},
        {PowerupType::Eraser, GameplayMode::StoryClassic, C::RVPlacementAdEraserStory},
        {PowerupType::Eraser, GameplayMode::StoryGraph, C::RVPlacementAdEraserStoryGraph},
        {PowerupType::Eraser, GameplayMode::DailyChallenge, C::RVPlacementAdEraserDailyChallenge},
        {PowerupType::Freeze, GameplayMode::Default, C::RVPlacementAdFreeze},
        {PowerupType::Freeze, GameplayMode::StoryClassic, C::RVPlacementAdFreezeStory},
        {PowerupType::Freeze, GameplayMode::StoryGraph, C::RVPlacementAdFreezeStoryGraph},
        {PowerupType::Freeze, GameplayMode::DailyChallenge, C::RVPlacementAdFreezeDailyChallenge},
    };
    for (const Row& row : kPlacements)
        if (row.type == type && row.mode == mode) return std::string(row.placement);
    // No row fits both the type and the mode: the error is logged and the caller gets an empty
    // string.
    engine::Log::Error(kTag, "Powerup ad placement undefined!");
    return {};
}

void PowerupManager::OnWatchBoosterAd(GameItemType booster) {
    // Until the reward callback runs nothing is counted, reported or credited.
    RVAdManager* rewarded = RewardedGate::Ready(Gm());
    if (!rewarded) return;
    const PowerupType type = GameItemTypeExtensions::ToPowerupType(booster);
    // The reward may come after the level scene has gone: the power-up still reaches the player's count, and
    // only arming or firing it needs the bar.
    engine::Ref<PowerupManager> self(this);
    // Copied now, because the manager may be gone or on another level when the reward comes. The
    // report then still names the level where the ad was started.
    const GameplayMode mode = _gameplayMode;
    const int level = _levelNumber, attempt = _attemptCount;
    rewarded->Show(GetPowerupAdPlacement(type), [self, booster, type, mode, level, attempt] {
        PowerupManager* bar = self.Get();
        if (auto* view = bar ? bar->boosterPurchaseView.Get() : nullptr) view->SetActive(false);
        GameCurrencyManager* wallet = Wallet();
        if (!wallet) return;
        // The watch is counted once the reward has come, not when the ad opens.
        BoosterService::DecreaseAdWatch(booster);
        switch (type) {
            case PowerupType::Freeze: SendAnalytics([&](BaseAnalyticClient& c) { c.GetFreeze(mode, level, attempt); }); break;
            case PowerupType::Eraser: SendAnalytics([&](BaseAnalyticClient& c) { c.GetEraser(mode, level, attempt); }); break;
            case PowerupType::Solve: SendAnalytics([&](BaseAnalyticClient& c) { c.GetSolve(mode, level, attempt); }); break;
            default: engine::Log::Error(kTag, "Powerup ad reward undefined!"); return;
        }
        // The unit has to be in the wallet before the bar acts, because UseFreeze pays through the
        // owned count: with none owned, a freeze goes to 1 here and straight back to 0.
        wallet->AddPowerupCurrency(type, 1, true);
        if (!bar) return;
        // Freeze needs no target and fires at once; Solve and Eraser are armed and wait for the
        // player's tap.
        if (type == PowerupType::Freeze) bar->UseFreeze();
        else bar->SetActivePowerup(type);
    });
}

// Ends the tweens owned by this manager, the freeze shot among them, so their callbacks do not run
// on after it.
void PowerupManager::OnDestroy() { engine::tween::KillAll(*this); }

// Makes the bar, its three buttons, the description panel and the freeze visuals on `canvas`.
// Initialize is left to the caller, and until it runs no button, wallet or clock listener is in
// place.
PowerupManager& PowerupManager::Build(engine::SceneObject& canvas) {
    engine::BuildHold hold;
    namespace ui = engine::ui;
    ui::ViewBuilder b(canvas);
    // Under the clue panel, its count badges clear of the panel's lower edge.
    b.Panel("PowerupBar").Anchor({0.5f, 0.644f}).Size({420, 112});
    // Taken before the next element is added, since Last() moves on with each one; the row below
    // is taken early for the same reason.
    auto& barObject = b.Last();
    auto& bar = barObject.AddComponent<PowerupManager>();
    bar._powerupParentGO = &barObject;
    b.Panel("Buttons").Stretch().Horizontal(36, {}, ui::TextAnchor::MiddleCenter);
    auto& row = b.Last();
    for (auto [type, icon] : {std::pair{PowerupType::Solve, "💡"}, std::pair{PowerupType::Eraser, "🧽"}, std::pair{PowerupType::Freeze, "❄️"}})
        bar._powerupButtons.push_back(&PowerupButton::Build(row, type, icon));
    b.End();
    b.End();
    // Built on the bar itself and not in the row of buttons, so the row's horizontal layout does
    // not place it.
    bar._descPanel = &PowerupDescPanel::Build(barObject);
    // The frost over the screen while the clock is frozen, and the shot that flies to the clock.
    b.Image("FreezeEffect", engine::Color::FromBytes(170, 215, 255).WithAlpha(0.22f)).Stretch().RaycastTarget(false).Active(false);
    // The frost and the bullet are made after the bar's panels are closed, so they belong to the
    // canvas and stay apart from the bar's own visibility. The frost covers the screen and is no
    // raycast target, so presses still reach the board.
    bar._freezeEffectGO = &b.Last();
    b.Image("FreezeBullet", engine::Sprite::Emoji("❄️")).Anchor({0.5f, 0.5f}).Size({64, 64}).RaycastTarget(false).Active(false);
    bar._freezeBulletRectTransform = b.Last().GetRectTransform();
    return bar;
}

}  // namespace kinloom
