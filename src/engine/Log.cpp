/*
 * Strips rich-text markup from log messages, hands them to the live captures and then prints them
 * to stderr through spdlog. The level and exception helpers all go through Write, after any tag
 * has been put in front of the text. The list of captures, the console switch and the logger are
 * function-local statics, created at first use, so logging also works during static
 * initialisation.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/text/RichText.h"

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
}

// Built once, because spdlog throws when a logger name is registered twice. The "_st" kind takes
// no lock, so calls must not overlap between threads.
spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("kinloom");
        l->set_pattern("%^%L%$ %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

std::string Tagged(std::string_view tag, std::string_view message) {
    std::string s;
    // The 3 covers both brackets and the space: "Currency" and "Set Coins 5" give 8 + 11 + 3 = 22
    // characters.
    s.reserve(tag.size() + message.size() + 3);
    s += '[';
    s += tag;
    s += "] ";
    s += message;
    return s;
}

// Messages written for a rich-text console elsewhere ("<color=yellow>[InitHardCur] 200 0</color>") are
// logged with their words only. Their data goes in unescaped, so an "&lt;" in a message is kept as written.
std::string Plain(std::string_view message) {
    if (message.find('<') == std::string_view::npos) return std::string(message);
    std::string escaped;
    escaped.reserve(message.size());
    for (char c : message) {
        if (c == '&') escaped += "&amp;";
        else escaped += c;
    }
    std::string plain;
    plain.reserve(message.size());
    // Only the text of the spans is kept, so the colour and size passed in don't affect the
    // result.
    for (const TextSpan& span : ParseRichText(escaped, Color::White(), 1)) plain += span.text;
    return plain;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
    const std::string message = Plain(raw);
    // Comes before the console check, so captures still record while the console is silenced.
    for (LogCapture* c : Captures()) c->entries_.push_back({level, message});
    if (!ConsoleEnabled()) return;
    switch (level) {
        // The message goes in as an argument, not as the format, so braces in it print as they
        // are.
        case LogLevel::Info: Logger().info("{}", message); break;
        case LogLevel::Warning: Logger().warn("{}", message); break;
        case LogLevel::Error: Logger().error("{}", message); break;
    }
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, Tagged(tag, message)); }
void Log::Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, Tagged(tag, message)); }
void Log::Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, Tagged(tag, message)); }

void Log::Exception(std::string_view where, const std::exception& e) {
    Write(LogLevel::Error, Tagged("Exception", std::string(where) + ": " + e.what()));
}

// Rethrowing is how the stored exception's type is recovered. A null pointer logs nothing.
void Log::Exception(std::string_view where, std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(where, ex);
    } catch (...) {
        Write(LogLevel::Error, Tagged("Exception", std::string(where) + ": unknown exception"));
    }
}

void Log::SetConsoleEnabled(bool enabled) { ConsoleEnabled() = enabled; }

LogCapture::LogCapture() { Captures().push_back(this); }
// Takes the pointer out of the shared list, so Write never reaches a dead capture; captures may
// end in any order.
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view needle) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text.find(needle) != std::string::npos; }));
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
    // An empty needle is found in every string, so leaving it out counts all lines at the level.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(needle) != std::string::npos;
    }));
}

}  // namespace engine
