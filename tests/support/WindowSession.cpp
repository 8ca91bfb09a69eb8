/*
 * Runs a program on a private X server and drives it with command-line tools. The constructor
 * starts Xvfb and learns its display number over a pipe; that number becomes DISPLAY for the
 * program and for the tools. Spawn puts each child in its own process group, WaitFor reaps it and
 * End signals the group. A process id field above zero stands for a child not yet reaped, so
 * whoever reaps it sets the field back to -1. The usual order is StartProgram, WaitForWindow,
 * pointer input or screenshots, then CloseWindow and WaitForExit.
 */
#include "support/WindowSession.h"

#include "support/FileText.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/FileText.h"

extern char** environ;

namespace testsupport {

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Stepping by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

bool WaitForLine(const std::filesystem::path& file, const std::string& what, std::chrono::milliseconds bound, int times) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        // The file may not exist yet while the program starts. It is read afresh on each round, so
        // text appended since the last one counts.
        if (std::filesystem::exists(file) && Count(ReadFile(file), what) >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/a:/b" (size 5) start goes 0, 3, 6 and the loop ends after the last folder, which has
    // no colon behind it.
    while (start <= rest.size()) {
        size_t end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        if (::access((rest.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Reads what `fd` delivers until a newline, end of file or `bound`.
std::string ReadLine(int fd, std::chrono::milliseconds bound) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (line.find('\n') == std::string::npos) {
        // The time left is worked out anew for each poll, so output arriving in small pieces
        // cannot stretch the wait past the bound.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        // A read can bring more than one line, and what follows the newline is kept; callers cut
        // the result themselves.
        line.append(buffer, static_cast<size_t>(n));
    }
    return line;
}

}  // namespace

WindowSession::WindowSession(int width, int height) {
    if (!OnPath("Xvfb")) {
        skipReason_ = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        skipReason_ = "no pipe for Xvfb's display number";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb writes the display number it chose to -displayfd; the write end stays open in it only.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {}, -1);
    ::close(fds[1]);
    // The parent's write end is closed by now, so an Xvfb that dies early gives end of file at
    // once instead of the full 20 s wait.
    const std::string number = ReadLine(fds[0], 20s);
    ::close(fds[0]);
    // For "99\n" this is 2 and the display becomes ":99"; 0 means the text does not start with a
    // number.
    const size_t digits = number.find_first_not_of("0123456789");
    if (xvfb_ <= 0 || number.empty() || digits == 0) {
        End(xvfb_);
        xvfb_ = -1;
        skipReason_ = "Xvfb did not start (no display number within 20 s)";
        return;
    }
    display_ = ":" + number.substr(0, digits);
}

WindowSession::~WindowSession() {
    // The program goes before the display it draws on.
    End(program_);
    End(xvfb_);
}

std::filesystem::path WindowSession::GameBinary() {
    if (const char* given = std::getenv("KINLOOM_GAME_BINARY")) return given;
    std::error_code ec;
    // If the link cannot be read the path is empty, and the result is the relative "kinloom".
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "kinloom";
}

pid_t WindowSession::Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int outFd) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        // An inherited variable that `env` also sets is left out, so the child sees one value for
        // it.
        if (!env.count(key)) envText.push_back(std::move(entry));
    }
    for (const auto& [key, value] : env) envText.push_back(key + "=" + value);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken only once envText is complete; a later push_back could move the strings
    // and leave them dangling.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A positive id only says that the fork worked. A command that cannot be executed shows up
    // later as exit code 127.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Its own process group, so the session can end it and whatever it started.
        ::setpgid(0, 0);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(outFd >= 0 ? outFd : devNull, 1);
        ::dup2(outFd >= 0 ? outFd : devNull, 2);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Also here, so the group exists before the parent may signal it.
    if (pid > 0) ::setpgid(pid, pid);
    return pid;
}

std::optional<int> WindowSession::WaitFor(pid_t pid, std::chrono::milliseconds bound) {
    if (pid <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A death by signal is reported as a shell does: SIGTERM (15) gives 143. The child is
        // reaped here, so its id must not be used again.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

void WindowSession::End(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGTERM);
    // Five seconds to end by itself, then SIGKILL; the second wait reaps the killed child.
    if (!WaitFor(pid, 5s)) {
        ::kill(-pid, SIGKILL);
        WaitFor(pid, 5s);
    }
    pid = -1;
}

std::optional<int> WindowSession::RunTool(const std::vector<std::string>& args, std::chrono::milliseconds bound,
                                          std::string* output) {
    if (!Ok()) return std::nullopt;
    int fds[2] = {-1, -1};
    if (output && ::pipe(fds) != 0) return std::nullopt;
    pid_t pid = Spawn(args, {{"DISPLAY", display_}}, output ? fds[1] : -1);
    if (output) {
        ::close(fds[1]);
        *output = ReadLine(fds[0], bound);
        ::close(fds[0]);
    }
    auto code = WaitFor(pid, bound);
    // No code means the tool is still running or never started; End kills the first and ignores
    // the second.
    if (!code) End(pid);
    return code;
}

bool WindowSession::StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& log, const std::map<std::string, std::string>& env) {
    // ProgramRunning also reaps a program that has ended, which makes room for the next one.
    if (!Ok() || ProgramRunning()) return false;
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::map<std::string, std::string> all{{"DISPLAY", display_}, {"SDL_VIDEODRIVER", "x11"}};
    // Applied last, so `env` can replace even DISPLAY and the video driver.
    for (const auto& [k, v] : env) all[k] = v;
    program_ = Spawn(argv, all, fd);
    ::close(fd);
    // The id belonged to the previous program's window.
    window_.clear();
    return program_ > 0;
}

bool WindowSession::ProgramRunning() {
    if (program_ <= 0) return false;
    int status = 0;
    // This uses up the exit status: once it has returned false, WaitForExit has no code left to
    // give.
    if (::waitpid(program_, &status, WNOHANG) == program_) {
        program_ = -1;
        return false;
    }
    return true;
}

bool WindowSession::WaitForText(const std::filesystem::path& file, const std::string& what, std::chrono::milliseconds bound) {
    return WaitForLine(file, what, bound);
}

bool WindowSession::WaitForWindow(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Stops early when the program dies, as no window can come any more.
    while (std::chrono::steady_clock::now() < deadline && ProgramRunning()) {
        std::string found;
        if (RunTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program_)}, 5s, &found) == 0 && !found.empty()) {
            // The search may list several ids, one per line; the first is taken.
            window_ = found.substr(0, found.find('\n'));
            // The window at the screen's corner, so window pixels are screen pixels.
            RunTool({"xdotool", "windowmove", "--sync", window_, "0", "0"});
            return true;
        }
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

