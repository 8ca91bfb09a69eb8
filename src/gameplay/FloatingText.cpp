/*
 * Adds a text to the floating effect and floats copies of a template. FloatCopy animates and
 * destroys only the copy, so the template can be used again.
 */
#include "gameplay/FloatingText.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace kinloom {

void FloatingText::SetText(const std::string& text) {
    if (auto* t = _text.Get()) t->SetText(text);
}

engine::tween::Sequence FloatingText::FloatCopy(engine::Component& owner, const engine::Ref<FloatingText>& source) {
    FloatingText* text = source.Get();
    if (!text) return engine::tween::MakeSequence(owner);
    engine::SceneObject& templateObject = text->GetSceneObject();
    engine::Transform* parent = templateObject.GetTransform().GetParent();
    engine::SceneObject* copy = engine::Instantiate(templateObject, parent ? &parent->GetSceneObject() : nullptr);
    auto* effect = copy ? copy->GetComponent<FloatingText>() : nullptr;
    if (!effect) return engine::tween::MakeSequence(owner);
    // The template may be kept inactive, so the copy is switched on before it animates.
    copy->SetActive(true);
    return effect->AnimateFloat(true);
}

bool FloatingText::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    auto& c = copy.AddComponent<FloatingText>();
    CopySettingsTo(c, remap);
    // At first this still points at the template's text; Remap turns it to the copy's own, without
    // which SetText on the copy would change the template.
    c._text = _text;
    remap.Remap(c._text);
    return true;
}

}  // namespace kinloom
