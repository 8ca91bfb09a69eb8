#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Messages carry their area as a bracket tag, either written into the text by the caller
// ("[Currency] Set Coins 5") or given separately (Log::Info("Currency", "Set Coins 5")).
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Info(std::string_view tag, std::string_view message);
void Warning(std::string_view tag, std::string_view message);
void Error(std::string_view tag, std::string_view message);
// An exception caught at an engine boundary: logged at error level with where it was caught.
void Exception(std::string_view where, const std::exception& e);
void Exception(std::string_view where, std::exception_ptr e);
void Write(LogLevel level, std::string_view message);
// Silences the console sink (tests that expect errors keep their output readable).
void SetConsoleEnabled(bool enabled);
}  // namespace Log

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every log line written while it lives (nested captures all record). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Number of lines that contain `needle` (at any level, or at `level`).
    int Count(std::string_view needle) const;
    int Count(LogLevel level, std::string_view needle = {}) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace engine
