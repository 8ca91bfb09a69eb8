#pragma once
#include <string>

namespace engine {

class Engine;

// Copy and paste of text. With a window the desktop's clipboard takes the text too; headless runs keep it
// in memory only, where tests read it back.
class Clipboard {
public:
    explicit Clipboard(Engine& engine) : engine_(&engine) {}
    // The current engine's.
    static Clipboard& Current();

    void SetText(const std::string& text);
    // The desktop's text while a window is up and it holds one, else the last text set here.
    std::string GetText() const;

private:
    bool SystemReachable() const;

    Engine* engine_;
    std::string text_;
};

}  // namespace engine
