/*
 * Shows a race's status on a lobby button as one of three icons, a text line and a dot, and builds
 * that button in code. UpdateView picks the look from the status at a given time, and small
 * setters apply it to whichever parts exist. A translated line also leaves its id and English text
 * behind, so that a language change can draw it again without the race data. A countdown clears
 * that id, which keeps the language callback from overwriting the time.
 */
#include "features/race/RaceHomeButtonNew.h"

#include "app/Clock.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr float kShowOvershoot = 3;

// Falls back to the English text while no localizer service exists, so the line is never left
// without words.
std::string Translated(const char* id, const char* english) {
    LocalizerService* localizer = LocalizerService::Instance();
    return localizer ? localizer->GetById(id, english) : english;
}
}  // namespace

void RaceHomeButtonNew::Awake() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("race button"); });
    Localizable::FollowLanguage(*this, [this] {
        if (statusId_) SetDescText(Translated(statusId_, statusEnglish_));
    });
}

// Keeps the pointers and not copies of the text, so both arguments must outlive the button. The
// callers here pass class constants and literals, which do.
void RaceHomeButtonNew::ShowStatus(const char* id, const char* english) {
    statusId_ = id;
    statusEnglish_ = english;
    SetDescText(Translated(id, english));
}

void RaceHomeButtonNew::SetDescGOActive(bool on) {
    if (auto* o = descGO.Get()) o->SetActive(on);
}
void RaceHomeButtonNew::SetDescText(const std::string& text) {
    if (auto* t = statusText.Get()) t->SetText(text);
}
void RaceHomeButtonNew::SetDescTime(int64_t seconds) {
    // Cleared before the time is written, otherwise the next language change would replace the
    // countdown with the last READY or FINISHED.
    statusId_ = nullptr;
    SetDescText(IntExtension::FormatTime(seconds));
}
void RaceHomeButtonNew::SetNotifActive(bool on) {
    if (auto* o = notifDot.Get()) o->SetActive(on);
}

void RaceHomeButtonNew::ShowIcon(const engine::Ref<engine::SceneObject>& icon) {
    // Compares addresses, not the objects referred to: the argument must be one of the three
    // members itself. A copy of a member would match none and switch all three off.
    for (const auto* each : {&flagIcon, &cooldownIcon, &finishedIcon})
        if (auto* o = each->Get()) o->SetActive(each == &icon);
}

// Reads the clock once, so the status and the remaining time below are worked out for the same
// moment.
void RaceHomeButtonNew::UpdateView(const RaceData& race) { UpdateView(race, Clock::Now()); }

void RaceHomeButtonNew::UpdateView(const RaceData& race, const engine::DateTime& now) {
    ++viewUpdates_;
    switch (race.GetRaceStatus(now)) {
        case RaceStatus::Locked:
            SetDescGOActive(false);
            SetNotifActive(false);
            // A locked race shares the icon of the cooldown and ready looks; what sets it apart is
            // the hidden line and dot.
            ShowIcon(cooldownIcon);
            break;
        case RaceStatus::Ready:
        case RaceStatus::OverCooldown:
            SetDescGOActive(true);
            ShowStatus(ReadyId, "READY");
            SetNotifActive(true);
            ShowIcon(cooldownIcon);
            break;
        case RaceStatus::InProgress:
            SetDescGOActive(true);
            SetDescTime(race.SecondsRemaining(now));
            SetNotifActive(false);
            ShowIcon(flagIcon);
            break;
        case RaceStatus::Finished:
            SetDescGOActive(true);
            ShowStatus(FinishedId, "FINISHED");
            SetNotifActive(true);
            ShowIcon(finishedIcon);
            break;
        case RaceStatus::InCooldown:
            SetDescGOActive(true);
            SetDescTime(race.CooldownRemaining(now));
            SetNotifActive(false);
            ShowIcon(cooldownIcon);
            break;
        // The empty temporary is none of the three members, so all the icons go off; the line and
        // the dot keep their last state.
        default: ShowIcon({});
    }
}

void RaceHomeButtonNew::AnimateShow() {
    isShown_ = true;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(true);
    GetSceneObject().SetActive(true);
    // The overshoot carries the scale past 1 before it settles there.
    tw::Scale(GetSceneObject().GetTransform(), 1, showDuration).SetEase(tw::Ease::OutBack, kShowOvershoot);
}

void RaceHomeButtonNew::AnimateHide() {
    isShown_ = false;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(false);
    tw::Scale(GetSceneObject().GetTransform(), 0, hideDuration).OnComplete(*this, [this] { GetSceneObject().SetActive(false); });
}

void RaceHomeButtonNew::ImmediateHide() {
    isShown_ = false;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(false);
    GetSceneObject().GetTransform().SetLocalScale(0.f);
    GetSceneObject().SetActive(false);
}

RaceHomeButtonNew& RaceHomeButtonNew::Build(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("RaceButton", &parent);
    auto& race = root.AddComponent<RaceHomeButtonNew>();
    engine::ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    // Measured from the middle of the parent's right edge: with a centred pivot, 150 wide at -100
    // leaves a gap of 25 to that edge.
    b.Root().GetRectTransform()->SetAnchoredPosition({-100, 260});
    b.Root().GetRectTransform()->SetSizeDelta({150, 170});
    b.Image("Body", engine::Sprite::Shape("shape/rounded?r=28"), PopupLook::Card).Stretch();
    // Fetched now, while the body is the builder's latest element; the button added at the end
    // needs it as its target graphic.
    engine::ui::Image* body = b.Get<engine::ui::Image>();
    // The three icons get the same place and size, since ShowIcon leaves at most one of them on.
    // They take no raycasts, so a tap on an icon reaches the body behind it.
    auto icon = [&](const char* name, const char* emoji, engine::Ref<engine::SceneObject>& field) {
        b.Image(name, engine::Sprite::Emoji(emoji)).Anchor({0.5f, 1}).Pos({0, -58}).Size({84, 84}).RaycastTarget(false);
        field = &b.Last();
    };
    icon("flag", "\U0001F3C1", race.flagIcon);
    icon("cooldown", "\u23F1", race.cooldownIcon);
    icon("finished", "\U0001F3C6", race.finishedIcon);
    b.Panel("Desc").Anchor({0.5f, 0}).Pos({0, 32}).Size({140, 44});
    race.descGO = &b.Last();
    b.Text("Status", "", 26).Stretch().Color(PopupLook::Ink).Align(engine::ui::TextAnchor::MiddleCenter).Bind(race.statusText);
    b.Get<engine::ui::Text>()->SetBold(true);
    // Closes the line's panel, so the dot below hangs on the button and stays visible when the
    // line is hidden.
    b.End();
    b.Image("Dot", engine::Sprite::Shape("shape/circle"), engine::Color(0.9f, 0.2f, 0.2f, 1)).Anchor({1, 1}).Pos({-14, -14})
        .Size({30, 30}).RaycastTarget(false);
    race.notifDot = &b.Last();
    b.Last().SetActive(false);
    auto& clicked = root.AddComponent<engine::ui::Button>();
    clicked.SetTargetGraphic(body);
    race.button = &clicked;
    root.SetActive(false);  // shown by the play section
    return race;
}

}  // namespace kinloom
