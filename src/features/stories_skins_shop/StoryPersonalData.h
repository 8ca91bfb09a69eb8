#pragma once
#include <deque>
#include <string>

#include "engine/Json.h"
#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// The saved state of one story.
class StoryData {
public:
    static constexpr const char* KeyId = "id";
    static constexpr const char* KeyAttemptCount = "attempt_count";
    static constexpr const char* KeyIsUnlocked = "is_unlocked";
    static constexpr const char* KeyStarCount = "star_count";

    StoryData() = default;
    explicit StoryData(std::string storyId) : StoryId(std::move(storyId)) {}
    explicit StoryData(const char* storyId) : StoryId(storyId) {}
    StoryData(const StoryData&) = default;
    StoryData& operator=(const StoryData&) = default;
    explicit StoryData(const engine::Json& j) { Deserialize(j); }

    void SetIsUnlocked(bool value) { IsUnlocked = value; }
    // One attempt more; the best star count stays.
    void RecordWin(int starCount);
    void RecordLose() { ++AttemptCount; }

    engine::Json Serialize() const;
    // Each key only when present; a value of the wrong type is logged and read as missing.
    void Deserialize(const engine::Json& j);

    std::string StoryId;
    int AttemptCount = 0;
    bool IsUnlocked = false;
    // The best star count ever won.
    int StarCount = 0;
};

// The story record of both generations: {"stories": [{"id", "attempt_count", "is_unlocked", "star_count"}]}
// in insertion order. Lookups take the first record of an id; querying a story adds its empty record.
class StoryPersonalData : public CloudPersonalData {
public:
    static constexpr const char* KeyStories = "stories";

    std::string FileName() const override { return "Story.dat"; }
    std::string CloudSaveKey() const override { return "cloud_story_personal"; }
    std::string Serialize() const override;
    // Without "stories" the list stays as it is. A record of the earlier map form ({"stories": {id:
    // {"attempts", "unlocked", "stars"}}}) reads into the same stories. Throws, leaving the list, when the
    // text is no object or "stories" is neither form.
    void Deserialize(const std::string& value) override;

    // The live record of the story; an empty one is appended when there is none (references stay valid).
    StoryData& GetOrCreateData(const std::string& storyId);
    // The first record of the story, or null; adds nothing.
    const StoryData* FindData(const std::string& storyId) const;
    void RecordWin(const std::string& storyId, int starCount) { GetOrCreateData(storyId).RecordWin(starCount); }
    void RecordLose(const std::string& storyId) { GetOrCreateData(storyId).RecordLose(); }
    bool IsUnlocked(const std::string& storyId) { return GetOrCreateData(storyId).IsUnlocked; }
    void SetIsUnlocked(const std::string& storyId, bool value) { GetOrCreateData(storyId).SetIsUnlocked(value); }
    // The sum of every record's stars.
    int GetCollectedStarCount() const;

    const std::deque<StoryData>& StoriesData() const { return _storiesData; }

private:
    std::deque<StoryData> _storiesData;
};

}  // namespace kinloom
