/*
 * Puts a no-fill "ads" section in place unless one is already given, either in a running engine's
 * settings or in the settings file of a data folder. HeadlessEngine uses the first form at every
 * start, after the initializers have run.
 */
#include "support/AdFill.h"

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"

namespace testsupport {

namespace {
engine::Json NoFill() { return engine::Json{{"fill", "none"}}; }

// The data folder's settings file gives the section, even as {} (the stand-in's defaults).
bool FileGivesAds(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return false;
    // Parsing without exceptions turns broken text into a value that is not an object, so such a
    // file counts as giving no section.
    const engine::Json doc = engine::Json::parse(ReadFile(file), nullptr, false);
    return doc.is_object() && doc.contains(sdk::ads::AdMediation::kSection);
}
}  // namespace

void ScriptNoFillUnlessSet(engine::Engine& engine) {
    auto& settings = engine.Module<sdk::SdkSettings>();
    if (!settings.Section(sdk::ads::AdMediation::kSection).empty()) return;
    // An empty section looks the same as a missing one in the settings, so only the file can show
    // that {} was meant.
    if (FileGivesAds(engine::DataFolder::Path() / sdk::SdkSettings::kFileName)) return;
    settings.SetSection(sdk::ads::AdMediation::kSection, NoFill());
}

void ScriptNoFillUnlessSet(const std::filesystem::path& dataDir) {
    const auto file = dataDir / sdk::SdkSettings::kFileName;
    engine::Json doc = engine::Json::object();
    if (std::filesystem::exists(file)) {
        doc = engine::Json::parse(ReadFile(file), nullptr, false);
        // A broken file is some test's own point: left as it is.
        if (!doc.is_object()) return;
    }
    // Any value under the key counts as given, and the file is then not rewritten.
    if (doc.contains(sdk::ads::AdMediation::kSection)) return;
    doc[sdk::ads::AdMediation::kSection] = NoFill();
    WriteFile(file, doc.dump());
}

}  // namespace testsupport
