/*
 * Runs the loading screen by sliding two halves in from the sides until they meet, and out again.
 * The slides need the parent's size, so AnimateShow waits for SetSize before it places the halves
 * outside. The canvas group's alpha serves as the visible state that IsActive reads, while input
 * is switched separately, which lets a hide release taps before the halves have left. The progress
 * value drives both the bar and the person icons.
 */
#include "foundation/ui/transitions/GameLoadingTransition.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "foundation/assets/AnimationModeExtensions.h"
#include "foundation/assets/FillObject.h"
#include "foundation/util/ArrayExtensions.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

// The screen in UI pixels: the root canvas's rect, else the screen matched on the reference height.
engine::Vec2 ScreenSizeInUi(const engine::SceneObject& object) {
    if (auto* canvas = object.GetComponentInParent<engine::Canvas>())
        if (auto* rect = canvas->RootCanvas()->GetSceneObject().GetRectTransform())
            if (rect->GetSize().SqrLength() >= 1e-10f) return rect->GetSize();
    engine::PixelSize screen = object.GetEngine().Module<engine::RenderSystem>().ScreenSize();
    // Without a screen size the reference resolution stands in, which also avoids dividing by a
    // zero height.
    if (screen.width <= 0 || screen.height <= 0) return engine::Canvas::kReferenceResolution;
    const float height = engine::Canvas::kReferenceResolution.y;
    // A screen of 1080 x 2160 gives a width of half the reference height.
    return {static_cast<float>(screen.width) * height / static_cast<float>(screen.height), height};
}

}  // namespace

// Only looks: from the cosmetic stream, so however many loading screens ran, a seed's level looks the same.
void GameLoadingTransition::Awake() { ArrayExtensions::Shuffle(people, GetEngine().GetCosmeticRandom()); }

