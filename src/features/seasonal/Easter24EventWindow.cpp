/*
 * Runs the egg hunt window: a scrolling ladder of rows with a free and a premium reward each, an
 * egg marker beside them, a countdown, a tutorial and a premium offer. BuildInto creates the
 * objects and wires them; SetUp then pushes a data snapshot down through rows to rewards. Claims
 * travel the other way, from reward to row to window, and leave through the window's ClaimAction.
 * Rows and marker share one set of measurements, which must be taken before the marker is placed.
 * Scrolling to the current row waits until the window is active and is cancelled when it is
 * disabled.
 */
#include "features/seasonal/Easter24EventWindow.h"

#include "features/seasonal/EasterViewParts.h"

#include <algorithm>
#include <cmath>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Particles.h"
#include "engine/task/Awaitables.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/AlertView.h"
#include "foundation/ui/ScrollerExtensions.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameManager.h"
#include "platform/BannerChecker.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

constexpr const char* kTag = "Easter24EventWindow";
const Color kInk = Color::FromBytes(92, 60, 40);
const Color kCard = Color::FromBytes(255, 246, 226);
const Color kGrass = Color::FromBytes(112, 190, 96);
const Color kGold = Color::FromBytes(246, 178, 48);
const Color kRow = Color::FromBytes(255, 236, 200);
// BuildInto uses these three both for the list's layout and for the marker strip's start and
// length, so the marker stays in line with the rows when one of them changes.
constexpr float kRowHeight = 190;
constexpr float kRowSpacing = 12;
constexpr float kTopPadding = 20;

using EasterViewParts::OldLocalizer;
using EasterViewParts::Printable;

// The texts this code sets after the build go through here, so each one passes Printable first. A
// label that was not bound is skipped.
void Put(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(Printable(value));
}

// Card shapes fill their rect instead of keeping the sprite's square.
void Unkept(ui::ViewBuilder& b) {
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
}

// An unset reference is skipped, which lets the free and premium sides share code although only
// one of them has a lock.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---- reward --------------------------------------------------------------------------------------------------

void Easter24RewardView::Initialize() {
    // The buttons must be set before this runs, because a missing one is passed over and gets no
    // listener later.
    if (auto* b = claimBtn.Get()) b->onClick.Add(*this, [this] { OnClaim(); });
    if (auto* b = alertBtn.Get()) b->onClick.Add(*this, [this] { OnAlert(); });
}

// Can run again on a view that is already in use: it closes an open alert and sets the shown state
// anew. The state is changed in a local copy, so the caller's data stays as it was.
void Easter24RewardView::SetUp(const Data& data) {
    rewardId = data.RewardId;
    if (auto* view = reward.Get()) view->SetUp(data.Reward);
    if (auto* a = alert.Get()) a->SetActive(false);
    RewardState state = data.RewardState;
    // A premium reward that is Claimable while the track is not bought is shown as None, with the
    // lock on top. The free side never touches the lock.
    if (rewardType == EventRewardType::Premium) {
        Show(premiumLock, !data.HavePremium);
        // Nothing on the premium side can be claimed before the track is bought.
        if (!data.HavePremium) state = RewardState::None;
    }
    SetRewardState(state);
}

// Every part is set on each call, so the result does not depend on the state before. Each state
// has its own background. The claim button exists only in Claimable and the alert's click area
// only in None, so the two do not compete for a tap.
void Easter24RewardView::SetRewardState(RewardState state) {
    _state = state;
    Show(claimObject, state == RewardState::Claimable);
    Show(claimableBg, state == RewardState::Claimable);
    Show(alertClickObject, state == RewardState::None);
    Show(defaultBg, state == RewardState::None);
    Show(claimedBg, state == RewardState::Claimed);
    Show(checkMark, state == RewardState::Claimed);
}

// The owner is told first and the view switches afterwards, so the reward ends as Claimed even if
// the owner sets up the rows inside the call. The switch also hides the claim button, which leaves
// nothing for a second tap to hit.
void Easter24RewardView::OnClaim() {
    if (ClaimAction) ClaimAction(rewardType, rewardId);
    // At once, not when the rows are set up again.
    SetRewardState(RewardState::Claimed);
    PlayVFX();
}

