/*
 * Builds and runs the popup that shows the energy units, counts down to the next one and offers a
 * refill. AnimateShow copies in the caller's numbers, draws them with UpdateView and starts
 * Countdown, which changes the same two fields and redraws every second. Refilling and hiding both
 * stop that loop by raising _countdownRun, so a late tick cannot draw over their animations. The
 * refill button only invokes RefillCallback; no coins or stored energy change here.
 */
#include "game/energy/EnergyRefillPopup.h"

#include <algorithm>
#include <string>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"
#include "gameplay/FloatingText.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

void ScaleNow(engine::RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale(s);
}
engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) { return object ? object->GetRectTransform() : nullptr; }
engine::RectTransform* RectOf(const engine::Ref<engine::ui::Button>& button) {
    return button ? button->GetSceneObject().GetRectTransform() : nullptr;
}

// The getter and setter hold their own copy of the reference and test it at each call, so an image
// reference that has become empty is skipped.
tw::Tween Fill(engine::Component& owner, engine::Ref<engine::ui::Image> image, float to, float duration) {
    return tw::To<float>(
        owner, [image] { return image ? image->GetFillAmount() : 0.f; },
        [image](float v) {
            if (image) image->SetFillAmount(v);
        },
        to, duration);
}

}  // namespace

void EnergyRefillPopup::Start() {
    if (auto* b = _refillButton.Get()) b->onClick.Add(*this, [this] { RefillCallback.Invoke(); });
    // CloseCallback waits for the whole hide sequence, so _onHide, which is part of that sequence,
    // has run before it.
    if (auto* b = _closeButton.Get())
        b->onClick.Add(*this, [this] { AnimateHide().OnComplete(*this, [this] { CloseCallback.Invoke(); }); });
}


tw::Sequence EnergyRefillPopup::AnimateShow(int currEnergy, int regenSecondsRemaining, std::function<void()> onHide) {
    _currEnergy = currEnergy;
    _regenSecondsRemaining = regenSecondsRemaining;
    _onHide = std::move(onHide);
    // AnimateRefill leaves the timer and the button at scale 0 and the button disabled, so a popup
    // that is shown again has to restore them.
    ScaleNow(RectOf(_refillGroupGO), 1);
    ScaleNow(_timerRectTransform.Get(), 1);
    ScaleNow(RectOf(_refillButton), 1);
    if (auto* b = _refillButton.Get()) b->SetInteractable(true);
    UpdateView();
    // Ends a loop left from an earlier show. It must come before Countdown, because the new loop
    // has to receive the raised number or it would stop after its first wait.
    StopCountdown();
    Countdown(_countdownRun).Forget();

    return PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                            EntranceTimings());
}

// Units below _currEnergy are full, the one regenerating is partly filled and the rest are empty.
// With 2 units, 450 seconds left and a period of 1800, four images show 1, 1, 0.75 and 0.
void EnergyRefillPopup::UpdateView() {
    int max = _configRepo.MaxEnergy();
    float period = static_cast<float>(_configRepo.PerEnergyRefillDuration());
    for (int i = 0; i < static_cast<int>(_fillImages.size()); ++i) {
        auto* image = _fillImages[i].Get();
        if (!image) continue;
        if (i < _currEnergy)
            image->SetFillAmount(1);
        else if (i == _currEnergy)
            image->SetFillAmount(1.f - static_cast<float>(_regenSecondsRemaining) / period);
        else
            image->SetFillAmount(0);
    }
    bool full = _currEnergy >= max;
    if (_fullGroupGO) _fullGroupGO->SetActive(full);
    if (_refillGroupGO) _refillGroupGO->SetActive(!full);
    // The timer and price lie inside the group just hidden, so they need no update.
    if (full) return;
    if (auto* t = _timerText.Get()) t->SetText(IntExtension::FormatTime(_regenSecondsRemaining));
    // With 1 of 4 units and 25 coins per unit the price is 75, and it drops to 50 when the
    // countdown gains a unit.
    if (auto* t = _priceText.Get()) t->SetText(std::to_string(_configRepo.GetEnergyRefillCost(std::max(max - _currEnergy, 0))));
    // Runs after both texts are set, so that the layout is computed from the new ones.
    for (auto& rect : _buttonRecalRectTransforms)
        if (auto* r = rect.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*r);
}

// The run argument is the value _countdownRun had when this loop started. StopCountdown changes
// the counter, and the loop ends itself when the two differ.
engine::Task<> EnergyRefillPopup::Countdown(int run) {
    while (run == _countdownRun) {
        co_await engine::Delay(1.0);
        // Checked again after the wait, since the popup may have been hidden, refilled or shown
        // anew during that second.
        if (run != _countdownRun) co_return;
        _regenSecondsRemaining -= 1;
        // At 1 unit with 1 second left, this tick shows 2 units and a whole period again. At the
        // maximum the count stays put while the loop goes on.
        if (_regenSecondsRemaining <= 0) {
            _currEnergy = std::min(_currEnergy + 1, _configRepo.MaxEnergy());
            _regenSecondsRemaining = _configRepo.PerEnergyRefillDuration();
        }
        UpdateView();
    }
}

