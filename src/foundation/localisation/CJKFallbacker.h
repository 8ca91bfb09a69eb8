#pragma once
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/task/Task.h"
#include "foundation/localisation/Language.h"

namespace kinloom {

// A face of the run's FontSet loaded through the asset catalogue: the load opens it, the fallbacker closes it.
struct FontAsset {
    std::string face;
};

// Keeps the CJK faces of the active language in the primary fonts' fallback lists, behind the fallbacks they
// already have; every other language releases them. Updates of one fallbacker run one after another and the
// latest request wins; a failed load is tried again at the next request.
class CJKFallbacker : public engine::Component {
public:
    std::vector<std::string> _primaryFonts{"Body", "Title"};
    std::vector<std::string> _chFontAssetReferences{"CJK-SC"};
    std::vector<std::string> _jaFontAssetReferences{"CJK-JP"};
    std::vector<std::string> _koFontAssetReferences{"CJK-KR"};

    engine::Task<> UpdateFallbackAsync(Language language);
    // Chinese (6), Japanese (22), Korean (23): their references; any other language: none.
    std::vector<std::string> GetAssetReferences(Language language) const;
    void AddFallback(const std::string& face);
    void RemoveFallback(const std::string& face);

    Language CurrentLanguage() const { return _currLanguage; }
    const std::vector<engine::AssetHandle<FontAsset>>& Handles() const { return _opHandles; }

    // Catalogue entries for the FontSet's CJK faces, under their face names ("CJK-JP"); added once.
    static void RegisterFontAssets(engine::Assets& assets);

protected:
    void Awake() override;

private:
    void ReleaseHandles();

    Language _currLanguage = Language::Unknown;
    Language _wanted = Language::Unknown;
    bool _busy = false;
    std::vector<engine::AssetHandle<FontAsset>> _opHandles;
};

}  // namespace kinloom
