#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// Opens web addresses in the desktop's browser. The address goes to the desktop as one argument, never
// through a shell, and only an https address without spaces or control characters is taken. Headless runs
// open nothing and keep what they were asked to open, in order, for tests to read.
class UrlOpener {
public:
    explicit UrlOpener(Engine& engine) : engine_(&engine) {}
    // The current engine's.
    static UrlOpener& Current();

    // False (logged) for an address that is refused or that the desktop could not open.
    bool Open(const std::string& url);
    static bool IsAcceptable(const std::string& url);
    // Every address taken, also those a window opened.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    bool HasWindow() const;

    Engine* engine_;
    std::vector<std::string> opened_;
};

}  // namespace engine
