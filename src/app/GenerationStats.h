#pragma once
#include <string>
#include <vector>

namespace kinloom {

class Level;

// A row of the remote time-generation table: from this main level on, seconds per puttable slot and per clue.
struct GenerationStats {
    int Level = 0;
    int PerPerson = 0;
    int PerClue = 0;
};

// The time-generation rules both generations share, over the remote TimeGenerationConfig (which may be absent).
class TimeGeneration {
public:
    // False for a missing text, and (logged once per call) for one that is no array of stats objects or an
    // empty one; the list is then empty.
    static bool GetGeneratedStats(const std::string& json, std::vector<GenerationStats>& list);
    // The entry with the greatest Level not above `level`; on equal Level the earlier one.
    static bool GetTimeGenData(const std::string& json, int level, GenerationStats& stats);
    // The same over the remote table.
    static bool GetTimeGenData(int level, GenerationStats& stats);
    // ceil((perPerson x puttable slots + perClue x clues) / 10) x 10 seconds.
    static int CalculateDuration(int perPerson, int perClue, int puttableSlots, int clues);
    // Over the level's open slots and the clues of all its sublevels.
    static int CalculateDuration(int perPerson, int perClue, const kinloom::Level& level);
    // The remote ReviveSeconds, 30 without a remote record.
    static int GetReviveDuration();
    // The remote WrongMoveSeconds, -1 without a remote record.
    static int WrongMoveSeconds();
    static bool StartCountImmediately();
};

}  // namespace kinloom
