/*
 * Turns an id or original text into a translation and writes it to the label's text components.
 * Start subscribes to language changes and does the first translation, as its flags ask. The
 * Attach and Follow helpers build such a label on an existing text object. Both plain Localize
 * calls meet in LocalizeWith, while LocalizeFormat fills in an argument and goes straight to Show.
 */
#include "foundation/localisation/TextLocalizable.h"

#include "engine/SceneObject.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/util/TransformExtension.h"

namespace kinloom {

void TextLocalizable::Start() {
    if (followLanguage) FollowLanguage(*this, [this] { Localize(); });
    if (autoInit) Localize();
}

engine::Ref<Localizable> TextLocalizable::Attach(const engine::Ref<engine::ui::Text>& text, std::string id) {
    if (!text) return nullptr;
    auto& label = text->GetSceneObject().AddComponent<TextLocalizable>();
    label._uiText = text;
    label._overrideL10NId = std::move(id);
    // Taken before any translation overwrites the text, because it serves as the default from then
    // on.
    label._origTextValue = text->GetText();
    return engine::Ref<Localizable>(&label);
}

void TextLocalizable::Localize() {
    // Without a running localiser the label keeps the text it has.
    if (LocalizerBase* localizer = GetRunningLocalizer()) LocalizeWith(*localizer);
}

void TextLocalizable::Localize(LocalizerService& service) { LocalizeWith(service); }

std::string TextLocalizable::Translate(LocalizerBase& localizer) const {
    return L10NData(_overrideL10NId, _origTextValue, _remoteGroup).GetTranslateValue(localizer);
}

void TextLocalizable::LocalizeWith(LocalizerBase& localizer) {
    // The text goes in first, so the layouts rebuilt below measure the new one.
    Show(prefix + Translate(localizer) + suffix);
    std::vector<engine::RectTransform*> rects;
    for (const auto& rect : _affectedRectTransforms) rects.push_back(rect.Get());
    TransformExtension::ForceRebuildLayouts(rects);
}

void TextLocalizable::LocalizeFormat(LocalizerService& service, const engine::FormatArg& formatText) {
    // Prefix and suffix are added after formatting, so braces in them are not read as
    // placeholders.
    Show(prefix + engine::Format(Translate(service), formatText) + suffix);
}

void TextLocalizable::Show(const std::string& text) {
    if (auto* t = _text.Get()) t->SetText(text);
    if (auto* t = _uiText.Get()) t->SetText(text);
}

TextLocalizable& TextLocalizable::Attach(engine::ui::Text& text, std::string l10nId) {
    auto& label = text.GetSceneObject().AddComponent<TextLocalizable>();
    label._uiText = &text;
    label._overrideL10NId = std::move(l10nId);
    label._origTextValue = text.GetText();
    return label;
}

TextLocalizable& TextLocalizable::Follow(engine::ui::Text& text, std::string l10nId) {
    TextLocalizable& label = Attach(text, std::move(l10nId));
    // Start reads this flag once, so it only has an effect when set before Start runs.
    label.followLanguage = true;
    return label;
}

}  // namespace kinloom
