#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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

std::optional<fs::path> MoveAside(const fs::path& file) {
    fs::path bad = file;
    bad += ".bad";
    std::error_code ec;
    fs::rename(file, bad, ec);
    if (ec) {
        Log::Error("Files", "Cannot move " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    Log::Warning("Files", "Moved unreadable " + file.filename().string() + " aside to " + bad.filename().string());
    return bad;
}

void SetStopBeforeRenameForTests(bool stop) { StopBeforeRename() = stop; }

}  // namespace engine::files
