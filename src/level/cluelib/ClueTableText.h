#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom::cluetable {

// Lines split at CR LF, at a lone CR and at a lone LF.
std::vector<std::string> SplitLines(std::string_view text);
std::vector<std::string> SplitFields(std::string_view line);
bool IsBlank(std::string_view line);

// The walk both duplicate tools make over a table: the header, then every row with a sentence by its
// pattern, first sight or repeat.
struct PatternWalk {
    virtual ~PatternWalk() = default;
    virtual void Header(const std::string& line) = 0;
    virtual void Single(const std::string& line) = 0;  // a row of one field
    virtual void First(const std::string& line, const std::vector<std::string>& fields, const std::string& pattern) = 0;
    virtual void Repeat(const std::string& line, const std::string& pattern) = 0;
};
void Walk(std::string_view text, PatternWalk& walk);

// Writes the lines (each ending in a line feed) and logs where; false (logged) when it cannot.
bool WriteLines(const std::vector<std::string>& lines, const std::filesystem::path& file, std::string_view fileName);

}  // namespace kinloom::cluetable
