#pragma once
#include <memory>

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

// The lobby header's handler. Until the header is built it has nothing to set up, so it reports the header
// ready at once: the lobby waits for that report before it is shown.
class HeaderHandler {
public:
    explicit HeaderHandler(engine::MessageBus& onHeaderSet) : onHeaderSet(&onHeaderSet) {}
    static std::unique_ptr<HeaderHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

private:
    engine::MessageBus* onHeaderSet;
};

}  // namespace kinloom