void Easter24RewardView::OnAlert() {
    // The alert runs as a task of its own, and the click handler does not wait for it.
    if (auto* a = alert.Get()) a->ShowAlert(alertTime, std::string()).Forget();
}

void Easter24RewardView::PlayVFX() {
    if (auto* fx = particleFX.Get()) fx->Restart();
}

// ---- row -----------------------------------------------------------------------------------------------------

void Easter24EventEntry::Initialize() {
    engine::Ref<Easter24EventEntry> self(this);
    for (auto* side : {freeReward.Get(), premiumReward.Get()})
        if (side)
            side->ClaimAction = [self](EventRewardType type, int index) {
                if (auto* row = self.Get()) row->OnClaim(type, index);
            };
}

// The row's badge follows data.Claimed alone, whatever the states of its two rewards.
void Easter24EventEntry::SetUp(const Data& data) {
    if (auto* r = freeReward.Get()) r->SetUp(data.FreeReward);
    if (auto* r = premiumReward.Get()) r->SetUp(data.PremiumReward);
    Show(goalBadge, !data.Claimed);
    Show(claimedBadge, data.Claimed);
    Put(goalAmount, std::to_string(data.Goal));
    SetFill(data.MinGoal, data.Goal, data.CurrentProgress);
}

// The row's share of progress between the previous goal and its own. From 10 to 20, a count of 15
// gives 0.5, 20 gives 1 and 10 gives 0. The two early returns also guard the division: it is
// reached only when min < current <= max, so max - min is at least 1 even for rows whose goals are
// equal or reversed.
float Easter24EventEntry::Fill(int min, int max, int current) {
    if (current > max) return 1;
    if (current <= min) return 0;
    return static_cast<float>(current - min) / static_cast<float>(max - min);
}

void Easter24EventEntry::SetFill(int min, int max, int current) {
    if (auto* bar = progressBar.Get()) bar->SetFillAmount(Fill(min, max, current));
}

// Both label lists hold one entry per reward, since BuildReward adds the labels of the free and
// the premium side to the same row.
void Easter24EventEntry::SetLocalization(LocalizerBase* localizer) {
    for (auto& t : claimLabels) Put(t, EasterViewParts::Translate(localizer, claim));
    for (auto& t : findMoreEggsLabels) Put(t, EasterViewParts::Translate(localizer, findMoreEggs));
}

engine::RectTransform* Easter24EventEntry::GetProgressObject() const { return progressBarContainer.Get(); }

void Easter24EventEntry::OnClaim(EventRewardType type, int index) {
    if (ClaimAction) ClaimAction(type, index);
}

// ---- marker --------------------------------------------------------------------------------------------------

void Easter24CurrentProgressItem::InitCalcValues(float elementH, float topP) {
    elementHeight = elementH;
    topPadding = topP;
    elementHalf = elementH * 0.5f;
}

void Easter24CurrentProgressItem::SetUp(int currentEggs, bool dailyReached, int maxEggs) {
    Put(currentAmount, std::to_string(currentEggs));
    Show(comeBackTomorrowPopup, dailyReached);
    // The egg stays hidden until the first one is found. Its position is still set below, so it is
    // in place when it appears.
    if (auto* egg = progressEgg.Get()) egg->GetSceneObject().SetActive(currentEggs > 0);
    SetEggPosition(maxEggs, currentEggs);
}

// Places the egg by its share of the highest goal. With 10 of 40 eggs the share is 0.25, and on a
// strip 606 high the egg sits 151.5 below the strip's top. Counts past the goal stop at the lower
// end, and negative ones stay at the top.
void Easter24CurrentProgressItem::SetEggPosition(int maxValue, int currentValue) {
    SetSlidingArea(maxValue, currentValue);
    // A hunt without goals keeps the marker at the start.
    _share = maxValue > 0 ? std::clamp(static_cast<float>(std::min(maxValue, currentValue)) / static_cast<float>(maxValue), 0.f, 1.f) : 0.f;
    auto* strip = progressSliderArea.Get();
    auto* egg = progressEgg.Get();
    // The strip runs down the ladder from its top edge.
    if (strip && egg) egg->SetAnchoredPosition({0, -_share * strip->GetSize().y});
}

