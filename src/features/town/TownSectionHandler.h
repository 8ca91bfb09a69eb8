#pragma once
#include <memory>

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

// The lobby's town section. There is no town content yet, and a town that cannot be shown must not keep the
// lobby waiting: it reports the town initialised at once.
class TownSectionHandler {
public:
    explicit TownSectionHandler(engine::MessageBus& onTownInit) : onTownInit(&onTownInit) {}
    static std::unique_ptr<TownSectionHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();

private:
    engine::MessageBus* onTownInit;
};

}  // namespace kinloom
