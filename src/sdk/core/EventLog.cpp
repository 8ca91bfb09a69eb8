/*
 * Appends JSON lines to per-name log files, keeps recent ones in memory, and hashes text with
 * SHA-256. Writing records the line in memory first and then tries the disk, where a failure is
 * remembered so that later writes skip that file, or the whole folder. Reading back goes either
 * through the memory record or through a tolerant parser of a file on disk. The hash stands apart
 * from the log and shares no state with it.
 */
#include "sdk/core/EventLog.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace sdk {

namespace {

// Whether the file's last line has no end (a write cut short).
bool EndsTorn(const std::filesystem::path& path) {
    // Opening at the end makes tellg the file's size, so a missing or empty file returns false
    // before the seek to its last byte. A file ending in "}" is torn; one ending in a newline is
    // not.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = 0;
    return in.get(last) && last != '\n';
}

}  // namespace

EventLog::EventLog(engine::Engine&) : folder_(engine::DataFolder::Path() / kFolder) {}

EventLog& EventLog::Current() { return engine::Engine::Current().Module<EventLog>(); }

void EventLog::Write(std::string_view file, const engine::Json& value) {
    std::string line = engine::json::Dump(value);
    // Drops the oldest quarter in one go rather than one line per write: at 4096 lines, 1024 go
    // and 3072 stay. References into Lines() do not survive this.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 4);
    lines_.push_back({std::string(file), line});
    // Placed after the memory record, so LinesOf still sees events whose file or folder has
    // failed.
    if (folderFailed_ || failed_.count(file)) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The second test catches a path that exists but is not a folder.
    if (ec || !std::filesystem::is_directory(folder_, ec)) {
        folderFailed_ = true;
        engine::Log::Error("SDK", "Cannot write the folder " + folder_.string() + "; analytics events are kept in memory only");
        return;
    }
    // insert reports true just for the first write to this file in the run, so the tail is
    // inspected once. It must be inspected before the append below changes the last byte.
    const bool first = opened_.insert(std::string(file)).second;
    const bool torn = first && EndsTorn(PathOf(file));
    std::ofstream out(PathOf(file), std::ios::app | std::ios::binary);
    // An earlier run that died mid-line left it without its end: it is ended, so this run's lines stay whole.
    if (out && torn) {
        engine::Log::Warning("SDK", "The last line of " + std::string(file) + " was cut short; it is kept as it is");
        out << '\n';
    }
    if (out) out << line << '\n';
    if (!out) {
        // The name in failed_ makes later writes to this file return early, which keeps the error
        // from being logged again.
        failed_.insert(std::string(file));
        engine::Log::Error("SDK", "Cannot write " + PathOf(file).string() + "; its events are kept in memory only");
    }
}

std::vector<engine::Json> EventLog::ReadFile(const std::filesystem::path& path) {
    std::vector<engine::Json> out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Numbers count from 1 and include empty lines, so a warning matches the line shown in an
    // editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        auto v = engine::json::Parse(line);
        if (v && v->is_object()) {
            out.push_back(std::move(*v));
            continue;
        }
        // getline reaches the end of the file only when the line has no closing newline, which
        // marks it as the torn one. A bad line that does end in a newline is reported by its
        // number.
        const bool last = in.eof();
        engine::Log::Warning("SDK", "Skipped " + std::string(last ? "the torn last line" : "line " + std::to_string(number)) + " of " +
                                        path.filename().string());
    }
    return out;
}

// Parses the stored text anew on each call, so the caller owns the result; lines already dropped
// from memory are absent.
std::vector<engine::Json> EventLog::LinesOf(std::string_view file) const {
    std::vector<engine::Json> out;
    for (const auto& l : lines_)
        if (l.file == file)
            if (auto v = engine::json::Parse(l.text)) out.push_back(std::move(*v));
    return out;
}

namespace {

// FIPS 180-4 SHA-256.
class Sha256 {
public:
    // Input may come in pieces of any size: bytes gather in block_ and each full 64 are
    // compressed, so used_ is between 0 and 63 on return.
    void Update(const uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            block_[used_++] = data[i];
            if (used_ == 64) {
                Compress();
                used_ = 0;
            }
        }
        bits_ += static_cast<uint64_t>(n) * 8;
    }
    // Pads the message and reads out the digest. It changes the running state, so an object serves
    // for one message.
    std::array<uint8_t, 32> Final() {
        // Saved first, because the padding goes through Update, which adds to bits_.
        uint64_t bits = bits_;
        uint8_t pad = 0x80;
        Update(&pad, 1);
        uint8_t zero = 0;
        while (used_ != 56) Update(&zero, 1);
        // The length goes in with its high byte first; its eighth byte fills the block and
        // triggers the last Compress.
        for (int i = 7; i >= 0; --i) {
            uint8_t b = static_cast<uint8_t>(bits >> (i * 8));
            Update(&b, 1);
        }
        std::array<uint8_t, 32> out{};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j) out[i * 4 + j] = static_cast<uint8_t>(h_[i] >> (24 - j * 8));
        return out;
    }

private:
    // n must be from 1 to 31: with 0 the left shift would be by 32, which is undefined for a
    // 32-bit value.
    static uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
    void Compress() {
        static constexpr uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        uint32_t w[64];
        // Bytes are joined by shifts, high byte first, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = (uint32_t(block_[i * 4]) << 24) | (uint32_t(block_[i * 4 + 1]) << 16) |
                   (uint32_t(block_[i * 4 + 2]) << 8) | uint32_t(block_[i * 4 + 3]);
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The order matters: each variable takes its neighbour's value before that neighbour
            // is overwritten.
            h = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
        }
        h_[0] += a; h_[1] += b; h_[2] += c; h_[3] += d; h_[4] += e; h_[5] += f; h_[6] += g; h_[7] += h;
    }

    uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    uint8_t block_[64] = {};
    size_t used_ = 0;
    uint64_t bits_ = 0;
};

}  // namespace

// Gives 64 lowercase hex characters for any input, the empty text included. There is no salt, so
// equal texts give equal hashes and records of one player can still be matched.
std::string OneWayHash(std::string_view text) {
    Sha256 sha;
    sha.Update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : sha.Final()) {
        // The high half of the byte comes first: 0xa5 becomes "a5".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace sdk