void Easter24CurrentProgressItem::SetSlidingArea(int maxValue, int currentValue) {
    auto* strip = progressSliderArea.Get();
    if (!strip) return;
    // With a padding of 20 and rows 190 high the strip starts at 20 + 95 = 115 below its anchor.
    // From the highest goal on it sits one row height lower, at 305. The minus sign below is there
    // because y grows upwards.
    float y = topPadding + elementHalf;
    if (currentValue >= maxValue) y += elementHeight;
    strip->SetAnchoredPosition({strip->GetAnchoredPosition().x, -y});
}

// ---- window --------------------------------------------------------------------------------------------------

std::string Easter24EventWindow::Translate(const L10NData& text) const { return EasterViewParts::Translate(OldLocalizer(), text); }

// Wires the buttons and the rows, so it has to run after both exist. It also closes the tutorial
// panel, which the build leaves open.
void Easter24EventWindow::Initialize() {
    ShowTutorial(false);
    if (auto* b = openTutorialButton.Get()) b->onClick.Add(*this, [this] { ShowTutorial(true); });
    if (auto* b = closeTutorialButton.Get()) b->onClick.Add(*this, [this] { ShowTutorial(false); });
    if (auto* b = purchasePremiumButton.Get()) b->onClick.Add(*this, [this] { OnPurchasePremium(); });
    // The returned tween can be dropped because the window keeps it in _showHideTween. The owner
    // learns of the end through OnHidden.
    if (auto* b = closePopupButton.Get()) b->onClick.Add(*this, [this] { (void)AnimateHide(); });
    engine::Ref<Easter24EventWindow> self(this);
    for (auto& row : eventEntries)
        if (auto* r = row.Get())
            r->ClaimAction = [self](EventRewardType type, int index) {
                if (auto* window = self.Get()) window->OnClaim(type, index);
            };
}

void Easter24EventWindow::ShowTutorial(bool shown) { Show(tutorialContainer, shown); }

// The fixed texts are translated anew each time the window is enabled. A scroll that was asked for
// while it was hidden starts here.
void Easter24EventWindow::OnEnable() {
    SetStaticText(OldLocalizer());
    if (_focusPending) StartFocus();
}

// Covers the texts without numbers. The ones that name the daily eggs are written by
// SetFormattedText, which needs the data from SetUp.
void Easter24EventWindow::SetStaticText(LocalizerBase* localizer) {
    Put(titleText, EasterViewParts::Translate(localizer, title));
    Put(congratsText, EasterViewParts::Translate(localizer, congrats));
    Put(foundAllText, EasterViewParts::Translate(localizer, foundAll));
    Put(getPremiumText, EasterViewParts::Translate(localizer, actionBtnGetPremium));
    Put(comeBackTomorrowText, EasterViewParts::Translate(localizer, comeBackTomorrow));
    for (auto& t : freeTexts) Put(t, EasterViewParts::Translate(localizer, free));
    Put(tutorialText1Label, EasterViewParts::Translate(localizer, tutorialText1));
    Put(tutorialText2Label, EasterViewParts::Translate(localizer, tutorialText2));
    for (auto& row : eventEntries)
        if (auto* r = row.Get()) r->SetLocalization(localizer);
}

// Shows a new snapshot and can be called again at any time. The measurements come first because
// the marker's SetUp needs them, and the countdown starts before SetTime reads it. The rows come
// last because they may start the scroll.
void Easter24EventWindow::SetUp(const Data& data) {
    if (!initCalc) InitCalcValues();
    SetBottomSafeArea(data.NoAds);
    countdown.Start(data.EndsIn);
    SetTime();
    SetFormattedText(data.DailyEggs);
    if (auto* b = purchasePremiumButton.Get()) b->GetSceneObject().SetActive(!data.PremiumPurchased);
    Put(priceText, data.PremiumPrice);
    // The popup about coming back tomorrow is left out once the hunt is completed, even if today's
    // limit is reached.
    if (auto* marker = currentProgress.Get()) marker->SetUp(data.CurrentEggs, data.DailyLimitReached && !data.Completed, data.MaxEggs);
    Show(completedObj, data.Completed);
    SetEventEntries(data.EventEntries, data.Focus);
}

