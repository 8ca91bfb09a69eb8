/*
 * Turns an id and English text into the shown string through a localiser, optionally fills in
 * arguments, and writes the result to the affected labels.
 */
#include "foundation/localisation/L10NData.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"

namespace kinloom {

std::string L10NData::GetTranslateValue(LocalizerBase& localizer) const {
    if (_id.empty()) return localizer.GetByValue(_defValue);
    return localizer.GetById(_id, _defValue, _remoteGroup);
}

std::string L10NData::GetRunningTranslateValue() const {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? GetTranslateValue(*localizer) : _defValue;
}

void L10NData::TranslateAffected(LocalizerBase& localizer) const { TrySetAffected(GetTranslateValue(localizer)); }

void L10NData::TranslateAffectedFormatted(LocalizerBase& localizer, const engine::FormatArg& argument) const {
    // Arguments go in after the translation, so a language may order its placeholders differently:
    // "{1}: {0}" still gets the right values.
    TrySetAffected(engine::Format(GetTranslateValue(localizer), argument));
}

void L10NData::TranslateAffectedFormatted(LocalizerBase& localizer, const engine::FormatArg& first,
                                          const engine::FormatArg& second) const {
    TrySetAffected(engine::Format(GetTranslateValue(localizer), first, second));
}

// A rect that is gone, or whose object has no Text, is skipped without a log line, and the rest
// still receive the value.
void L10NData::TrySetAffected(std::string_view value) const {
    for (const auto& rect : _affectedRectTransforms) {
        engine::RectTransform* rt = rect.Get();
        if (!rt) continue;
        if (auto* text = rt->GetSceneObject().GetComponent<engine::ui::Text>()) text->SetText(std::string(value));
    }
}

}  // namespace kinloom
