/*
 * Holds two widgets over NoAdsService: a reminder that a period is about to end, and a badge with
 * the time left. Both look the service up through FindIfInitialized and do without it when there
 * is none. The reminder decides in Start whether to appear and then polls the time; the badge
 * follows OnNoAdsStatusChanged while it is enabled. Each type's Register adds a prefab whose
 * BuildInto creates the children and binds them to the component's fields.
 */
#include "liveops/NoAdsViews.h"

#include <algorithm>

#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "liveops/TimeUtils.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

const Color kInk = Color::FromBytes(88, 58, 44);
const Color kChip = Color::FromBytes(255, 248, 236);
const Color kPlus = Color::FromBytes(108, 186, 104);

std::string Translate(const std::string& id, const std::string& fallback) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? L10NData(id, fallback).GetTranslateValue(*localizer) : fallback;
}

// Engine time cut to whole seconds, to compare with the last second drawn: 7.2 and 7.9 both give
// 7.
int64_t RunningSecond() { return static_cast<int64_t>(engine::Engine::Current().GetTime().TimeSeconds()); }

int32_t WholeSeconds(engine::TimeSpan span) {
    // Clamped before the cast so that the value fits: -3 gives 0, 59.9 gives 59, and anything
    // above INT32_MAX gives INT32_MAX.
    return static_cast<int32_t>(std::clamp(span.TotalSeconds(), 0.0, double(INT32_MAX)));
}

}  // namespace

// --- the reminder --------------------------------------------------------------------------------------

NoAdsService* NoAdsExpireReminder::Service() {
    // Looked up until found, then kept, so a reminder built before the system is initialised can
    // still find the service later.
    if (!noAdsService) noAdsService = LiveOpsSystem::FindIfInitialized<NoAdsService>();
    return noAdsService;
}

void NoAdsExpireReminder::Start() {
    // BuildInto adds the component before it binds expiredText, so an enable at that point would
    // find no text to fill; this call sets it once the children exist.
    OnEnable();
    if (auto* o = parentObject.Get()) o->SetActive(false);
    if (!RuntimeData::NoAdsExpireNotif()) return;
    // Shown once per flag.
    RuntimeData::SetNoAdsExpireNotif(false);
    expireCounter = false;
    if (NoAdsService* service = Service(); service && service->isNoAdsActive) {
        const engine::TimeSpan remaining = service->GetNoAdsTimeLeft();
        // The reminder appears only for a running period with less than kSoonSeconds left; a
        // longer one, or none, keeps it hidden. The expired text therefore comes up only from
        // Update, when a countdown shown here reaches zero.
        expireCounter = remaining.TotalSeconds() < kSoonSeconds;
        SetExpireText(remaining);
    }
    ShowReminder(expireCounter, expireCounter);
}

void NoAdsExpireReminder::OnEnable() {
    if (auto* t = expiredText.Get()) t->SetText(Translate(expiredId, expiredDefault));
}

void NoAdsExpireReminder::Update() {
    if (!expireCounter) return;
    const int64_t second = RunningSecond();
    if (second == lastSecond) return;
    lastSecond = second;
    NoAdsService* service = Service();
    const engine::TimeSpan remaining = service ? service->GetNoAdsTimeLeft() : engine::TimeSpan();
    // The service never returns a negative time and counts in whole seconds, so the comparison
    // with exactly zero is reached. A missing service ends the countdown in the same way.
    if (remaining.Ticks() == 0) {
        // Stops later updates, so the expired text stays up.
        expireCounter = false;
        ShowReminder(true, false);
    }
    SetExpireText(remaining);
}

// Both texts fill the same panel, so exactly one of them is switched on, even while the panel
// itself is hidden.
void NoAdsExpireReminder::ShowReminder(bool shown, bool soon) {
    if (auto* o = parentObject.Get()) o->SetActive(shown);
    if (auto* t = willExpireText.Get()) t->GetSceneObject().SetActive(soon);
    if (auto* t = expiredText.Get()) t->GetSceneObject().SetActive(!soon);
}

void NoAdsExpireReminder::SetExpireText(engine::TimeSpan remaining) {
    if (auto* t = willExpireText.Get())
        t->SetText(engine::Format(Translate(willExpireId, willExpireDefault), TimeUtils::FormatTime(WholeSeconds(remaining))));
}

