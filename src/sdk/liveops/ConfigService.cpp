/*
 * Sets up the live-ops service: it picks the configuration document, prepares the profiles and
 * answers text lookups from that document. Starting loads the document first, then runs the game's
 * hooks in a fixed order, and reports readiness once. The shared instance is made on first use and
 * dropped when its engine resets, while the command-line file is held apart from it and so carries
 * over to the next instance.
 */
#include "sdk/liveops/ConfigService.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdk::liveops {
namespace {

std::unique_ptr<ConfigService>& Slot() {
    static std::unique_ptr<ConfigService> instance;
    return instance;
}

std::filesystem::path& CommandLineConfig() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

ConfigService& ConfigService::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<ConfigService>(engine::DataFolder::Path());
        // The command-line path is copied here, so it has to be set before the first use; a later
        // change reaches only the next instance.
        slot->SetConfigOverride(CommandLineConfig());
        if (engine::Engine* e = engine::Engine::TryCurrent()) e->OnReset([] { ResetInstance(); });
    }
    return *slot;
}

void ConfigService::ResetInstance() { Slot().reset(); }

void ConfigService::SetCommandLineConfig(std::filesystem::path file) { CommandLineConfig() = std::move(file); }

// `profiles_` is built from the member, as the parameter has already been moved from. This relies
// on `dataFolder_` being declared before it.
ConfigService::ConfigService(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), profiles_(dataFolder_ / "LiveOps") {}

// Tries the sources in order of priority and stops at the first that parses to an object. With a
// malformed override, no file in the data folder and a good default, it logs one error, uses the
// default and returns true.
bool ConfigService::LoadDocument() {
    struct Source {
        std::string name;
        std::optional<std::string> text;
    };
    std::vector<Source> sources;
    if (!override_.empty()) sources.push_back({override_.string(), engine::files::ReadText(override_)});
    // This file is optional, so it is listed only when present; otherwise its absence would be
    // logged as an error.
    if (auto local = dataFolder_ / kDataFolderConfig; std::filesystem::exists(local))
        sources.push_back({local.string(), engine::files::ReadText(local)});
    sources.push_back({kDefaultConfig, engine::Resources::LoadText(kDefaultConfig)});
    for (const auto& s : sources) {
        if (!s.text) {
            engine::Log::Error("LiveOps", "Cannot read the configuration " + s.name);
            continue;
        }
        std::string error;
        auto doc = engine::json::Parse(*s.text, &error);
        if (!doc || !doc->is_object()) {
            engine::Log::Error("LiveOps", "Configuration " + s.name + " error: " + (doc ? "not an object" : error));
            continue;
        }
        models_.SetDocument(std::move(*doc));
        return true;
    }
    // An empty object also replaces a document loaded earlier, so old settings do not linger after
    // a failed reload.
    models_.SetDocument(engine::Json::object());
    return false;
}

// The order matters: the hooks can rely on the document, and the offline profiles are handed over
// before preloading, so that the preload can find them under the current user. A failed load does
// not stop the rest.
void ConfigService::Prepare() {
    LoadDocument();
    if (hooks_.prepareModelsAndData) hooks_.prepareModelsAndData();
    AdoptOfflineUser();
    if (hooks_.preload) hooks_.preload(userId_, true);
}

// Acts only when the offline user has a folder and the current user has none, so existing progress
// is not replaced. The move itself is left to the hook.
void ConfigService::AdoptOfflineUser() {
    if (userId_ == kOfflineUser || !hooks_.completeUserChange) return;
    auto offline = profiles_.UserFolder(kOfflineUser);
    auto own = profiles_.UserFolder(userId_);
    std::error_code ec;
    if (!offline || !own || !std::filesystem::exists(*offline, ec) || std::filesystem::exists(*own, ec)) return;
    // Progress made before the player had an id becomes the first id's.
    engine::Log::Info("LiveOps", "The offline profiles move to the player's own folder");
    hooks_.completeUserChange(userId_);
}

// Calling this again reloads the document and preloads once more, but does not raise
// `onInitialized` a second time.
void ConfigService::Start() {
    Prepare();
    if (initialized_) return;
    initialized_ = true;
    if (onInitialized) onInitialized();
}

std::string ConfigService::Localize(const std::string& key) const {
    if (auto text = FindText(locale_, key)) return *text;
    auto english = locale_ == "en" ? std::nullopt : FindText("en", key);
    // The insert succeeds only for a new pair, which limits the warning to once. For locale "de"
    // and key "play" the set gets "de/play". A key that English lacks too is returned without a
    // warning.
    if (english && untranslated_.insert(locale_ + "/" + key).second)
        engine::Log::Warning("LiveOps", "No '" + locale_ + "' text for " + key + ": shown in English");
    return english.value_or(key);
}

std::optional<std::string> ConfigService::FindText(const std::string& locale, const std::string& key) const {
    const engine::Json& all = engine::json::GetObject(models_.Document(), "localization");
    // A stored configuration may still name a language by its current code where the game keeps the older one.
    static constexpr std::pair<std::string_view, std::string_view> kCurrentCodes[] = {{"iw", "he"}, {"in", "id"}, {"by", "be"}};
    const engine::Json* found = &engine::json::GetObject(all, locale);
    // The newer code is tried only when the older one has no texts: "iw" falls back to "he", but
    // "he" does not look under "iw".
    for (const auto& [older, current] : kCurrentCodes)
        if (found->empty() && locale == older) found = &engine::json::GetObject(all, current);
    const engine::Json& texts = *found;
    auto it = texts.find(key);
    // A value that is not a string counts as no text, so the caller falls back as if the key were
    // absent.
    if (it != texts.end() && it->is_string()) return it->get<std::string>();
    return std::nullopt;
}

void ConfigService::SetLoadedProfile(const std::string& name, std::shared_ptr<ProfileObject> object) {
    loaded_[name] = std::move(object);
}

// Null means either that no object was stored under the name or that a null one was.
std::shared_ptr<ProfileObject> ConfigService::LoadedProfile(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second;
}

}  // namespace sdk::liveops
