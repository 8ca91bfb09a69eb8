#pragma once
#include <map>
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The story record: per story its attempts, unlocked flag and best star count.
class StoryPersonalData : public BasePersonalData {
public:
    struct StoryData {
        int AttemptCount = 0;
        bool IsUnlocked = false;
        int StarCount = 0;
    };

    std::string FileName() const override { return "Story.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    StoryData& GetOrCreateData(const std::string& storyId) { return _stories[storyId]; }
    bool IsUnlocked(const std::string& storyId) const;
    void SetIsUnlocked(const std::string& storyId, bool value) { _stories[storyId].IsUnlocked = value; }

private:
    std::map<std::string, StoryData> _stories;
};

}  // namespace kinloom