void GameLoadingTransition::SetGroup(float alpha, bool on) {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

engine::Task<> GameLoadingTransition::SetSize() {
    if (_initSize) co_return;
    // Set before the first wait, so overlapping calls cannot measure twice. It also stays set when
    // there is no parent, and later calls do not try again.
    _initSize = true;
    auto* left = leftSide.Get();
    engine::Transform* parentTransform = left ? left->GetParent() : nullptr;
    engine::Ref<engine::RectTransform> parent = parentTransform ? parentTransform->AsRect() : nullptr;
    if (!parent) co_return;
    // A parent destroyed during the wait ends it at once; the check after the wait then leaves
    // without touching the halves.
    auto sized = [parent] { return !parent || parent->GetSize().SqrLength() >= 1e-10f; };
    // A parent that never gets a size would hold every show for ever; after a while the halves take the
    // size there is.
    auto wait = engine::WaitUntil(sized, MaxSizeWaitSeconds, engine::CancelToken{}, engine::TimeKind::Unscaled);
    // False means the time ran out. The wait uses unscaled time, so a time scale of 0 cannot hold
    // it up.
    const bool measured = co_await wait;
    if (!parent) co_return;
    // SetSizeDelta is relative to the span of the anchors, so it gives the full size only with
    // each half's minimum and maximum anchor at the same point.
    SetAnchors();
    parentSize = parent->GetSize();
    if (!measured) {
        parentSize = ScreenSizeInUi(parent->GetSceneObject());
        engine::Log::Warning("Loading", "the loading screen's parent has no size; the halves take the screen's size");
    }
    for (auto* side : {leftSide.Get(), rightSide.Get()})
        if (side) side->SetSizeDelta(parentSize);
}

void GameLoadingTransition::SetAnchors() {
    if (auto* left = leftSide.Get()) left->SetAnchors(leftMin, leftMax);
    if (auto* right = rightSide.Get()) right->SetAnchors(rightMin, rightMax);
}

void GameLoadingTransition::SetLoadingBar(float value) {
    if (auto* bar = fillObject.Get()) bar->SetFill(value);
    SetPeople(value);
}

void GameLoadingTransition::SetPeople(float value) {
    // Without keyframes the icons keep the state they have.
    if (peopleFillAnim.empty()) return;
    // A count of 3 shows people[0] to people[2] and hides the others; a count beyond the row shows
    // the whole row.
    int count = AnimationModeExtensions::AnimationValueFloor(std::span<const AnimationNode<int>>(peopleFillAnim), value);
    for (size_t i = 0; i < people.size(); ++i)
        if (auto* icon = people[i].Get()) icon->SetActive(static_cast<int>(i) < count);
}

void GameLoadingTransition::SetLoading(bool loading) {
    if (auto* area = loadingArea.Get()) area->SetActive(loading);
}

void GameLoadingTransition::SetNoInternet(bool active) {
    if (auto* notice = noInternet.Get()) notice->SetActive(active);
}

void GameLoadingTransition::ImmediateShow() {
    // Not awaited, since the closed position {0, 0} does not depend on the size; on a first show
    // the halves may get their size some frames later.
    SetSize().Forget();
    SetGroup(1, true);
    for (auto* side : {leftSide.Get(), rightSide.Get()})
        if (side) side->SetAnchoredPosition({0, 0});
    SetLoading(false);
    SetLoadingBar(0);
}

void GameLoadingTransition::AppendSlide(tw::Sequence& sequence, float leftX, float rightX, float duration,
                                        tw::Ease ease) {
    // The first half present is appended and the other joins it. If the right half joined without
    // a left one, it would run alongside the step before it, which in a hide is the pause.
    bool first = true;
    for (auto [side, x] : {std::pair{leftSide.Get(), leftX}, std::pair{rightSide.Get(), rightX}}) {
        if (!side) continue;
        auto slide = tw::AnchorPosX(*side, x, duration).SetEase(ease);
        if (first) sequence.Append(slide);
        else sequence.Join(slide);
        first = false;
    }
}

engine::Task<> GameLoadingTransition::AnimateShow() {
    // Before the first measurement parentSize is zero, and the halves would start in their closed
    // position with no way to slide.
    co_await SetSize();
    SetLoadingBar(1);
    // Nothing waits between here and the placing of the halves, so no frame shows the group with
    // them at their old positions.
    SetGroup(1, true);
    // With a parent 720 wide the left half starts at -720 and the right one at 720.
    if (auto* left = leftSide.Get()) left->SetAnchoredPosition({-parentSize.x, 0});
    if (auto* right = rightSide.Get()) right->SetAnchoredPosition({parentSize.x, 0});
    auto sequence = tw::MakeSequence(*this);
    AppendSlide(sequence, 0, 0, showDuration, showEase);
    // A short rest once the halves have met, so the default show ends after 0.43 s.
    sequence.AppendInterval(0.08f);
    co_await sequence;
}

engine::Task<> GameLoadingTransition::AnimateHide() {
    SetLoading(false);
    SetLoadingBar(1);
    auto sequence = tw::MakeSequence(*this);
    // Keeps the alpha and only turns input off, so taps pass through during the pause and the
    // slide.
    sequence.AppendCallback(*this, [this] { SetGroup(canvasGroup ? canvasGroup->GetAlpha() : 0, false); });
    sequence.AppendInterval(hidePreDelay);
    AppendSlide(sequence, -parentSize.x, parentSize.x, hideDuration, hideEase);
    // The alpha drops only after the slide, so IsActive stays true until the halves are out.
    sequence.AppendCallback(*this, [this] {
        if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
    });
    co_await sequence;
}

void GameLoadingTransition::ImmediateHide() { SetGroup(0, false); }

bool GameLoadingTransition::IsActive() {
    auto* group = canvasGroup.Get();
    return GetSceneObject().IsActiveInHierarchy() && group && group->GetAlpha() > 0;
}

}  // namespace kinloom
