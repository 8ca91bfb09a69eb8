/*
 * Checks how a damaged file is moved out of the way: it gets a free name beside the original,
 * earlier copies are not replaced, and just the newest few stay. The tests use real files in a
 * temporary folder and switch console logging off only around the moves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The stream is a temporary, so the file is flushed and closed before the function returns and the
// next call can move it.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(Files, MovingAsideNeverReplacesAKeptCopyAndKeepsOnlyTheNewest) {
    testsupport::TempDir dir;
    const fs::path file = dir / "Energy.dat";
    // Names that only look like kept copies, and another record's copy, are never touched.
    for (const char* stray : {"Energy.dat.bad.x", "Energy.dat.bad.02", "Energy.dat.bak", "Shop.dat.bad"})
        WriteFile(dir / stray, stray);

    Log::SetConsoleEnabled(false);
    // Three moves past the limit, so that copies 1 to 3 have to be dropped.
    const int moves = files::kMaxKeptCopies + 3;
    for (int n = 1; n <= moves; ++n) {
        WriteFile(file, "damage " + std::to_string(n));
        auto kept = files::MoveAside(file);
        ASSERT_TRUE(kept) << n;
        // The first copy has no number and the second is number 2. Numbers go on climbing after
        // old copies are dropped, so a higher number means a newer copy.
        EXPECT_EQ(kept->filename().string(), n == 1 ? "Energy.dat.bad" : "Energy.dat.bad." + std::to_string(n));
        EXPECT_FALSE(fs::exists(file));
    }
    Log::SetConsoleEnabled(true);

    std::set<std::string> copies;
    for (const auto& e : fs::directory_iterator(dir.Path())) copies.insert(e.path().filename().string());
    std::set<std::string> expected = {"Energy.dat.bad.x", "Energy.dat.bad.02", "Energy.dat.bak", "Shop.dat.bad"};
    // The lowest survivor is number 4, whatever the limit: limit + 3 - limit + 1.
    for (int n = moves - files::kMaxKeptCopies + 1; n <= moves; ++n) {
        const std::string name = "Energy.dat.bad." + std::to_string(n);
        expected.insert(name);
        EXPECT_EQ(ReadFile(dir / name), "damage " + std::to_string(n));
    }
    EXPECT_EQ(copies, expected) << "the oldest copies went first";
}

TEST(Files, AStrayCopyNumberedAtTheIntMaximumDoesNotOverflowTheNext) {
    testsupport::TempDir dir;
    const fs::path file = dir / "Energy.dat";
    // The next number is one above the highest found, here 2147483648, which no longer fits a
    // 32-bit int.
    WriteFile(dir / "Energy.dat.bad.2147483647", "stray");
    WriteFile(file, "damage");
    Log::SetConsoleEnabled(false);
    auto kept = files::MoveAside(file);
    Log::SetConsoleEnabled(true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->filename().string(), "Energy.dat.bad.2147483648");
    EXPECT_EQ(ReadFile(dir / "Energy.dat.bad.2147483647"), "stray");
}
