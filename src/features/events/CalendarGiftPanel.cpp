/*
 * Holds what a gift panel does whichever gift it shows: it picks the decorations, fills the item
 * views, names the gift and supplies the steps from which a derived panel puts its sequences
 * together. `_tween` is the shared handle to the running sequence; Replace, HideSequence and
 * ImmediateHide work through it. AppendBurst and AppendPop only add steps to a sequence the caller
 * owns, which StopTween can end only once it is stored in `_tween`. The hint fades run outside
 * that handle.
 */
#include "features/events/CalendarGiftPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kTag = "Calendar";
constexpr float kHintFadeDuration = 0.4f;
constexpr float kOpenWait = 0.9f;
constexpr float kButtonDuration = 0.4f;
}  // namespace

void CalendarGiftPanel::SetReward(bool isSpecial) {
    if (_specialDecorations.empty() || _simpleDecorations.empty()) return;
    for (auto& o : _specialDecorations)
        if (auto* d = o.Get()) d->SetActive(isSpecial);
    for (auto& o : _simpleDecorations)
        if (auto* d = o.Get()) d->SetActive(!isSpecial);
}

bool CalendarGiftPanel::CanShow(const SimpleGameItem& item) {
    if (item.Type == GameItemType::None) return false;
    // A skin counts by its id, so one with Count 0 still shows, while another kind with Count 0 is
    // refused.
    if (item.Type == GameItemType::Skin) return !item.StringTarget.empty();
    return item.Count > 0;
}

bool CalendarGiftPanel::HoldsSkin(const std::vector<SimpleGameItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Skin; });
}

std::string CalendarGiftPanel::RewardName(const std::vector<SimpleGameItem>& items) {
    // The event's three skins have titles of their own.
    struct Title {
        const char* kind;
        const char* id;
        const char* english;
    };
    static constexpr Title kSkinTitles[] = {{"frame", "cny24.frame.title", "CNY Frame"},
                                            {"background", "cny24.background.title", "CNY Background"},
                                            {"panel", "cny24.panel.title", "CNY Panel"}};
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    // A titled skin wins over the items before it: a counted item followed by a frame skin is
    // named after the frame. A skin that matches no title here falls through to the first item's
    // name.
    for (const SimpleGameItem& item : items) {
        if (item.Type != GameItemType::Skin) continue;
        // rfind from position 0 tests for a prefix only, so "frame_2" takes the "frame" title.
        // Without a localizer the English text is used.
        for (const Title& t : kSkinTitles)
            if (item.StringTarget.rfind(t.kind, 0) == 0) return localizer ? localizer->GetById(t.id, t.english, "UI") : t.english;
    }
    if (items.empty()) return {};
    std::string name = SimpleGameItemView::GetItemName(items.front());
    return name.empty() ? SimpleGameItemView::GetKindName(items.front().Type) : name;
}

void CalendarGiftPanel::SetSimpleGameItem(const std::vector<SimpleGameItem>& items) {
    if (items.empty() || rewardItems.empty()) return;
    // Filtering first closes the gaps: of three items with the second not showable, the first and
    // third land in views 0 and 1. A null view still uses up its index.
    std::vector<SimpleGameItem> shown;
    for (const SimpleGameItem& item : items) {
        if (CanShow(item)) shown.push_back(item);
        else engine::Log::Warning(kTag, "A gift item of type " + std::to_string(static_cast<int>(item.Type)) + " cannot be shown");
    }
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        SimpleGameItemView* view = rewardItems[i].Get();
        if (!view) continue;
        view->SetActive(false);
        if (i >= shown.size()) continue;
        view->SetUp(shown[i]);
        view->SetActive(true);
    }
}

void CalendarGiftPanel::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void CalendarGiftPanel::StopTween(bool complete) {
    if (_tween.IsActive()) _tween.Kill(complete);
    _tween = {};
}

void CalendarGiftPanel::Replace(tw::Sequence next, bool completeOld) {
    // The old sequence must end before the new one is stored, since StopTween kills and clears
    // whatever `_tween` holds.
    StopTween(completeOld);
    _tween = next;
}

void CalendarGiftPanel::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

void CalendarGiftPanel::FadeOutHints() {
    if (auto* text = _instructionText.Get()) (void)FadeTweens::GraphicAlpha(*text, 0, kHintFadeDuration);
    if (auto* glow = _rewardBoxGlow.Get()) (void)FadeTweens::GraphicAlpha(*glow, 0, kHintFadeDuration);
}

void CalendarGiftPanel::AppendBurst(tw::Sequence& s, bool nameGift) {
    s.AppendCallback(*this, [this] {
        if (auto* animator = _rewardBoxAnimator.Get()) animator->SetBool(AnimParamIsOpen, true);
    });
    s.AppendInterval(kOpenWait);
    s.AppendCallback(*this, [this, nameGift] {
        if (auto* explosion = _explosion.Get()) {
            explosion->Stop(true);
            explosion->Play();
        }
        // The name is asked for when the box opens, not when the sequence is built, so it follows
        // the items held at that moment.
        if (auto* label = _rewardLabel.Get(); label && nameGift) label->SetText(OpenedGiftName());
        if (auto* sound = _giftOpenSound.Get()) sound->PlayOneShot();
    });
}

void CalendarGiftPanel::SetScale(const engine::Ref<engine::ui::Button>& button, float scale) {
    if (auto* b = button.Get()) b->GetTransform().SetLocalScale(scale);
}

void CalendarGiftPanel::AppendPop(tw::Sequence& s, const engine::Ref<engine::ui::Button>& button) {
    // The button grows from the scale it has, so a caller shrinks it first with SetScale. A
    // missing button still takes its 0.4 s, which keeps the later steps on time.
    if (auto* b = button.Get()) s.Append(tw::Scale(b->GetTransform(), 1, kButtonDuration).SetEase(tw::Ease::OutBack));
    else s.AppendInterval(kButtonDuration);
}

tw::Sequence CalendarGiftPanel::HideSequence(float duration) {
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, duration);
    _tween = s;
    return s;
}

void CalendarGiftPanel::ImmediateHide() {
    // Completing comes before hiding: a show sequence brought to its end afterwards could make the
    // panel visible again.
    StopTween(true);
    PopupLook::HideNow(_canvasGroup);
}

}  // namespace kinloom
