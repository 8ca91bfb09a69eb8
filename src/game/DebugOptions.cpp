/*
 * Fills the debug panel with cheats for banners, the live-ops clock and profile, balances, the
 * level and the ad SDKs. Register puts one DebugOptions object on the panel outside production,
 * and Options describes its buttons, fields and switch as callbacks into that object. Callbacks
 * look up the services they need when they run, so a service that is absent makes a read give a
 * neutral value and a write do nothing. Balance and level writes go through CheatHelper hooks in
 * the redesign and straight to the GameManager otherwise. The three display buttons add text rows
 * whose ids are remembered so that the next press can replace them.
 */
#include "game/DebugOptions.h"

#include <cmath>
#include <memory>

#include "app/CheatHelper.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "foundation/config/Profile.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/LiveOpsLogger.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/prebid/PreBid.h"

namespace kinloom {

namespace {

using sdk::debug::Option;
using sdk::debug::OptionKind;
using sdk::debug::OptionsPanel;

// Can be null, so each use checks it. Callers ask again every time instead of keeping the pointer,
// which lets the panel pick up a service that appears later.
DebugService* Debug() { return LiveOpsSystem::FindIfInitialized<DebugService>(); }

// Null both when live-ops is not initialised and when it has no profile yet.
kinloom::Activity* ProfileActivity() {
    auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
    return liveOps && liveOps->Profile ? &liveOps->Profile->Activity() : nullptr;
}

// Null in the redesign even if a GameManager exists, so the balance and level getters built on it
// show 0 there.
GameManager* OldRoot() { return RuntimeData::Redesign() ? nullptr : GameManager::Current(); }

// Maps the numeric status of a test to text; DisplayActiveExperiments filters on the same 1 that
// is named Active here. A number outside 0 to 4 gives Unknown instead of failing.
const char* StatusName(int status) {
    switch (status) {
    case 0: return "Inactive";
    case 1: return "Active";
    case 2: return "Finished";
    case 3: return "FinishedWithoutChange";
    case 4: return "Collecting";
    }
    return "Unknown";
}

// Three states pass through: true, false and no value, the last being distinct from false. Without
// hooks, or with the callback unset, the press has no effect.
void SetBanner(std::optional<bool> state) {
    if (const auto* hooks = CheatHelper::Find(); hooks && hooks->SetBannerState) hooks->SetBannerState(state);
}

Option Button(std::string name, std::string category, std::function<void()> press, int sort = 0) {
    Option o;
    o.name = std::move(name);
    o.category = std::move(category);
    o.sortOrder = sort;
    o.kind = OptionKind::Button;
    o.press = std::move(press);
    return o;
}

// The panel works in doubles while the game works in ints, so the two accessors are wrapped. Every
// int fits a double exactly, so reading loses nothing; only writing needs the guards below.
Option Number(std::string name, std::string category, std::function<int()> get, std::function<void(int)> set,
              std::string displayName = {}) {
    Option o;
    o.name = std::move(name);
    o.displayName = std::move(displayName);
    o.category = std::move(category);
    o.kind = OptionKind::Number;
    o.getNumber = [get] { return static_cast<double>(get()); };
    // Fields hold whole numbers: a typed fraction is cut off, an out-of-range one clamped.
    o.setNumber = [set](double v) {
        // NaN would pass through trunc and clamp unchanged, and converting it to int is undefined
        // behaviour, so the input is dropped and the old value stays. Ordinary input follows the
        // cut and the clamp: 3.9 sets 3, -3.9 sets -3 and 1e12 sets 2147483647.
        if (std::isnan(v)) return;
        set(static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)));
    };
    return o;
}

}  // namespace

