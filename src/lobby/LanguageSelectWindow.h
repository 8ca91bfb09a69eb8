#pragma once
#include "engine/DisposeBag.h"
#include "engine/di/LifetimeScope.h"
#include "foundation/localisation/LanguagePopup.h"

namespace kinloom {

class LocalizerService;
class SettingsHandler;

// The newer generation's language list: the old chooser as a window of the scene's registry. A tap stores
// and switches the language at once and leaves the window open, so the player sees the texts change behind
// it; closing drops the translation maps of every other language.
class LanguageSelectWindow : public LanguagePopup, public engine::di::Injectable {
public:
    static constexpr const char* Key = "LanguageSelect";

    SettingsHandler* settingsHandler = nullptr;
    LocalizerService* localizer = nullptr;

    void Inject(engine::di::Resolver& resolver) override;
    engine::tween::Sequence AnimateShow(Language language);
    void Localize();

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }
    void OnDestroy() override;

private:
    engine::DisposeBag onLanguageChanged;
};

}  // namespace kinloom