// The index must lie within _fillImages, which AnimateRefill checks. An empty reference there only
// drops the pulse.
tw::Sequence EnergyRefillPopup::RefillUnit(int index, float fillDuration) {
    tw::Sequence unit = tw::MakeSequence(*this);
    auto image = _fillImages[index];
    auto* rect = image ? image->GetSceneObject().GetRectTransform() : nullptr;
    if (rect) {
        unit.Append(tw::Scale(*rect, _refillScaleUp, _refillScaleUpDuration).SetEase(tw::Ease::OutSine));
        unit.Append(tw::Scale(*rect, 1, _refillScaleNormalDuration).SetEase(tw::Ease::InSine));
    }
    // Inserted at 0 to run beside the pulse instead of after it. With the default values an empty
    // unit fills in 0.4 seconds, just as long as the two scale steps of 0.2.
    unit.Insert(0, Fill(*this, image, 1, fillDuration));
    return unit;
}

// Animates from the numbers now shown and leaves them unchanged, so _currEnergy still holds the
// count from before the refill afterwards.
tw::Sequence EnergyRefillPopup::AnimateRefill() {
    StopCountdown();
    if (auto* b = _refillButton.Get()) b->SetInteractable(false);
    // UpdateView keeps this group inactive below the maximum, so it is switched on at scale 0 and
    // can then grow in.
    if (_fullGroupGO) _fullGroupGO->SetActive(true);
    ScaleNow(RectOf(_fullGroupGO), 0);

    tw::Sequence seq = tw::MakeSequence(*this);
    if (auto* full = RectOf(_fullGroupGO)) seq.Append(tw::Scale(*full, 1, 0.3f).SetEase(tw::Ease::OutBack));
    if (auto* timer = _timerRectTransform.Get()) seq.Join(tw::Scale(*timer, 0, 0.3f));
    if (auto* button = RectOf(_refillButton)) seq.Join(tw::Scale(*button, 0, 0.3f));

    int count = static_cast<int>(_fillImages.size());
    // With 4 images and 4 units there is nothing left to fill, and the index would be past the
    // end.
    if (_currEnergy >= 0 && _currEnergy < count) {
        float period = static_cast<float>(_configRepo.PerEnergyRefillDuration());
        // The running unit is already partly filled, so its time shrinks in proportion: 900 of
        // 1800 seconds left gives 0.5 / 2.5 = 0.2 seconds.
        seq.Join(RefillUnit(_currEnergy, (static_cast<float>(_regenSecondsRemaining) / period) / _refillSpeed));
        // Later units start _refillInterval apart and overlap. From _currEnergy 1 with 4 images,
        // units 2 and 3 start at 0.2 and 0.4 seconds.
        for (int k = 1; _currEnergy + k < count; ++k)
            seq.Insert(_refillInterval * static_cast<float>(k), RefillUnit(_currEnergy + k, 1.f / _refillSpeed));
    }
    return seq;
}

tw::Sequence EnergyRefillPopup::AnimateHide() {
    StopCountdown();
    tw::Sequence seq = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    // Appended, so it runs once the exit animation is over and not when the hide is requested.
    seq.AppendCallback(*this, [this] {
        if (_onHide) _onHide();
    });
    return seq;
}

void EnergyRefillPopup::ImmediateHide() {
    StopCountdown();
    PopupLook::HideNow(_canvasGroup);
    if (_onHide) _onHide();
}

tw::Sequence EnergyRefillPopup::AnimateNoEnergyFloating() { return FloatingText::FloatCopy(*this, _noEnergyEffectTemplate); }

void EnergyRefillPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

EnergyRefillPopup& EnergyRefillPopup::Build(engine::SceneObject& parent, const EnergyConfigRepo& config) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("EnergyRefillPopup", &parent), config);
}

