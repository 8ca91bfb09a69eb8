#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/LocalizerBase.h"

namespace kinloom {

class CJKFallbacker;

// The old generation's localiser, a component of the game core. It supports the languages of its repository,
// updates its own fallbackers and announces through ActiveLanguageChangedCallback.
class Localizer : public engine::Component, public LocalizerBase {
public:
    std::shared_ptr<const LanguageRepo> _languageRepo;
    Language _defLanguage = Language::English;
    // Development builds only: start in this language whatever was chosen.
    Language _languageOverride = Language::Unknown;
    std::string _prefKeySelectedLanguage = "PrefKey_SelectedLanguage";
    std::vector<engine::Ref<CJKFallbacker>> _fallbackers;

    engine::Callback<Language> ActiveLanguageChangedCallback;

    engine::Lifetime& GetLifetime() override { return engine::Component::GetLifetime(); }

    void Initialize();

    // The flag of a language of the repository (an empty sprite for the others).
    engine::Sprite GetLanguageFlag() const { return GetLanguageFlag(_activeLanguage); }
    engine::Sprite GetLanguageFlag(Language language) const;

    // The game core hands its localiser over here; views of the old generation reach it through this.
    static Localizer* GameCore();
    static void SetGameCore(Localizer* localizer);

    static bool IsDevelopmentBuild();

protected:
    bool IsSupported(Language language) const override;
    engine::Task<> UpdateFonts(Language language) override;
    void Announce() override;
    void StoreSelectedLanguage(Language language) override;
    void OnDestroy() override;
};

}  // namespace kinloom
