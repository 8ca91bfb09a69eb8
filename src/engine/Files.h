#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// The temporary name a save goes through: "tmp_<name>" next to the final file.
std::filesystem::path TempPathFor(const std::filesystem::path& file);

// Writes `content` to `tmp`, flushes it to disk, then renames it over `file` (one atomic replace), so a crash
// at any point leaves either the old file or the new one whole. Creates the folder. On failure returns false
// with the reason in `error` (the caller logs it), leaving the old file as it was.
bool WriteAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
bool WriteAtomic(const std::filesystem::path& file, std::string_view content, const std::filesystem::path& tmp,
                 std::string* error);

// The whole file (without a UTF-8 byte-order mark), or nothing when it is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// How many moved-aside copies of one file are kept at most.
inline constexpr int kMaxKeptCopies = 8;

// Moves an unreadable record aside so that no later save overwrites it: to "<name>.bad", or when that is taken
// to "<name>.bad.2", "<name>.bad.3"... after the newest kept copy. An earlier copy is never replaced; past
// kMaxKeptCopies the oldest are removed. Returns the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// Tests simulate a crash mid-save: while set, WriteAtomic writes and flushes the temporary file but stops
// before the rename (and reports failure).
void SetStopBeforeRenameForTests(bool stop);

}  // namespace engine::files
