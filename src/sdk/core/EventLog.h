#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace engine {
class Engine;
}

namespace sdk {

// The analytics stand-ins' output: one JSON object per line in "<data>/logs/analytics/<file>", and the same
// lines in memory for tests (the latest ones only). A folder that cannot be made is logged once and nothing
// more is written; a single file that cannot be written is logged once; the game goes on.
class EventLog {
public:
    static constexpr const char* kFolder = "logs/analytics";
    static constexpr size_t kMaxLines = 4096;
    struct Line {
        std::string file;
        std::string text;
    };

    explicit EventLog(engine::Engine& engine);
    static EventLog& Current();

    void Write(std::string_view file, const engine::Json& value);
    const std::vector<Line>& Lines() const { return lines_; }
    // The recorded lines of one file, in order.
    std::vector<engine::Json> LinesOf(std::string_view file) const;
    std::filesystem::path PathOf(std::string_view file) const { return folder_ / std::string(file); }

    // The objects of a JSON-lines file, in order. A line that is no JSON object (the torn last line of a run
    // that died mid-write) is skipped with a warning; a missing file has none.
    static std::vector<engine::Json> ReadFile(const std::filesystem::path& path);

private:
    std::filesystem::path folder_;
    std::vector<Line> lines_;
    std::set<std::string, std::less<>> failed_;
    // Files this run has appended to: a torn last line of an earlier run is closed once, before the first.
    std::set<std::string, std::less<>> opened_;
    bool folderFailed_ = false;
};

// A player id as it may appear in any file or log: its SHA-256, in hex. The id itself never leaves memory.
std::string OneWayHash(std::string_view text);

}  // namespace sdk
