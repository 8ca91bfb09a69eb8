#pragma once
#include "engine/Math.h"
#include "foundation/localisation/Language.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class LanguageItem;
class LanguageRepo;

// The old generation's language chooser: a list of languages, each with a selection mark, and a close
// button. It only reports the pick; the game core stores and activates it.
class LanguagePopup : public engine::Component, public PopupShowHideTimings {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    std::vector<engine::Ref<LanguageItem>> _languageItems;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<Language> LanguageSelectedCallback;
    engine::Callback<> CloseCallback;

    void Localize();
    engine::tween::Sequence AnimateShow(Language language);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void SelectItem(Language language);

    // The chooser, hidden, over the whole of `parent`: a card with the title, one row per language of `repo`
    // ("Languages/<culture name>": its flag, its own name, a mark) and a close button ("Close").
    static LanguagePopup& Build(engine::SceneObject& parent, const LanguageRepo& repo);

protected:
    void Start() override;
    void OnDestroy() override;
    // The chooser's view on `root`, which holds `popup`.
    static void BuildView(engine::SceneObject& root, LanguagePopup& popup, const LanguageRepo& repo);

private:
    void OnLanguageItemClicked(LanguageItem* item);
    void OnCloseClicked();
    // At most one show or hide runs: a new one stops the last.
    engine::tween::Sequence Replace(engine::tween::Sequence s);

    // The font of a language's own name (CJK names need their face loaded).
    std::string NameFont(Language language);

    engine::tween::Sequence showHideTween_;
    std::vector<std::string> loadedFaces_;
};

}  // namespace kinloom
