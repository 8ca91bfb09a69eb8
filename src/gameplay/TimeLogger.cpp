/*
 * Adds up frame time while its running flag is set, and on finishing reports one line to the log
 * and to a file. A paused run keeps its title, so IsStartable stays false until that run is
 * finalized or aborted.
 */
#include "gameplay/TimeLogger.h"

#include <fstream>
#include <stdexcept>

#include "engine/DataFolder.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "TimeLogger";
}

void TimeLogger::StartLogging(std::string title) {
    _logTime = 0;
    _logTitle = std::move(title);
    _isLogging = true;
    if (_isShowLogMessage) engine::Log::Info(kTag, "TIME LOGGER - " + _logTitle + ": START LOGGING!");
}

void TimeLogger::FinalizeLogging() {
    // Built before AbortLogging, which clears the title this line needs.
    const std::string line = "TIME LOGGER - " + _logTitle + ": " + engine::Format("{0}", _logTime);
    // Ended before the write, so a failed write does not keep the next level from starting a log.
    AbortLogging();
    if (_isShowLogMessage) engine::Log::Info(kTag, line);
    AppendLineToFile(line);
}

void TimeLogger::AbortLogging() {
    _isLogging = false;
    _logTitle.clear();
}

void TimeLogger::AppendLineToFile(const std::string& line) const {
    // Append mode keeps the lines of earlier runs.
    std::ofstream out(engine::DataFolder::Path() / _fileName, std::ios::app);
    if (!out) throw std::runtime_error("cannot open " + _fileName);
    out << line << '\n';
    if (!out) throw std::runtime_error("cannot write " + _fileName);
}

void TimeLogger::Update() {
    if (_isLogging) _logTime += static_cast<float>(GetEngine().GetTime().DeltaTime());
}

}  // namespace kinloom