void DebugOptions::Register() {
    // A production build carries no cheats: nothing reaches the panel.
    if (LiveOpsService::SettingsEnvironment() == sdk::liveops::Environment::Production) return;
    auto& panel = OptionsPanel::Current();
    panel.AddOptionContainer(std::make_shared<DebugOptions>());
    // Evaluated when the panel asks for the text, so it reflects the service at that moment and
    // not at registration.
    panel.infoText = [] {
        DebugService* debug = Debug();
        if (!debug) return std::string("Live-ops services: not created");
        return "User ID: " + debug->GetUserID() + "\nExperiments:\n" + debug->GetActiveExperiments();
    };
}

// The callbacks capture this as a raw pointer, so the object must live as long as its options can
// be pressed; Register hands it over in a shared_ptr. Getter and setter share a name, and the
// number of arguments in each lambda picks the overload.
std::vector<Option> DebugOptions::Options() {
    std::vector<Option> out;
    out.push_back(Button("EnableBannerAdsDebug", "Ads", [this] { EnableBannerAdsDebug(); }));
    out.push_back(Button("DisableBannerAdsDebug", "Ads", [this] { DisableBannerAdsDebug(); }));
    out.push_back(Button("ClearBannerAdsDebug", "Ads", [this] { ClearBannerAdsDebug(); }));
    out.push_back(Number("CheatHourOffset", "LiveOps", [this] { return CheatHourOffset(); }, [this](int v) { CheatHourOffset(v); }));
    out.push_back(Button("AddLiveOpsDay", "LiveOps", [this] { AddLiveOpsDay(); }));
    out.push_back(Button("ResetLiveOpsProfile", "LiveOps", [this] { ResetLiveOpsProfile(); }));
    out.push_back(Button("LogAllLiveOps", "LiveOps", [this] { LogAllLiveOps(); }));
    out.push_back(Button("ResetProfileAndDisplayABTest", "LiveOps", [this] { ResetProfileAndDisplayABTest(); }));
    // Built by hand because the helpers above cover only buttons and numbers.
    Option debug;
    debug.name = "SetLiveOpsDebug";
    debug.category = "LiveOps";
    debug.kind = OptionKind::Switch;
    debug.getSwitch = [this] { return SetLiveOpsDebug(); };
    debug.setSwitch = [this](bool v) { SetLiveOpsDebug(v); };
    out.push_back(std::move(debug));
    out.push_back(Button("DisplayABTestData", "LiveOpsDisplay", [this] { DisplayABTestData(); }, 110));
    out.push_back(Button("DisplayActiveExperiments", "LiveOpsDisplay", [this] { DisplayActiveExperiments(); }, 130));
    out.push_back(Button("DisplayActiveSegments", "LiveOpsDisplay", [this] { DisplayActiveSegments(); }, 150));
    struct Field {
        const char* name;
        GameItemType type;
        const char* display;
    };
    // One table drives all the balance fields. A new kind needs a row here and a case in both
    // Currency overloads, otherwise its field reads 0 and, outside the redesign, ignores what is
    // typed.
    for (Field f : {Field{"Coin", GameItemType::Coin, ""}, Field{"Hammer", GameItemType::Hammer, ""},
                    Field{"Hint", GameItemType::Hint, ""}, Field{"Eraser", GameItemType::Eraser, ""},
                    Field{"Freeze", GameItemType::Freeze, ""}, Field{"EventCurrency", GameItemType::Event, "CNY Ingot"}}) {
        // Copied into the lambdas by value, since f is gone once its pass of the loop ends.
        const GameItemType type = f.type;
        out.push_back(Number(f.name, "Currency", [this, type] { return Currency(type); },
                             [this, type](int v) { Currency(type, v); }, f.display));
    }
    out.push_back(Number("LevelNumber", "Progress", [this] { return LevelNumber(); }, [this](int v) { LevelNumber(v); }));
    out.push_back(Button("ShowMediationDebugger", "Mediation", [this] { ShowMediationDebugger(); }));
    out.push_back(Button("EnablePreBidTesting", "Mediation", [this] { EnablePreBidTesting(); }));
    return out;
}

// --- Ads ----------------------------------------------------------------------------------------------------

