#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// A countdown to an end on the device clock, written once per whole second of engine time until the end is
// reached; once ended it stays so until started again.
struct EndCountdown {
    int64_t endTime = 0;
    bool hasEnded = false;
    int64_t lastSecond = -1;

    void Start(int64_t end);
    // True when the text is due: a new engine second while running (the end reached sets hasEnded).
    bool Tick();
    // The time left as a short text ("1d 2h"), empty once ended.
    std::string ShortText() const;
    static int64_t Now();
};

}  // namespace kinloom
