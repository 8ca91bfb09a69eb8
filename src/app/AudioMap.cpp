#include "app/AudioMap.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Audio";
}

AudioMap AudioMap::Parse(std::string_view text, std::string_view name) {
    AudioMap map;
    std::string error;
    std::optional<engine::Json> doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(kTag, std::string(name) + " is no audio map: " + (error.empty() ? "not an object" : error));
        return map;
    }
    for (const engine::Json& entry : engine::json::GetArray(*doc, "AudioDatas")) {
        if (!entry.is_object()) continue;
        AudioData data;
        data.AudioId = engine::json::GetString(entry, "AudioId");
        data.AudioAddress = engine::json::GetString(entry, "AudioAddress");
        data.AudioDelay = engine::json::GetFloat(entry, "AudioDelay");
        map.AudioDatas.push_back(std::move(data));
    }
    return map;
}

AudioMap AudioMap::Load(std::string_view resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error(kTag, std::string(resource) + " is missing; no sound cue plays");
        return {};
    }
    return Parse(*text, resource);
}

}  // namespace kinloom
