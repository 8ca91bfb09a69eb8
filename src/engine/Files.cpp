#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/SaveFailures.h"

namespace engine::files {
namespace fs = std::filesystem;
namespace {

bool& StopBeforeRename() {
    static bool stop = false;
    return stop;
}

DiskHook& Hook() {
    static DiskHook hook;
    return hook;
}

// 0 when the step may run; else the errno it fails with (set in errno too).
int Injected(DiskStep step, const fs::path& path) {
    const DiskHook& hook = Hook();
    if (!hook) return 0;
    int err = hook(step, path);
    if (err != 0) errno = err;
    return err;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAndSync(const fs::path& path, std::string_view content, std::string& error) {
    auto failed = [&](const char* what) {
        error = what + path.string() + ": " + ErrnoText();
        return false;
    };
    if (Injected(DiskStep::WriteFile, path) != 0) return failed("cannot open ");
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot open ");
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed("cannot write ");
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) failed("cannot flush ");
    if (::close(fd) != 0 && ok) ok = failed("cannot close ");
    return ok;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool SyncFolder(const fs::path& dir, std::string* error) {
    const fs::path at = dir.empty() ? fs::path(".") : dir;
    if (Injected(DiskStep::SyncFolder, at) != 0) return Fail(error, "cannot flush the folder " + at.string() + ": " + ErrnoText());
    int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open the folder " + at.string() + ": " + ErrnoText());
    // EINVAL: this file system cannot flush folders at all; there is nothing more a save can do there.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    std::string why = ok ? std::string() : ErrnoText();
    ::close(fd);
    return ok || Fail(error, "cannot flush the folder " + at.string() + ": " + why);
}

std::optional<std::vector<fs::path>> MakeFolders(const fs::path& dir, std::string* error) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        if (fs::is_directory(p, ec)) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    std::vector<fs::path> made;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (Injected(DiskStep::MakeFolder, *it) != 0 || ::mkdir(it->c_str(), 0755) != 0) {
            if (errno == EEXIST && fs::is_directory(*it, ec)) continue;  // made meanwhile by someone else
            const std::string why = errno == EEXIST ? std::strerror(ENOTDIR) : ErrnoText();  // a file in its place
            if (error) *error = "cannot create the folder " + it->string() + ": " + why;
            return std::nullopt;
        }
        made.push_back(*it);
    }
    return made;
}

bool SyncNewFolders(const std::vector<fs::path>& made, std::string* error) {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (!SyncFolder(it->parent_path(), error)) return false;
    return true;
}

bool RenameDurably(const fs::path& from, const fs::path& to, std::string* error) {
    if (Injected(DiskStep::Rename, to) != 0 || ::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, "cannot replace " + to.string() + ": " + ErrnoText());
    return SyncFolder(to.parent_path(), error);
}

fs::path TempPathFor(const fs::path& file) { return file.parent_path() / ("tmp_" + file.filename().string()); }

bool WriteAtomic(const fs::path& file, std::string_view content, std::string* error) {
    return WriteAtomic(file, content, TempPathFor(file), error);
}

bool WriteAtomic(const fs::path& file, std::string_view content, const fs::path& tmp, std::string* error) {
    std::string reason;
    auto fail = [&] {
        // Every reason ends with the system's own words, after the path.
        const size_t at = reason.rfind(": ");
        SaveFailures::Report(file, at == std::string::npos ? reason : reason.substr(at + 2));
        return Fail(error, reason);
    };
    std::error_code ec;
    std::vector<fs::path> made;
    if (!file.parent_path().empty()) {
        auto folders = MakeFolders(file.parent_path(), &reason);
        if (!folders) return fail();
        made = std::move(*folders);
    }
    if (!WriteAndSync(tmp, content, reason)) {
        fs::remove(tmp, ec);
        return fail();
    }
    if (StopBeforeRename()) return Fail(error, "stopped before the rename (test)");
    if (!RenameDurably(tmp, file, &reason)) {
        fs::remove(tmp, ec);
        return fail();
    }
    // A new folder's own entry is on disk only once its parent is flushed, up to the first folder that was there.
    if (!SyncNewFolders(made, &reason)) return fail();
    SaveFailures::Report(file, {});
    return true;
}

namespace {

// The file's bytes as they are, or nothing when it is missing or unreadable.
std::optional<std::string> ReadBytes(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

}  // namespace

std::optional<std::string> ReadText(const fs::path& file) {
    auto text = ReadBytes(file);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

namespace {

// Kept copy n of `file`: "<name>.bad" for the first, "<name>.bad.<n>" after it.
fs::path KeptCopy(const fs::path& file, int64_t n) {
    fs::path p = file;
    p += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
    return p;
}

// The numbers of the kept copies of `file` now in its folder, ascending. Names are read as int, and the
// next number is counted in int64, so a stray "<name>.bad.2147483647" cannot overflow it.
std::vector<int64_t> KeptCopyNumbers(const fs::path& file) {
    const std::string first = file.filename().string() + ".bad";
    std::vector<int64_t> numbers;
    std::error_code ec;
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == first) {
            numbers.push_back(1);
        } else if (name.size() > first.size() + 1 && name.starts_with(first) && name[first.size()] == '.') {
            int n = 0;
            const char* begin = name.data() + first.size() + 1;
            const char* stop = name.data() + name.size();
            auto [end, err] = std::from_chars(begin, stop, n);
            if (err == std::errc() && end == stop && n >= 2 && *begin != '0') numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Renames without ever replacing what is at `to`; EEXIST when something is.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (int err = Injected(DiskStep::Rename, to)) {
        ec = std::error_code(err, std::generic_category());
        return false;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    // A file system without the flag: a hard link is made only where nothing is (EEXIST otherwise), then the
    // old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Moves `file` (or, with `copy`, a copy of it) to its next kept-copy name; the new path.
std::optional<fs::path> SetAside(const fs::path& file, bool copy) {
    std::vector<int64_t> kept = KeptCopyNumbers(file);
    int64_t next = kept.empty() ? 1 : kept.back() + 1;
    std::error_code ec;
    std::string error;
    // A copy is written whole under a temporary name first, then takes a free kept-copy name as a move does.
    fs::path from = file;
    if (copy) {
        from = TempPathFor(KeptCopy(file, 1));
        // Byte for byte, mark and all: the copy is the file as it was.
        auto text = ReadBytes(file);
        // The same text kept again (its save failed, so the next run copies it anew) would only push older
        // kept copies out.
        if (text && !kept.empty() && ReadBytes(KeptCopy(file, kept.back())) == text) return KeptCopy(file, kept.back());
        if (!text) error = "cannot read " + file.string();
        else if (!WriteAndSync(from, *text, error)) fs::remove(from, ec);
        if (!error.empty()) {
            Log::Error("Files", "Cannot keep a copy of " + file.string() + ": " + error);
            return std::nullopt;
        }
    }
    fs::path bad;
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        ec.clear();
        bad = KeptCopy(file, next);
        if (RenameNoReplace(from, bad, ec) || ec != std::errc::file_exists) break;
    }
    if (ec) {
        if (copy) fs::remove(from, ec);
        Log::Error("Files", std::string("Cannot ") + (copy ? "keep a copy of " : "move ") + file.string() + (copy ? "" : " aside") + ": " + ec.message());
        return std::nullopt;
    }
    if (copy)
        Log::Warning("Files", "Kept a copy of " + file.filename().string() + " as " + bad.filename().string());
    else
        Log::Warning("Files", "Moved unreadable " + file.filename().string() + " aside to " + bad.filename().string());
    // Else a power cut could bring the bad file back under its own name, and the next save would replace it.
    if (!SyncFolder(file.parent_path(), &error)) Log::Error("Files", "Set " + file.filename().string() + " aside, but " + error);
    // A damaged disk must not fill up with copies: the oldest go first.
    kept.push_back(next);
    for (size_t i = 0; i + kMaxKeptCopies < kept.size(); ++i) {
        fs::path old = KeptCopy(file, kept[i]);
        if (fs::remove(old, ec))
            Log::Warning("Files", "Removed the oldest kept copy " + old.filename().string());
        else if (ec)
            Log::Error("Files", "Cannot remove the oldest kept copy " + old.string() + ": " + ec.message());
    }
    return bad;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file) { return SetAside(file, false); }

std::optional<fs::path> KeepCopy(const fs::path& file) { return SetAside(file, true); }

void SetStopBeforeRenameForTests(bool stop) { StopBeforeRename() = stop; }

void SetDiskHookForTests(DiskHook hook) { Hook() = std::move(hook); }

}  // namespace engine::files
