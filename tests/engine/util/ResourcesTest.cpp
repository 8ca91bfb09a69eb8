/*
 * Checks which files the resource loader will read: those inside its folder, whatever route the
 * path takes, and none outside it. The folder comes from a test override, the environment or a
 * built-in path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Resources, LoadsTextsInsideAndRefusesPathsThatLeave) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "resources/Config");
    std::ofstream(dir / "resources/Config/a.json") << "{}";
    std::ofstream(dir / "secret.txt") << "no";
    // The link's own path lies inside the folder, so the refusal depends on where it leads, not on
    // the text of the path.
    fs::create_symlink(dir / "secret.txt", dir / "resources/link.txt");
    Resources::SetDirForTests(dir / "resources");

    EXPECT_EQ(Resources::LoadText("Config/a.json"), "{}");
    // Going up is allowed as long as the result stays inside.
    EXPECT_EQ(Resources::LoadText("Config/../Config/a.json"), "{}");
    Log::SetConsoleEnabled(false);
    for (const char* refused : {"../secret.txt", "Config/../../secret.txt", "/etc/passwd", "link.txt", ""}) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(refused)) << refused;
        EXPECT_EQ(log.Count(LogLevel::Error, "[Resources] Refused"), 1) << refused;
    }
    // A missing file and a folder both give an empty result.
    EXPECT_FALSE(Resources::LoadText("Config/missing.json"));
    EXPECT_FALSE(Resources::LoadText("Config"));
    Log::SetConsoleEnabled(true);
    // Takes the override out, so that the next test sees the usual lookup.
    Resources::SetDirForTests({});
}

TEST(Resources, TheFolderComesFromTheEnvironmentFirst) {
    const char* old = std::getenv("KINLOOM_RESOURCES");
    // Copied before the variable is changed, since the pointer from getenv may not outlive that.
    std::string saved = old ? old : "";
    ::setenv("KINLOOM_RESOURCES", "/somewhere/resources", 1);
    EXPECT_EQ(Resources::Dir(), fs::path("/somewhere/resources"));
    ::unsetenv("KINLOOM_RESOURCES");
    EXPECT_EQ(Resources::Dir(), fs::path(KINLOOM_RESOURCES_DIR));
    if (old) ::setenv("KINLOOM_RESOURCES", saved.c_str(), 1);
}
