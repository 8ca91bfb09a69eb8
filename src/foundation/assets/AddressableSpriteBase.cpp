/*
 * Chooses the key a sprite component loads at start and leaves the loading to the derived class's
 * SetImage.
 */
#include "foundation/assets/AddressableSpriteBase.h"

#include "engine/Log.h"
#include "features/events/EventDataService.h"

namespace kinloom {

void AddressableSpriteBase::Start() {
    if (!autoInit) return;
    // A key set in the scene wins; the event is asked only when that key is empty.
    if (key.empty() && eventType != config::EventType::None) TryInitImage();
    else SetImage(key).Forget();
}

void AddressableSpriteBase::TryInitImage() {
    EventDataService* service = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> active;
    // Without the service or a running event, no load starts and the component stays as the scene
    // set it.
    if (!service || !service->GetActiveEventByType(eventType, active)) return;
    auto data = active->EventData.Get();
    if (data) SetImage(data->EventKey).Forget();
}

void AddressableSpriteBase::LogMissing(const std::string& imageKey) const {
    engine::Log::Error("Assets", "No Sprite for " + address + " with key " + FullKey(imageKey) + " found, fix AddressableSprite");
}

}  // namespace kinloom
