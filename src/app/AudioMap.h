#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// One sound cue: the id the code plays, the clip's asset key and the seconds between request and sound.
struct AudioData {
    std::string AudioId;
    std::string AudioAddress;
    float AudioDelay = 0;
};

// The cues of "Config/audio_map", in file order.
struct AudioMap {
    std::vector<AudioData> AudioDatas;

    // A text that does not parse, or is no object, gives an empty map and an error naming `name`.
    static AudioMap Parse(std::string_view text, std::string_view name);
    // The resource's map; a missing resource is logged with its name and gives an empty map.
    static AudioMap Load(std::string_view resource);
};

}  // namespace kinloom