void DebugOptions::EnableBannerAdsDebug() { SetBanner(true); }
void DebugOptions::DisableBannerAdsDebug() { SetBanner(false); }
// Passes no value rather than false, so the hook can tell clearing the override from switching
// banners off.
void DebugOptions::ClearBannerAdsDebug() { SetBanner(std::nullopt); }

// --- live-ops ---------------------------------------------------------------------------------------------

int DebugOptions::CheatHourOffset() const {
    DebugService* debug = Debug();
    // The service keeps fractional hours, so the field shows them cut to a whole number: 24.5
    // appears as 24.
    return debug ? static_cast<int>(debug->CheatHoursOffset()) : 0;
}

// The field holds an absolute offset but the service takes a difference, so the current offset is
// subtracted. With 24 hours set, typing 10 adds -14, and typing the same number again adds 0.
void DebugOptions::CheatHourOffset(int hours) {
    if (DebugService* debug = Debug()) debug->AddCheatHours(static_cast<float>(hours) - debug->CheatHoursOffset());
}

// Adds to the present offset, so repeated presses accumulate: two presses from 0 give 48 hours.
// The panel is closed and opened again on its options tab even when there is no service to
// advance.
void DebugOptions::AddLiveOpsDay() {
    if (DebugService* debug = Debug()) {
        debug->AddCheatHours(24);
        engine::Log::Info("DebugOptions", engine::Format("The live-ops clock runs {0} hours ahead", debug->CheatHoursOffset()));
    }
    auto& panel = OptionsPanel::Current();
    panel.HideDebugPanel();
    panel.ShowDebugPanel(sdk::debug::PanelTab::Options);
}

void DebugOptions::ResetLiveOpsProfile() {
    if (DebugService* debug = Debug()) debug->ResetProfile();
}

void DebugOptions::LogAllLiveOps() { LiveOpsLogger::LogAll(); }

// The reset is called first so that the rows are read from the config service after it, not
// before.
void DebugOptions::ResetProfileAndDisplayABTest() {
    ResetLiveOpsProfile();
    DisplayABTestData();
}

// Reads as off while there is no profile, which is also when the setter below has nothing to write
// to.
bool DebugOptions::SetLiveOpsDebug() const {
    const kinloom::Activity* activity = ProfileActivity();
    return activity && activity->Debug();
}

void DebugOptions::SetLiveOpsDebug(bool value) {
    if (kinloom::Activity* activity = ProfileActivity()) activity->Debug(value);
}

// Removes the rows of the previous press by their ids before adding the new ones, otherwise every
// press would pile up another copy. Each display passes its own list, so refreshing one leaves the
// others' rows in place. With no texts the old rows simply disappear.
void DebugOptions::ReplaceTexts(std::vector<OptionsPanel::OptionId>& list, const std::string& name,
                                const std::string& category, int sortOrder, const std::vector<std::string>& texts) {
    auto& panel = OptionsPanel::Current();
    for (OptionsPanel::OptionId id : list) panel.RemoveOption(id);
    // Must follow the removal, because the ids are the only handle on the old rows, and precede
    // the adding, so that no removed id is kept.
    list.clear();
    for (const std::string& text : texts) {
        Option o;
        o.name = name;
        o.category = category;
        o.sortOrder = sortOrder;
        o.kind = OptionKind::Text;
        o.text = text;
        list.push_back(panel.AddOption(std::move(o)));
    }
}

// Lists the tests whatever their status, with the status spelled out; the experiments display
// below keeps only the running ones.
void DebugOptions::DisplayABTestData() {
    std::vector<std::string> texts;
    for (const auto& t : sdk::liveops::ConfigService::Instance().AbTests())
        texts.push_back(engine::Format("Test Name: {0}, Cohort: {1}, Status: {2}\n", t.name, t.variant, StatusName(t.status)));
    ReplaceTexts(_abTestOptionsList, "AB Test", "LiveOps", 111, texts);
}

