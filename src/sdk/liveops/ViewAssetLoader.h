#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Lifetime.h"
#include "engine/Prefab.h"
#include "engine/task/Task.h"

namespace sdk::liveops {

// The configuration's view templates by name: prefabs of the engine's catalogue. A first request is answered
// at a later frame, a name asked for before at once. A name that is not in the catalogue, or that looks like a path, is
// answered with none (logged), so a caller waiting for several templates never waits for ever.
class ViewAssetLoader {
public:
    using Template = std::shared_ptr<const engine::Prefab>;
    using Done = std::function<void(Template)>;

    engine::Lifetime& GetLifetime() { return lifetime_; }
    // `done` runs once, unless `owner` ends first.
    void Load(engine::Lifetime& owner, const std::string& name, Done done);
    // A catalogue key: not empty, no path separator, no "..".
    static bool IsCatalogueName(std::string_view name);

private:
    engine::Task<> Fetch(engine::Lifetime::Weak owner, std::string name, bool isCatalogueName, Done done);

    std::map<std::string, Template, std::less<>> loaded_;
    engine::Lifetime lifetime_;
};

}  // namespace sdk::liveops
