/*
 * Splits a tab-separated clue table into lines and fields and hands its rows to a visitor, telling
 * the first row of a sentence pattern from later ones. Walk drives the reading: it reports the
 * header, skips blank rows, and compares the second field of the rest with the persons blanked
 * out. WriteLines is the way back to disk and shares no state with the reading side.
 */
#include "level/cluelib/ClueTableText.h"

#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "level/cluelib/IdentifierTransformer.h"

namespace kinloom::cluetable {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // CR LF is one break; without this skip the LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // The rest is kept even when empty: "a\n" gives "a" and "", and an empty text gives one empty
    // line.
    lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // Empty fields keep their place, so "a\t\tb" gives three fields and a line without a tab gives
    // one.
    fields.emplace_back(line.substr(start));
    return fields;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\f\v") == std::string_view::npos; }

void Walk(std::string_view text, PatternWalk& walk) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) return;
    walk.Header(lines.front());
    std::set<std::string> seen;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsBlank(line)) continue;
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 2) {
            walk.Single(line);
            continue;
        }
        // "{M1} is {F2}" and "{M3} is {F4}" both become "{ } is { }", so the second row is a
        // repeat.
        std::string pattern = IdentifierTransformer::SentencePattern(fields[1]);
        if (seen.insert(pattern).second) walk.First(line, fields, pattern);
        else walk.Repeat(line, pattern);
    }
}

bool WriteLines(const std::vector<std::string>& lines, const std::filesystem::path& file, std::string_view fileName) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!engine::files::WriteAtomic(file, content, &error)) {
        engine::Log::Error("Clues", std::string(fileName) + " could not be written to " + file.string() + ": " + error);
        return false;
    }
    engine::Log::Info("Clues", std::string(fileName) + " saved to: " + file.string());
    return true;
}

}  // namespace kinloom::cluetable
