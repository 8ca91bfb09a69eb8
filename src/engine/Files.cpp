#include "engine/Files.h"

#include <fcntl.h>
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

namespace engine::files {
namespace fs = std::filesystem;
namespace {

bool& StopBeforeRename() {
    static bool stop = false;
    return stop;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAndSync(const fs::path& path, std::string_view content, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + ErrnoText();
        return false;
    }
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + path.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "cannot flush " + path.string() + ": " + ErrnoText();
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + path.string() + ": " + ErrnoText();
        ok = false;
    }
    return ok;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path TempPathFor(const fs::path& file) { return file.parent_path() / ("tmp_" + file.filename().string()); }

bool WriteAtomic(const fs::path& file, std::string_view content, std::string* error) {
    return WriteAtomic(file, content, TempPathFor(file), error);
}

bool WriteAtomic(const fs::path& file, std::string_view content, const fs::path& tmp, std::string* error) {
    std::string reason;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (!WriteAndSync(tmp, content, reason)) {
        fs::remove(tmp, ec);
        return fail(reason);
    }
    if (StopBeforeRename()) return fail("stopped before the rename (test)");
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail("cannot replace " + file.string() + ": " + ec.message());
    }
    SyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string text = std::move(s).str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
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

std::optional<fs::path> MoveAside(const fs::path& file) {
    std::vector<int64_t> kept = KeptCopyNumbers(file);
    int64_t next = kept.empty() ? 1 : kept.back() + 1;
    std::error_code ec;
    fs::path bad;
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        ec.clear();
        bad = KeptCopy(file, next);
        if (RenameNoReplace(file, bad, ec) || ec != std::errc::file_exists) break;
    }
    if (ec) {
        Log::Error("Files", "Cannot move " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    Log::Warning("Files", "Moved unreadable " + file.filename().string() + " aside to " + bad.filename().string());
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

void SetStopBeforeRenameForTests(bool stop) { StopBeforeRename() = stop; }

}  // namespace engine::files