// The config is copied and the unit images are made once, so a later change to the caller's object
// does not reach this popup.
EnergyRefillPopup& EnergyRefillPopup::BuildInto(engine::SceneObject& root, const EnergyConfigRepo& config) {
    auto& view = root.AddComponent<EnergyRefillPopup>();
    view._configRepo = config;
    int units = std::max(config.MaxEnergy(), 0);
    using TextRef = engine::Ref<engine::ui::Text>;
    TextRef title, fullText, nextLabel, refillLabel, noEnergyLabel;
    engine::Ref<engine::SceneObject> noEnergy;

    engine::ui::ViewBuilder b(root);
    view._popupRectTransform = PopupLook::OpenCard(b, {600, 700});
    b.Text("Title", "Energy", 52).Top(90, 36).Color(PopupLook::Ink).Bind(title);
    b.Button("Close", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(view._closeButton);
    b.Panel("Units").Anchor({0.5f, 1}).Pos({0, -250}).Size({560, 130});
    for (int i = 0; i < units; ++i) {
        // Centres the row on the panel: 4 units sit at x = -192, -64, 64 and 192, with gaps of 16
        // between them.
        float x = (static_cast<float>(i) - static_cast<float>(units - 1) / 2.f) * 128.f;
        b.Panel("Unit" + std::to_string(i)).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({112, 112});
        // The pale bolt stays behind the filled one, so the missing part of a unit remains
        // visible.
        b.Image("Empty", engine::Sprite::Emoji("⚡"), engine::Color{1, 1, 1, 0.22f}).Stretch().RaycastTarget(false);
        b.Image("Fill", engine::Sprite::Emoji("⚡")).Stretch().RaycastTarget(false).With<engine::ui::Image>([](engine::ui::Image& img) {
            img.SetType(engine::ui::Image::Type::Filled).SetFillMethod(engine::ui::Image::FillMethod::Vertical).SetFillOrigin(0);
        }).Bind(view._fillImages);
        b.End();
    }
    b.End();
    b.Panel("FullGroup").Anchor({0.5f, 0}).Pos({0, 190}).Size({540, 160}).Bind(view._fullGroupGO);
    b.Text("FullText", "Your energy is full!", 40).Stretch().Color(PopupLook::Accent).Bind(fullText);
    b.End();
    // Bound twice: as the object to show or hide, and as a rect that UpdateView rebuilds.
    b.Panel("RefillGroup").Anchor({0.5f, 0}).Pos({0, 200}).Size({540, 300}).Bind(view._refillGroupGO)
        .Bind(view._buttonRecalRectTransforms);
    b.Panel("Timer").Anchor({0.5f, 1}).Pos({0, -50}).Size({540, 100}).Bind(view._timerRectTransform);
    b.Text("NextLabel", "Next energy in", 30).Top(44).Color(PopupLook::Ink).Bind(nextLabel);
    b.Text("TimerText", "", 44).Bottom(54).Color(PopupLook::Ink).Bind(view._timerText);
    b.End();
    b.Button("RefillButton", "").Anchor({0.5f, 0}).Pos({0, 70}).Size({360, 108}).Color(PopupLook::Accent).With<engine::ui::Image>(
        [](engine::ui::Image& i) { i.SetSprite(engine::Sprite::Shape("shape/rounded?r=40")).SetPreserveAspect(false); })
        .Bind(view._refillButton);
    // The label, coin and price are siblings laid over the button, so they must let presses
    // through to it.
    b.Text("RefillLabel", "Refill", 38).Anchor({0.5f, 0}).Pos({-70, 70}).Size({200, 108}).RaycastTarget(false).Bind(refillLabel);
    b.Image("Coin", engine::Sprite::Emoji("🪙")).Anchor({0.5f, 0}).Pos({56, 70}).Size({52, 52}).RaycastTarget(false);
    b.Text("PriceText", "", 38).Anchor({0.5f, 0}).Pos({124, 70}).Size({90, 108}).RaycastTarget(false).Bind(view._priceText);
    b.End();
    b.Panel("NoEnergy").Anchor({0.5f, 0.5f}).Pos({0, 420}).Size({520, 90}).Group(1, false, false).Bind(noEnergy);
    auto& floating = noEnergy->AddComponent<FloatingText>();
    // Takes the group of the NoEnergy panel, so it has to come before the label becomes the
    // builder's current element.
    b.Bind(floating._canvasGroup);
    b.Text("Label", "Out of energy!", 46).Stretch().Color(PopupLook::Mark).Bind(noEnergyLabel).Bind(floating._text);
    b.End();
    b.End();

    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    noEnergy->SetActive(false);
    view._noEnergyEffectTemplate = &floating;

    for (auto [text, id] : {std::pair{title, "energy.title"}, {fullText, "energy.full"}, {nextLabel, "energy.next"},
                            {refillLabel, "energy.refill"}, {noEnergyLabel, "energy.no_energy"}}) {
        // On the popup's root, so that copies of the floating text do not carry one.
        auto& label = root.AddComponent<TextLocalizable>();
        label._uiText = text;
        label._overrideL10NId = id;
        view._localizables.push_back(engine::Ref<Localizable>(&label));
    }
    // Comes after _canvasGroup is set, which hiding needs. No onHide is stored yet, so nothing is
    // called back.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