// Measures the first row on behalf of all of them, which holds because BuildInto gives each row
// the same height. The result is kept for the window's life, so rows resized later would not be
// noticed.
void Easter24EventWindow::InitCalcValues() {
    initCalc = true;
    float rowHeight = 0;
    if (!eventEntries.empty())
        if (auto* row = eventEntries.front().Get()) {
            rowHeight = row->GetSceneObject().GetRectTransform()->GetSize().y;
            // Before the first layout pass the rect is still empty: the size asked of the layout is the same.
            if (rowHeight <= 0)
                if (auto* element = row->GetSceneObject().GetComponent<ui::LayoutElement>()) rowHeight = element->GetPreferredHeight();
        }
    // The padding is read from the list's own layout, so the marker follows the value in use
    // there. Without a scroller or a layout group it counts as 0.
    float top = 0;
    if (auto* view = scroller.Get())
        if (auto* content = view->GetContent())
            if (auto* group = content->GetSceneObject().GetComponent<ui::VerticalLayoutGroup>()) top = group->GetPadding().top;
    if (auto* marker = currentProgress.Get()) marker->InitCalcValues(rowHeight, top);
}

// Finds the row the player is working on. The lower bound is exclusive and the upper one
// inclusive, as in the bar's Fill: with goals 10 and 25, a progress of 10 gives row 0 and 11 gives
// row 1. Without a match, as at progress 0, the answer is row 0.
int Easter24EventWindow::FocusIndex(const std::vector<Easter24EventEntry::Data>& datas) {
    int focus = 0;
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i].MinGoal < datas[i].CurrentProgress && datas[i].CurrentProgress <= datas[i].Goal) focus = static_cast<int>(i);
    return focus;
}

// The number of row views is fixed at build time, so this only fills them and switches the spare
// ones off. Data beyond the last view is not shown.
void Easter24EventWindow::SetEventEntries(const std::vector<Easter24EventEntry::Data>& datas, bool focus) {
    if (datas.size() < eventEntries.size())
        engine::Log::Warning(kTag, "Only " + std::to_string(datas.size()) + " rows for " + std::to_string(eventEntries.size()) +
                                       " row views; the rest are hidden");
    for (size_t i = 0; i < eventEntries.size(); ++i) {
        auto* row = eventEntries[i].Get();
        if (!row) continue;
        row->GetSceneObject().SetActive(i < datas.size());
        if (i < datas.size()) row->SetUp(datas[i]);
    }
    _focusRow = FocusIndex(datas);
    // Set on each call, so a later SetUp without focus withdraws a request that is still waiting.
    _focusPending = focus;
    // A hidden window glides once it shows: a hidden scroll view runs no glide.
    if (focus && GetSceneObject().IsActiveInHierarchy()) StartFocus();
}

// Clears the request first, so the next OnEnable does not repeat the scroll. The old glide is
// cancelled before the new one starts; otherwise two would move the same list at once. Each glide
// gets a new cancel source, since a cancelled one cannot be used again.
void Easter24EventWindow::StartFocus() {
    _focusPending = false;
    CancelGlide();
    _glide.emplace();
    GlideToFocus(_glide->Token()).Forget();
}

// Does nothing when no glide was started, and the reset makes a second call harmless.
void Easter24EventWindow::CancelGlide() {
    if (!_glide) return;
    _glide->Cancel();
    _glide.reset();
}

// A glide cut short by hiding is not taken up again at the next show, because StartFocus has
// already cleared the request.
void Easter24EventWindow::OnDisable() { CancelGlide(); }

engine::Task<> Easter24EventWindow::GlideToFocus(engine::CancelToken token) {
    // Rows just shown are laid out in the coming frame; the glide measures them in the frame after.
    co_await engine::NextFrame(token);
    // The scroller and the row are read after the wait, so a SetUp made in the meantime decides
    // where the glide goes.
    if (auto* view = scroller.Get()) co_await ScrollerExtensions::FocusWithOffsetScroll(*view, _focusRow, scrollTime, FocusPosition::Center, token);
}

// The replaceable source wins over the real measurement. A height of 0 is a normal answer and
// passes silently, while negative, infinite and NaN values are logged and count as 0; NaN gets
// there because it compares unequal to 0.
float Easter24EventWindow::GetBannerHeight() const {
    const float height = bannerHeightSource ? bannerHeightSource() : BannerChecker::MeasurePixels();
    if (std::isfinite(height) && height > 0) return height;
    if (height != 0) engine::Log::Warning(kTag, "Banner height " + std::to_string(height) + " counts as 0");
    return 0;
}

