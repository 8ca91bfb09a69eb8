#pragma once
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "foundation/localisation/Localizable.h"

namespace engine {
class WorldText;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// A label that translates its text when it starts (autoInit) and whenever its owner asks: by
// _overrideL10NId, or by its English text when there is none. Shows prefix + translation + suffix in its
// world text and its UI text, whichever it has.
class TextLocalizable : public Localizable {
public:
    engine::Ref<engine::WorldText> _text;
    engine::Ref<engine::ui::Text> _uiText;
    // Their layouts are rebuilt after the text changed.
    std::vector<engine::Ref<engine::RectTransform>> _affectedRectTransforms;
    std::string _overrideL10NId;
    std::string _origTextValue;
    std::string _remoteGroup = "UI";
    std::string prefix;
    std::string suffix;
    // Translates again after each language change of the running generation, for a label no view redraws.
    bool followLanguage = false;

    // A label on `text`'s object translating it by `id`, its text as it stands the English default.
    static engine::Ref<Localizable> Attach(const engine::Ref<engine::ui::Text>& text, std::string id);

    void Localize() override;
    void Localize(LocalizerService& service) override;
    // The translation as a format with one argument; no layout rebuild.
    void LocalizeFormat(LocalizerService& service, const engine::FormatArg& formatText);
    // A label on `text`'s object that translates it by `l10nId`, its present text being the English one.
    static TextLocalizable& Attach(engine::ui::Text& text, std::string l10nId);
    // The same, translating again at each language change.
    static TextLocalizable& Follow(engine::ui::Text& text, std::string l10nId);

protected:
    void Start() override;

private:
    void LocalizeWith(LocalizerBase& localizer);
    std::string Translate(LocalizerBase& localizer) const;
    void Show(const std::string& text);
};

}  // namespace kinloom