std::optional<int> WindowSession::WaitForExit(std::chrono::milliseconds bound) {
    // Either way program_ ends up as -1, so another program can be started.
    auto code = WaitFor(program_, bound);
    if (code) program_ = -1;
    else End(program_);
    return code;
}

bool WindowSession::CloseWindow() {
    // There is no window manager to pass a close-box click on; SDL turns SIGTERM into the same quit event.
    return program_ > 0 && ::kill(program_, SIGTERM) == 0;
}

bool WindowSession::MoveTo(int x, int y) {
    // A synced move to where the pointer already is waits for a motion that never comes (two buttons on
    // one spot, tapped one after the other).
    std::string where;
    if (RunTool({"xdotool", "getmouselocation"}, 5s, &where) == 0) {
        int atX = -1, atY = -1;
        // The tool prints text such as "x:270 y:480 ..."; if it does not parse, the move is simply
        // made.
        if (std::sscanf(where.c_str(), "x:%d y:%d", &atX, &atY) == 2 && atX == x && atY == y) return true;
    }
    return RunTool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}) == 0;
}

bool WindowSession::Press() { return RunTool({"xdotool", "mousedown", "1"}) == 0; }

bool WindowSession::Release() { return RunTool({"xdotool", "mouseup", "1"}) == 0; }

bool WindowSession::Click(int x, int y) {
    if (!MoveTo(x, y)) return false;
    std::this_thread::sleep_for(60ms);
    const bool pressed = Press();
    std::this_thread::sleep_for(80ms);
    // Release comes first in the expression so that it runs even after a failed press and the
    // button is not left held.
    return Release() && pressed;
}

bool WindowSession::Drag(int fromX, int fromY, int toX, int toY, int steps) {
    if (!MoveTo(fromX, fromY)) return false;
    std::this_thread::sleep_for(60ms);
    if (!Press()) return false;
    std::this_thread::sleep_for(80ms);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even and the last one exact: from 100 to 200
        // in 8 steps gives 112, 125, 137 and finally 200.
        MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(80ms);
    return Release();
}

bool WindowSession::Screenshot(const std::filesystem::path& png) {
    return RunTool({"import", "-display", display_, "-window", "root", png.string()}, 20s) == 0 && std::filesystem::exists(png);
}

}  // namespace testsupport
