#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A point in window pixels (from the top left).
struct WindowPoint {
    int x = 0, y = 0;
};
// A screen point (pixels from the bottom left) of a window `height` pixels tall, in window pixels.
inline WindowPoint InWindow(float x, float y, int height) {
    return {static_cast<int>(x + 0.5f), height - static_cast<int>(y + 0.5f)};
}
// Waits until `file` holds `what` (a log line, an analytics event) at least `times` times; false after `bound`.
bool WaitForLine(const std::filesystem::path& file, const std::string& what, std::chrono::milliseconds bound, int times = 1);

// A real X display for a window test: Xvfb on a free display number (it picks one and reports it through
// -displayfd), the built game started on it with the x11 video driver, pointer input through xdotool and
// screenshots of the whole screen through ImageMagick's import. Every process it starts is ended by its id
// when the session goes. Each wait is bounded.
class WindowSession {
public:
    // Starts Xvfb with a screen of `width` x `height`; when it cannot start, Ok() is false and SkipReason()
    // says why.
    WindowSession(int width, int height);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    bool Ok() const { return xvfb_ > 0; }
    const std::string& SkipReason() const { return skipReason_; }
    // ":N"
    const std::string& Display() const { return display_; }

    // The built kinloom next to the running test binary, or $KINLOOM_GAME_BINARY.
    static std::filesystem::path GameBinary();
    // Waits until `file` holds `what` (a log line, an analytics event); false after `bound`.
    static bool WaitForText(const std::filesystem::path& file, const std::string& what, std::chrono::milliseconds bound);

    // Starts `program` with `args` on the display (SDL_VIDEODRIVER=x11, plus `env`), its output into `log`.
    // False when it could not be started or another one still runs.
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& log, const std::map<std::string, std::string>& env = {});
    // Waits for the program's window to be mapped; false after `bound`.
    bool WaitForWindow(std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Ends with the program: its exit code, or nothing after `bound` (it is then killed).
    std::optional<int> WaitForExit(std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Asks the program to end as a click on the window's close box does (the same quit event).
    bool CloseWindow();
    bool ProgramRunning();

    // Pointer input at window pixels (the window sits at the screen's top left).
    bool MoveTo(int x, int y);
    bool Press();
    bool Release();
    bool Click(int x, int y);
    // Presses at `from`, moves there in `steps` steps with a short pause each, releases at `to`.
    bool Drag(int fromX, int fromY, int toX, int toY, int steps = 8);
    // The whole screen as a PNG.
    bool Screenshot(const std::filesystem::path& png);

    // Runs `args` (a tool such as xdotool) on the display and waits for it, within `bound`; its exit code.
    std::optional<int> RunTool(const std::vector<std::string>& args, std::chrono::milliseconds bound = std::chrono::seconds(10),
                               std::string* output = nullptr);

private:
    static pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int outFd);
    static std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds bound);
    static void End(pid_t& pid);

    pid_t xvfb_ = -1;
    pid_t program_ = -1;
    std::string display_;
    std::string window_;
    std::string skipReason_;
};

}  // namespace testsupport
