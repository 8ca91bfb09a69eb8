#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace kinloom {

// A named set of sprites loaded as one asset (frame skins, panel skins, flags, currencies).
class SpriteAtlas {
public:
    void Add(std::string name, engine::Sprite sprite) { sprites_[std::move(name)] = std::move(sprite); }
    // None when the atlas has no sprite of that name.
    std::optional<engine::Sprite> GetSprite(std::string_view name) const {
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return std::nullopt;
        return it->second;
    }
    size_t Count() const { return sprites_.size(); }
    // Each sprite with its name, in name order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [name, sprite] : sprites_) f(name, sprite);
    }

private:
    std::map<std::string, engine::Sprite, std::less<>> sprites_;
};

}  // namespace kinloom
