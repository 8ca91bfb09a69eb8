#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The temporary name a save goes through: "tmp_<name>" next to the final file.
std::filesystem::path TempPathFor(const std::filesystem::path& file);

// Writes `content` to `tmp`, flushes it to disk, then renames it over `file` (one atomic replace), so a crash
// at any point leaves either the old file or the new one whole. Creates the missing folders and flushes each
// new one into its parent, so a first save survives a power cut like any later one. On failure returns false
// with the reason in `error` (the caller logs it), leaving the old file as it was; a failure in the data
// folder is also told to the run's SaveFailures.
bool WriteAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
bool WriteAtomic(const std::filesystem::path& file, std::string_view content, const std::filesystem::path& tmp,
                 std::string* error);

// The whole file (without a UTF-8 byte-order mark), or nothing when it is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// Flushes a folder's entries (a rename, a new file or folder in it) to disk; false with the reason when it
// cannot be opened or flushed.
bool SyncFolder(const std::filesystem::path& dir, std::string* error = nullptr);

// Creates `dir` and its missing parents one by one; the folders it made, outermost first. Nothing and the
// reason in `error` when one cannot be made (or a file is in its place).
std::optional<std::vector<std::filesystem::path>> MakeFolders(const std::filesystem::path& dir, std::string* error = nullptr);
// Flushes each of `made` (from MakeFolders) into its parent, innermost first.
bool SyncNewFolders(const std::vector<std::filesystem::path>& made, std::string* error = nullptr);

// Renames `from` over `to` and flushes the folder of `to`; false with the reason.
bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

// How many moved-aside copies of one file are kept at most.
inline constexpr int kMaxKeptCopies = 8;

// Moves an unreadable record aside so that no later save overwrites it: to "<name>.bad", or when that is taken
// to "<name>.bad.2", "<name>.bad.3"... after the newest kept copy. An earlier copy is never replaced; past
// kMaxKeptCopies the oldest are removed. Returns the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
// As MoveAside, but the file stays: a copy of it takes the next kept-copy name (for a file that is read, yet
// holds text the next save would drop).
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file);

// Tests simulate a crash mid-save: while set, WriteAtomic writes and flushes the temporary file but stops
// before the rename (and reports failure).
void SetStopBeforeRenameForTests(bool stop);

// The steps of a save that reach the disk, as tests see them.
enum class DiskStep { MakeFolder, WriteFile, Rename, SyncFolder };
// Called before each step with its path (for Rename, the new name); 0 lets it run, an errno value makes it
// fail with that error as the system would. Tests set it to watch the order and to inject faults; empty: off.
using DiskHook = std::function<int(DiskStep, const std::filesystem::path&)>;
void SetDiskHookForTests(DiskHook hook);

}  // namespace engine::files