// Turns pixels into anchors, which are shares of the screen. On a screen 2400 high, a banner of
// 120 puts the lower edge at 0.05, and a usable area that ends at 2300 puts the upper edge at
// about 0.958. The lower edge comes from the banner alone.
void Easter24EventWindow::SetBottomSafeArea(bool noAds) {
    auto* content = safeAreaContent.Get();
    auto* engine = engine::Engine::TryCurrent();
    if (!content || !engine) return;
    const auto screen = engine->Module<engine::RenderSystem>().ScreenSize();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // A screen without a size would mean a division by zero, so the anchors stay as they are.
    if (w <= 0 || h <= 0) return;
    const engine::Rect s = ui::SafeArea::GetScreenSafeArea(*engine, {w, h});
    const float banner = noAds ? 0.f : GetBannerHeight();
    const engine::Vec2 min{s.x / w, banner / h};
    const engine::Vec2 max{(s.x + s.width) / w, (s.y + s.height) / h};
    // Two corners count as equal when they are less than 0.00001 apart. This absorbs float
    // rounding, so anchors that already fit are not written again.
    auto near = [](engine::Vec2 a, engine::Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 1e-10f; };
    if (near(min, content->GetAnchorMin()) && near(max, content->GetAnchorMax())) return;
    content->SetAnchors(min, max);
}

// The text is translated first and the number put in afterwards, so a translation can place the
// number where its language needs it.
void Easter24EventWindow::SetFormattedText(int dailyEggs) {
    Put(tutorialTitleText, engine::Format(Translate(tutorialTitle), dailyEggs));
    Put(foundAllDailyText, engine::Format(Translate(foundAllDaily), dailyEggs));
}

void Easter24EventWindow::SetTime() { Put(timerText, countdown.hasEnded ? Translate(timerEnded) : countdown.ShortText()); }

void Easter24EventWindow::Update() {
    // The label is written again only when Tick returns true, which spares translating or
    // formatting it on every frame.
    if (countdown.Tick()) SetTime();
}

void Easter24EventWindow::OnClaim(EventRewardType type, int index) {
    if (ClaimAction) ClaimAction(type, index);
}

void Easter24EventWindow::OnPurchasePremium() {
    if (PurchasePremium) PurchasePremium();
}

// The tween still running is completed first, so that a show and a hide never drive the same
// canvas group together.
tw::Tween Easter24EventWindow::AnimateShow() {
    _showHideTween.Complete();
    _showHideTween = EasterViewParts::AnimateShow(*this, canvasGroup.Get(), contentRectTransform.Get(), showDuration);
    return _showHideTween;
}

tw::Tween Easter24EventWindow::AnimateHide() {
    _showHideTween.Complete();
    // The window may be gone by the time the tween ends, so the callback checks the window first
    // and OnHidden after it.
    engine::Ref<Easter24EventWindow> self(this);
    _showHideTween = EasterViewParts::AnimateHide(*this, canvasGroup.Get(), contentRectTransform.Get(), hideDuration, [self] {
        if (auto* w = self.Get(); w && w->OnHidden) w->OnHidden();
    });
    return _showHideTween;
}

// Does not call OnHidden itself, unlike the end of AnimateHide, so an owner that waits for that
// call has to hide through the animation.
void Easter24EventWindow::ImmediateHide() {
    _showHideTween.Complete();
    EasterViewParts::ImmediateHide(*this, canvasGroup.Get(), contentRectTransform.Get());
}

void Easter24EventWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

// ---- layout --------------------------------------------------------------------------------------------------

