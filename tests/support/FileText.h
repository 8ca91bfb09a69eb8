#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// A whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the bytes, making the folders on the way.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// How many times `what` stands in the file (a run's log line, say).
inline int CountInFile(const std::filesystem::path& p, const std::string& what) {
    const std::string text = ReadFile(p);
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace testsupport