void DebugOptions::DisplayActiveExperiments() {
    std::vector<std::string> texts;
    for (const auto& t : sdk::liveops::ConfigService::Instance().AbTests())
        if (t.status == 1) texts.push_back("Name: " + t.name + ", Var: " + t.variant);
    ReplaceTexts(_experimentOptionsList, "Active Experiment", "LiveOps Experiments", 131, texts);
}

void DebugOptions::DisplayActiveSegments() {
    std::vector<std::string> texts;
    for (const std::string& s : sdk::liveops::ConfigService::Instance().Segments()) texts.push_back("Segment Name: " + s + "\n");
    ReplaceTexts(_segmentOptionsList, "Active Segments", "AB Tests", 151, texts);
}

// --- balances and level -------------------------------------------------------------------------------------

int DebugOptions::Currency(GameItemType type) const {
    GameManager* root = OldRoot();
    GameCurrencyManager* wallet = root ? root->CurrencyManager() : nullptr;
    if (!wallet) return 0;
    switch (type) {
    case GameItemType::Coin: return wallet->HardCurrency();
    case GameItemType::Hammer: return wallet->TownCurrency();
    case GameItemType::Hint: return wallet->SolveCurrency();
    case GameItemType::Eraser: return wallet->EraserCurrency();
    case GameItemType::Freeze: return wallet->FreezeCurrency();
    case GameItemType::Event: return wallet->EventCurrency();
    default: return 0;
    }
}

// Sets the balance to the typed number instead of adding it. In the redesign the hook receives the
// kind and value and the method returns before touching the old wallet; the getter keeps showing 0
// there even after a successful write.
void DebugOptions::Currency(GameItemType type, int value) {
    if (RuntimeData::Redesign()) {
        if (const auto* hooks = CheatHelper::Find(); hooks && hooks->SetCurrency) hooks->SetCurrency(type, value);
        return;
    }
    GameManager* root = GameManager::Current();
    GameCurrencyManager* wallet = root ? root->CurrencyManager() : nullptr;
    // The root can exist without a wallet, so both are checked before the switch.
    if (!wallet) return;
    switch (type) {
    case GameItemType::Coin: wallet->SetHardCurrency(value, true); break;
    case GameItemType::Hammer: wallet->SetTownCurrency(value, true); break;
    case GameItemType::Hint: wallet->SetSolveCurrency(value, true); break;
    case GameItemType::Eraser: wallet->SetEraserCurrency(value, true); break;
    case GameItemType::Freeze: wallet->SetFreezeCurrency(value, true); break;
    case GameItemType::Event: wallet->SetEventCurrency(value, true); break;
    default: break;
    }
}

int DebugOptions::LevelNumber() const {
    GameManager* root = OldRoot();
    GameProgressManager* progress = root ? root->ProgressManager() : nullptr;
    return progress ? progress->LevelNumber() : 0;
}

// Splits the same way as the balance setter: the hook alone in the redesign, the progress manager
// otherwise, and nothing when the one needed is absent.
void DebugOptions::LevelNumber(int value) {
    if (RuntimeData::Redesign()) {
        if (const auto* hooks = CheatHelper::Find(); hooks && hooks->SetLevel) hooks->SetLevel(value);
        return;
    }
    GameManager* root = GameManager::Current();
    if (GameProgressManager* progress = root ? root->ProgressManager() : nullptr) progress->SetLevelNumber(value, true);
}

// --- advertisement SDKs ---------------------------------------------------------------------------------------

void DebugOptions::ShowMediationDebugger() { sdk::ads::AdMediation::Current().ShowMediationDebugger(); }

// Turns on test mode and logging together. No option on the panel switches them off again.
void DebugOptions::EnablePreBidTesting() {
    auto& preBid = sdk::prebid::PreBid::Current();
    preBid.SetTestMode(true);
    preBid.EnableLogging(true);
}

}  // namespace kinloom