namespace {

// Builds one side of a row. A Panel opens a container that its End closes, and Last() means the
// object added most recently, so components are attached straight after their panel. Later
// children are drawn over earlier ones, which is why the backgrounds come first. Plain images and
// texts take no raycasts, so taps reach the buttons beneath them.
Easter24RewardView& BuildReward(ui::ViewBuilder& b, const char* name, EventRewardType type, float x, Easter24EventEntry& row) {
    b.Panel(name).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({200, 170});
    auto& view = b.Last().AddComponent<Easter24RewardView>();
    view.rewardType = type;
    const bool premium = type == EventRewardType::Premium;
    // The three backgrounds fill the same area, and SetRewardState leaves one of them on.
    b.Image("DefaultBg", Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(245, 226, 190)).Stretch().RaycastTarget(false).Bind(view.defaultBg);
    Unkept(b);
    b.Image("ClaimableBg", Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(255, 214, 90)).Stretch().RaycastTarget(false).Bind(view.claimableBg);
    Unkept(b);
    b.Image("ClaimedBg", Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(200, 196, 186)).Stretch().RaycastTarget(false).Bind(view.claimedBg);
    Unkept(b);
    b.Panel("Item").Anchor({0.5f, 1}).Pos({0, -50}).Size({180, 110});
    auto& item = b.Last().AddComponent<SimpleGameItemView>();
    b.Image("Icon", Sprite::Emoji(premium ? "💎" : "🪙")).Anchor({0.5f, 1}).Pos({0, -36}).Size({64, 64}).RaycastTarget(false).Bind(item.gameItemIcon);
    b.Text("Amount", "", 26).Anchor({0.5f, 0}).Pos({0, 2}).Size({180, 34}).Color(kInk).RaycastTarget(false).Bind(item.amount);
    b.End();
    view.reward = &item;
    // The click area covers the whole cell, so a tap anywhere on a reward that is not reached yet
    // brings up the alert.
    b.Panel("AlertClick").Stretch().Bind(view.alertClickObject);
    view.alertBtn = &b.Last().AddComponent<ui::Button>();
    // Bound to the row and not to the reward view, because the row translates these labels for
    // both sides.
    b.Text("FindMore", "", 20).Anchor({0.5f, 0}).Pos({0, 20}).Size({190, 30}).Color(kInk).RaycastTarget(false).Bind(row.findMoreEggsLabels);
    b.End();
    b.Panel("Claim", Sprite::Shape("shape/rounded?r=20"), kGrass).Anchor({0.5f, 0}).Pos({0, 26}).Size({150, 44}).Bind(view.claimObject);
    view.claimBtn = &b.Last().AddComponent<ui::Button>();
    b.Text("Label", "", 24).Stretch().Color(Color::White()).RaycastTarget(false).Bind(row.claimLabels);
    b.End();
    b.Text("Check", "✔", 44).Anchor({1, 1}).Pos({-28, -28}).Size({50, 50}).Color(kGrass).RaycastTarget(false).Bind(view.checkMark);
    // Shares its corner with the check mark. They do not meet after SetUp, since a locked reward
    // is forced to None and the mark shows only when claimed.
    if (premium) b.Text("Lock", "🔒", 40).Anchor({1, 1}).Pos({-28, -28}).Size({50, 50}).Color(kInk).RaycastTarget(false).Bind(view.premiumLock);
    b.Panel("Particles").Anchor({0.5f, 0.5f}).Size({10, 10});
    view.particleFX = &b.Last().AddComponent<engine::Particles>();
    engine::ParticleSettings& burst = view.particleFX->Settings();
    burst.count = 16;
    burst.color = Color(1, 0.85f, 0.3f, 1);
    b.End();
    view.alert = &Alert::AlertView::Build(b.Last(), {200, 60});
    b.End();
    // Comes last, when both buttons are set and can get their listeners.
    view.Initialize();
    return view;
}

}  // namespace

