#pragma once
#include <filesystem>

namespace engine {
class Engine;
}

namespace testsupport {

// Test runs whose settings say nothing of ads get the ad stand-in's no-fill answer, so a test about something
// else meets no advertisement; a test about ads scripts its own "ads" section ({} for the stand-in's defaults).
// In the engine's settings, once it has started:
void ScriptNoFillUnlessSet(engine::Engine& engine);
// In the data folder's settings file, before a game starts on it (the file is made or given the section):
void ScriptNoFillUnlessSet(const std::filesystem::path& dataDir);

}  // namespace testsupport
