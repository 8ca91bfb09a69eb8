#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

// A plain full-screen window of the live-ops services (an offer popup, the configuration-driven shop): a
// title, a line per entry with an optional button, and a close button. Its close callback runs exactly once:
// when it is closed, or when it is destroyed some other way (a scene change).
class LiveOpsWindow : public engine::Component {
public:
    struct Line {
        std::string text;
        std::string button;  // "" for none
        std::function<void()> onClick;
    };
    static engine::Ref<LiveOpsWindow> Open(const std::string& name, const std::string& title, std::vector<Line> lines,
                                           std::function<void()> onClosed);
    void Close();
    bool IsClosed() const { return closed_; }

    void OnDestroy() override;

protected:
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

private:
    void Finish();
    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace kinloom
