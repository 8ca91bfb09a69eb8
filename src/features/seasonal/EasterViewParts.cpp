/*
 * Shared helpers for two seasonal views. Texts go through Translate and then Printable, which
 * turns markup into plain text. The three animation helpers work on the same trio of owner,
 * optional canvas group and optional content: AnimateShow and AnimateHide build tweens bound to
 * the owner, while ImmediateHide sets the hidden end state that AnimateShow can start from. Group
 * and content may be null, and that part is then left out.
 */
#include "features/seasonal/EasterViewParts.h"

#include <string_view>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"

namespace kinloom::EasterViewParts {

namespace tw = engine::tween;

LocalizerBase* OldLocalizer() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->Localizer() : nullptr;
}

std::string Translate(LocalizerBase* localizer, const L10NData& text) {
    return localizer ? text.GetTranslateValue(*localizer) : text.DefValue();
}

// Each search resumes where the last edit happened, so the text is walked once per tag. "<nobr>5
// eggs</nobr><br>today" becomes "5 eggs", a newline, then "today".
std::string Printable(std::string value) {
    for (std::string_view tag : {"<nobr>", "</nobr>"})
        for (size_t at = value.find(tag); at != std::string::npos; at = value.find(tag, at)) value.erase(at, tag.size());
    for (size_t at = value.find("<br>"); at != std::string::npos; at = value.find("<br>", at)) value.replace(at, 4, "\n");
    return value;
}

namespace {
// The tween callbacks keep a raw pointer to the group, so the group has to live as long as the
// tween runs.
tw::Tween Fade(engine::Component& owner, engine::CanvasGroup& group, float to, float duration) {
    engine::CanvasGroup* g = &group;
    return tw::To<float>(owner, [g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
}
void SetTouch(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->SetBlocksRaycasts(on);
    group->SetInteractable(on);
}
}  // namespace

tw::Tween AnimateShow(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content, float duration) {
    SetTouch(group, true);
    // The object is switched on before the tweens start, so the fade and the scale are visible
    // from their first step.
    owner.GetSceneObject().SetActive(true);
    tw::Sequence s = tw::MakeSequence(owner);
    if (group) s.Join(Fade(owner, *group, 1.f, duration));
    if (content) s.Join(tw::Scale(*content, 1.f, duration).SetEase(tw::Ease::OutBack));
    return s;
}

tw::Tween AnimateHide(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content, float duration,
                      std::function<void()> hidden) {
    // Touch goes off before the fade, so a tap during the closing animation cannot trigger a
    // button again.
    SetTouch(group, false);
    tw::Sequence s = tw::MakeSequence(owner);
    if (group) s.Join(Fade(owner, *group, 0.f, duration));
    if (content) s.Join(tw::Scale(*content, 0.f, duration));
    engine::Component* self = &owner;
    // Appended after the joined tweens, so the object goes off when both are done; `hidden` runs
    // last and already finds it inactive.
    s.AppendCallback(owner, [self, hidden = std::move(hidden)] {
        self->GetSceneObject().SetActive(false);
        if (hidden) hidden();
    });
    return s;
}

void ImmediateHide(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content) {
    SetTouch(group, false);
    if (group) group->SetAlpha(0);
    if (content) content->SetLocalScale(0.f);
    owner.GetSceneObject().SetActive(false);
}

}  // namespace kinloom::EasterViewParts
