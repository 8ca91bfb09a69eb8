#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

// The device's zone for one test, set back when it ends.
class InTimeZone {
public:
    explicit InTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~InTimeZone() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace testsupport
