#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/FileText.h"

namespace testsupport {

// Waits until `file` holds `what` (a program's log or analytics line); false after `bound`.
inline bool WaitForLine(const std::filesystem::path& file, const std::string& what, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(file) && ReadFile(file).find(what) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace testsupport
