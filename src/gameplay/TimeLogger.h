#pragma once
#include <string>

#include "engine/Component.h"

namespace kinloom {

// A developer's stopwatch of how long a level takes to solve, written to "time_log.txt" of the data folder.
// The play loops start it only in an authoring build, so on a player's machine it never runs.
class TimeLogger : public engine::Component {
public:
    std::string _fileName = "time_log.txt";
    bool _isShowLogMessage = true;
    std::string _logTitle;
    bool _isLogging = false;
    float _logTime = 0;

    bool IsStartable() const { return _logTitle.empty() && !_isLogging; }
    void StartLogging(std::string title);
    void PauseLogging() { _isLogging = false; }
    void ResumeLogging() { _isLogging = true; }
    // Logs and appends the title with the counted seconds, then stops.
    void FinalizeLogging();
    // Stops without writing.
    void AbortLogging();
    // Throws when the file cannot be written.
    void AppendLineToFile(const std::string& line) const;

protected:
    void Update() override;
};

}  // namespace kinloom
