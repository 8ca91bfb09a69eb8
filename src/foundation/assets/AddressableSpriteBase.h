#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "foundation/config/EventSchema.h"

namespace kinloom {

// What the image and the renderer that fill themselves from an atlas by key share: the key wrapped in a
// prefix and a suffix, and at start the key of the scene or of the running event of `eventType`.
class AddressableSpriteBase : public engine::Component {
public:
    std::string address;  // the atlas
    std::string keyPrefix, key, keySuffix;
    bool autoInit = false;
    config::EventType eventType = config::EventType::None;
    bool fallback = false;

    // Not awaited by anyone; the sprite of the load that ends last stays.
    virtual engine::Task<> SetImage(std::string imageKey) = 0;
    // With the key of the running event of `eventType`, when the registry has one.
    void TryInitImage();

protected:
    void Start() override;
    std::string FullKey(const std::string& imageKey) const { return keyPrefix + imageKey + keySuffix; }
    // The error both kinds log when no sprite is found.
    void LogMissing(const std::string& imageKey) const;
};

}  // namespace kinloom
