/*
 * Tracks which files in the data folder currently fail to save, so that a lasting fault does not
 * fill the log. Report sorts each outcome into Failed or Saved, and LogOnce consults the resulting
 * sets before it writes a caller's line. A file is known by its path text, so callers must spell
 * it the same way each time.
 */
#include "engine/SaveFailures.h"

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Whether `file` lies in the data folder of this run.
bool InDataFolder(const fs::path& file) {
    if (!DataFolder::IsChosen()) return false;
    const fs::path folder = DataFolder::Path().lexically_normal();
    const fs::path rel = file.lexically_normal().lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// With an empty cause and no module there is nothing to clear, so it returns silently.
void SaveFailures::Report(const fs::path& file, std::string_view cause) {
    Engine* engine = Engine::TryCurrent();
    if (!engine || !InDataFolder(file)) return;
    // A save while the engine ends (quit listeners, owners going) still counts; no module is made then.
    SaveFailures* failures = cause.empty() ? engine->FindModule<SaveFailures>() : Engine::CurrentModuleToWrite<SaveFailures>(kTag, "a failed save");
    if (!failures) {
        if (!cause.empty()) Log::Error(kTag, "Cannot save " + file.filename().string() + ": " + std::string(cause));
        return;
    }
    if (cause.empty()) failures->Saved(file);
    else failures->Failed(file, cause);
}

void SaveFailures::LogOnce(const fs::path& file, std::string_view tag, const std::string& message) {
    SaveFailures* failures = Engine::CurrentModule<SaveFailures>();
    if (failures && failures->failing_.count(file.string())) {
        // Only a file already recorded by Failed is held to one line; for others each call logs.
        if (!failures->logged_.insert(file.string()).second) return;
    }
    if (tag.empty()) Log::Error(message);
    else Log::Error(tag, message);
}

void SaveFailures::Failed(const fs::path& file, std::string_view cause) {
    // Counts every failure and never goes down; only the first reaches the log and listeners
    // below.
    ++count_;
    failing_.insert(file.string());
    if (count_ > 1) return;
    const std::string reason(cause);
    Log::Error(kTag, "Progress cannot be saved in " + DataFolder::Path().string() + ": " + reason + " (" +
                         file.filename().string() + "); the game goes on");
    first_.InvokeLogged("first failed save listener", reason);
}

void SaveFailures::Saved(const fs::path& file) {
    // Clearing both sets lets the file's next failure be logged again.
    if (failing_.erase(file.string())) logged_.erase(file.string());
}

}  // namespace engine