// Builds the whole window under root, with a fixed number of rows, and returns it hidden. Order
// matters throughout: it decides what is drawn on top, and each Initialize has to follow the parts
// it wires.
Easter24EventWindow& Easter24EventWindow::BuildInto(engine::SceneObject& root, int rows) {
    auto& window = root.AddComponent<Easter24EventWindow>();
    window.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    b.Image("Dim", Color(0, 0, 0, 0.6f)).Stretch();
    b.Panel("SafeAreaContent").Stretch().Bind(window.safeAreaContent);
    b.Panel("Content").Stretch({20, 20, 40, 20}).Bind(window.contentRectTransform);
    b.Image("Card", Sprite::Shape("shape/rounded?r=44"), kCard).Stretch();
    Unkept(b);
    b.Panel("Header", Sprite::Shape("shape/rounded?r=44"), kGrass).Top(120);
    b.Text("Title", "", 46).Stretch({100, 100, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(window.titleText);
    b.End();
    b.Button("Close", "X").Anchor({1, 1}).Pos({-56, -60}).Size({72, 72}).Color(Color::FromBytes(214, 84, 72)).Bind(window.closePopupButton);
    b.Button("HowTo", "?").Anchor({0, 1}).Pos({56, -60}).Size({72, 72}).Color(kGold).Bind(window.openTutorialButton);
    b.Panel("TimerChip", Sprite::Shape("shape/rounded?r=22"), kInk).Anchor({0.5f, 1}).Pos({0, -150}).Size({220, 48});
    b.Text("Timer", "", 28).Stretch().Color(Color::White()).RaycastTarget(false).Bind(window.timerText);
    b.End();
    // The two track captions over the ladder.
    b.Text("Free", "", 28).Anchor({0.5f, 1}).Pos({-20, -205}).Size({200, 40}).Color(kInk).RaycastTarget(false).Bind(window.freeTexts);
    b.Text("PremiumCaption", "👑", 30).Anchor({0.5f, 1}).Pos({200, -205}).Size({200, 40}).Color(kInk).RaycastTarget(false);
    b.ScrollList("Rows", kRowSpacing).Stretch({10, 10, 230, 170}).Bind(window.scroller);
    // The list's own image is made clear so that the card behind it shows through.
    b.With<ui::Image>([](ui::Image& i) { i.SetColor(engine::Color::Clear()); });
    engine::SceneObject& content = b.Container();
    if (auto* layout = content.GetComponent<ui::VerticalLayoutGroup>()) layout->SetPadding({0, 0, kTopPadding, kTopPadding});
    for (int i = 0; i < rows; ++i) {
        b.Panel("Row" + std::to_string(i), Sprite::Shape("shape/rounded?r=24"), kRow).Height(kRowHeight);
        auto& row = b.Last().AddComponent<Easter24EventEntry>();
        b.Panel("BarContainer").Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Pos({40, 0}).Size({24, 0}).Bind(row.progressBarContainer);
        b.Image("BarBack", Color::FromBytes(226, 206, 170)).Stretch().RaycastTarget(false);
        b.Image("Bar", Color::FromBytes(246, 150, 60)).Stretch().RaycastTarget(false).Bind(row.progressBar);
        b.With<ui::Image>([](ui::Image& image) {
            // Filled from the row's top, the way the ladder runs.
            image.SetType(ui::Image::Type::Filled);
            image.SetFillMethod(ui::Image::FillMethod::Vertical);
            image.SetFillOrigin(1);
        });
        b.End();
        b.Panel("GoalBadge", Sprite::Shape("shape/circle"), kGold).Anchor({0, 0.5f}).Pos({110, 0}).Size({92, 92}).Bind(row.goalBadge);
        b.Text("Goal", "", 32).Stretch().Color(Color::White()).RaycastTarget(false).Bind(row.goalAmount);
        b.End();
        b.Panel("ClaimedBadge", Sprite::Shape("shape/circle"), kGrass).Anchor({0, 0.5f}).Pos({110, 0}).Size({92, 92}).Bind(row.claimedBadge);
        b.Text("Tick", "✔", 44).Stretch().Color(Color::White()).RaycastTarget(false);
        b.End();
        row.freeReward = &BuildReward(b, "Free", EventRewardType::Regular, -20, row);
        row.premiumReward = &BuildReward(b, "Premium", EventRewardType::Premium, 200, row);
        b.End();
        // Needs both rewards in place, since it connects their claims to the row.
        row.Initialize();
        window.eventEntries.emplace_back(&row);
    }
    // The marker's strip runs from the first row's middle to the last one's, over the bar.
    auto& strip = engine::SceneObject::CreateUI("ProgressSliderArea", &content);
    // The strip is a child of the list's content and so scrolls with the rows, but the layout
    // group must not place it as one more row.
    strip.AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
    auto* stripRect = strip.GetRectTransform();
    stripRect->SetAnchors({0, 1}, {0, 1});
    stripRect->SetPivot({0.5f, 1});
    // Five rows give 4 * (190 + 12) = 808, the distance between the middles of the first and the
    // last row. With one row or none the length is 0.
    stripRect->SetSizeDelta({10, std::max(0, rows - 1) * (kRowHeight + kRowSpacing)});
    // The bar starts at 40 and is 24 wide, so 52 is its middle. The height, 115 below the top, is
    // the one SetSlidingArea works out again from measured values.
    stripRect->SetAnchoredPosition({52, -(kTopPadding + kRowHeight * 0.5f)});
    auto& marker = strip.AddComponent<Easter24CurrentProgressItem>();
    marker.progressSliderArea = stripRect;
    {
        // A second builder works inside the strip, so the containers that b still has open are not
        // disturbed.
        ui::ViewBuilder m(strip);
        m.Panel("Egg", Sprite::Shape("shape/circle"), Color::FromBytes(236, 98, 150)).Anchor({0.5f, 1}).Size({84, 84});
        marker.progressEgg = m.Last().GetRectTransform();
        m.Text("Amount", "", 30).Stretch().Color(Color::White()).RaycastTarget(false).Bind(marker.currentAmount);
        m.Panel("ComeBackTomorrow", Sprite::Shape("shape/rounded?r=20"), kInk).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({60, 0}).Size({300, 90})
            .Bind(marker.comeBackTomorrowPopup);
        // This text and the next one sit in the marker's popup but are bound to the window, which
        // writes them together with its other texts.
        m.Text("Daily", "", 22).Anchor({0, 1}, {1, 1}).Pos({0, -24}).Size({-16, 40}).Color(Color::White()).RaycastTarget(false).Bind(window.foundAllDailyText);
        m.Text("Tomorrow", "", 22).Anchor({0, 0}, {1, 0}).Pos({0, 24}).Size({-16, 40}).Color(kGold).RaycastTarget(false).Bind(window.comeBackTomorrowText);
        m.End();
        m.End();
    }
    window.currentProgress = &marker;
    b.End();  // Rows
    b.Panel("Premium", Sprite::Shape("shape/rounded?r=36"), kGold).Anchor({0.5f, 0}).Pos({0, 84}).Size({420, 110});
    window.purchasePremiumButton = &b.Last().AddComponent<ui::Button>();
    b.Text("GetPremium", "", 34).Anchor({0, 1}, {1, 1}).Pos({0, -34}).Size({0, 48}).Color(Color::White()).RaycastTarget(false).Bind(window.getPremiumText);
    b.Text("Price", "", 28).Anchor({0, 0}, {1, 0}).Pos({0, 28}).Size({0, 40}).Color(kInk).RaycastTarget(false).Bind(window.priceText);
    b.End();
    // Sits at the height of the premium button and is added after it, so it lies on top when both
    // are shown.
    b.Panel("Completed", Sprite::Shape("shape/rounded?r=36"), kGrass).Anchor({0, 0}, {1, 0}).Pos({0, 84}).Size({-40, 140}).Bind(window.completedObj);
    b.Text("Congrats", "", 36).Anchor({0, 1}, {1, 1}).Pos({0, -34}).Size({-20, 48}).Color(Color::White()).RaycastTarget(false).Bind(window.congratsText);
    b.Text("FoundAll", "", 24).Anchor({0, 0}, {1, 0}).Pos({0, 40}).Size({-20, 70}).Color(Color::White()).RaycastTarget(false).Bind(window.foundAllText);
    b.End();
    // Added last in the content, so it covers everything there while open. The whole panel is the
    // close button, and its texts let taps through to it.
    b.Panel("Tutorial", Sprite::Shape("shape/rounded?r=44"), Color::FromBytes(255, 236, 200)).Stretch().Bind(window.tutorialContainer);
    window.closeTutorialButton = &b.Last().AddComponent<ui::Button>();
    b.Text("TutorialTitle", "", 34).Anchor({0, 1}, {1, 1}).Pos({0, -200}).Size({-80, 200}).Color(kInk).RaycastTarget(false).Bind(window.tutorialTitleText);
    b.Text("Step1", "", 30).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, 0}).Size({-80, 80}).Color(kInk).RaycastTarget(false).Bind(window.tutorialText1Label);
    b.Text("Step2", "", 30).Anchor({0, 0.5f}, {1, 0.5f}).Pos({0, -120}).Size({-80, 80}).Color(kInk).RaycastTarget(false).Bind(window.tutorialText2Label);
    b.End();
    b.End();  // Content
    b.End();  // SafeAreaContent
    // Runs once the buttons and rows exist. The window is then hidden without an animation and
    // stays so until it is shown.
    window.Initialize();
    window.ImmediateHide();
    return window;
}

}  // namespace kinloom
