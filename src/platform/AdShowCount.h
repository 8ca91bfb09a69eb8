#pragma once
#include <string>

namespace kinloom {

// The number of ads of a kind shown so far, kept in a preference that both generations share.
class AdShowCount {
public:
    explicit AdShowCount(std::string key) : _key(std::move(key)) {}
    void Load();
    int Get() const { return _count; }
    // Stored and flushed; the new count is returned.
    int Set(int value);
    int Add(int value) { return Set(_count + value); }

private:
    std::string _key;
    int _count = 0;
};

}  // namespace kinloom
