#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: the input as text, a quiet log, a scratch data folder, and a check that
// stops the run with a message when a reader breaks its promise.
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Silences the console once per process: a refusal's log line is the expected outcome, not news.
void Quiet();

// A folder of its own for this process, chosen as the engine's data folder on first use.
const std::filesystem::path& DataDir();

// Prints `what` and aborts (libFuzzer keeps the input as a crash) unless `ok`.
void Check(bool ok, std::string_view what);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