void NoAdsExpireReminder::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }, .uiRoot = true});
}

NoAdsExpireReminder& NoAdsExpireReminder::BuildInto(engine::SceneObject& root) {
    // Added before the children are built, because Bind writes into its fields.
    auto& reminder = root.AddComponent<NoAdsExpireReminder>();
    ui::ViewBuilder b(root);
    b.Panel("Reminder", Sprite::Shape("shape/rounded?r=30"), kChip).Stretch().Bind(reminder.parentObject);
    b.Text("WillExpire", "", 30).Stretch({16, 16, 8, 8}).Color(kInk).RaycastTarget(false).Bind(reminder.willExpireText);
    b.Text("Expired", "", 30).Stretch({16, 16, 8, 8}).Color(kInk).RaycastTarget(false).Bind(reminder.expiredText);
    b.End();
    return reminder;
}

// --- the badge -----------------------------------------------------------------------------------------

void TemporaryNoAdsView::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [] {
        // Looked up at the click, not when the badge starts, so a click before the system is
        // initialised does nothing and a later one works.
        if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) offers->ShowOffers(kPlacement, nullptr);
    });
}

void TemporaryNoAdsView::OnEnable() {
    // Looked up again on each enable, so a badge first enabled before the system was initialised
    // finds the service next time.
    _noAdsService = LiveOpsSystem::FindIfInitialized<NoAdsService>();
    if (!_noAdsService) return Apply(false);
    statusChanged_ = _noAdsService->OnNoAdsStatusChanged.Add(*this, [this](bool active) { Apply(active); });
    // The event reports only changes, so a period that is already running must be read here.
    Apply(_noAdsService->isNoAdsActive);
}

// A disabled badge misses status changes; the next OnEnable reads the state again.
void TemporaryNoAdsView::OnDisable() { statusChanged_.Disconnect(); }

void TemporaryNoAdsView::Apply(bool active) {
    _isActive = active;
    if (auto* o = _plusIcon.Get()) o->SetActive(!active);
    if (auto* i = _noAdsImage.Get()) i->SetSprite(active ? _noAdsActiveSprite : _noAdsDisabledSprite);
    if (!active)
        if (auto* t = _titleText.Get()) t->SetText("INACTIVE");
    // Shows the time at once instead of a frame later; for an inactive badge it returns early and
    // the text above stays.
    Update();
}

void TemporaryNoAdsView::Update() {
    if (!_isActive || !_noAdsService) return;
    if (auto* t = _titleText.Get()) t->SetText(TimeUtils::FormatTime(WholeSeconds(_noAdsService->GetNoAdsTimeLeft())));
}

void TemporaryNoAdsView::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }, .uiRoot = true});
}

TemporaryNoAdsView& TemporaryNoAdsView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<TemporaryNoAdsView>();
    // Both sprites are set before the image is built, since it starts with the disabled one.
    view._noAdsActiveSprite = Sprite::Emoji("\U0001F6AB");
    view._noAdsDisabledSprite = Sprite::Emoji("\U0001F4FA");
    ui::ViewBuilder b(root);
    b.Panel("Badge", Sprite::Shape("shape/rounded?r=34"), kChip).Stretch();
    // The button sits on the badge panel itself; the icon and the title turn RaycastTarget off so
    // that they do not take its clicks.
    view._button = &b.Last().AddComponent<ui::Button>();
    b.Image("NoAds", view._noAdsDisabledSprite).Anchor({0, 0.5f}).Pos({36, 0}).Size({52, 52}).RaycastTarget(false).Bind(view._noAdsImage);
    b.Text("Title", "", 28).Stretch({72, 56, 0, 0}).Color(kInk).RaycastTarget(false).Bind(view._titleText);
    b.Panel("Plus", Sprite::Shape("shape/circle"), kPlus).Anchor({1, 0.5f}).Pos({-28, 0}).Size({40, 40}).Bind(view._plusIcon);
    // A child of the Plus panel, so hiding _plusIcon hides the sign too. The first End closes Plus
    // and the second closes Badge.
    b.Text("PlusSign", "+", 34).Stretch().Color(Color::White()).RaycastTarget(false);
    b.End();
    b.End();
    return view;
}

}  // namespace kinloom
