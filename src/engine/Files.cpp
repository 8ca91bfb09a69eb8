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

bool WriteAndSync(const fs::path& path, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files", "Cannot open " + path.string() + ": " + ErrnoText());
        return false;
    }
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Files", "Cannot write " + path.string() + ": " + ErrnoText());
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) Log::Error("Files", "Cannot flush " + path.string() + ": " + ErrnoText());
    if (::close(fd) != 0) ok = false;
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

bool WriteAtomic(const fs::path& file, std::string_view content) { return WriteAtomic(file, content, TempPathFor(file)); }

bool WriteAtomic(const fs::path& file, std::string_view content, const fs::path& tmp) {
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (!WriteAndSync(tmp, content)) {
        fs::remove(tmp, ec);
        return false;
    }
    if (StopBeforeRename()) return false;
    fs::rename(tmp, file, ec);
    if (ec) {
        Log::Error("Files", "Cannot replace " + file.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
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
    return std::move(s).str();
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
