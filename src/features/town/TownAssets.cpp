/*
 * Offers each town file as a prefab without reading it up front. Register lists the keys and adds
 * one prefab per key; its build function asks a shared TownFile for the parsed asset and lets that
 * fill the root.
 */
#include "features/town/TownAssets.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "features/town/TownAsset.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Town";

// One file, read at the first build and kept for the run's later builds.
struct TownFile {
    std::string key;
    bool read = false;
    std::optional<TownAsset> asset;

    // Marked as read before loading, so a refused file is neither read nor logged again; later
    // calls just return nullptr.
    const TownAsset* Get() {
        if (!read) {
            read = true;
            std::vector<std::string> reasons;
            asset = TownAsset::Load(key, reasons);
            if (!asset) {
                std::string why;
                for (const std::string& r : reasons) why += (why.empty() ? "" : "; ") + r;
                engine::Log::Error(kTag, "The town file of " + key + " is refused: " + why);
            }
        }
        return asset ? &*asset : nullptr;
    }
};

}  // namespace

std::vector<std::string> TownAssets::ShippedKeys() {
    std::vector<std::string> keys;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Dir() / "Town", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting makes it stable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void TownAssets::Register(engine::Registry& registry) {
    for (const std::string& key : ShippedKeys()) {
        // Shared, so copies of the build function use the same cached asset.
        auto file = std::make_shared<TownFile>();
        file->key = key;
        engine::Prefab prefab{key, [file](engine::SceneObject& root) {
                                  // A refused file leaves the root as it was.
                                  if (const TownAsset* asset = file->Get()) asset->Build(root);
                              }};
        prefab.uiRoot = true;
        registry.AddPrefab(std::move(prefab));
    }
}

}  // namespace kinloom
