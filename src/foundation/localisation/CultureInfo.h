#pragma once
#include <string>

#include "engine/DateTime.h"
#include "foundation/localisation/Language.h"

namespace kinloom {

// What dates and numbers of a language look like: its culture name ("fr", "zh-CN") and its month and day
// names. Languages the game does not ship fall back to the English names.
class CultureInfo {
public:
    std::string Name;

    const engine::DateNames& DateNames() const { return *names_; }
    // Upper case for the month names the shipped cultures write (Latin, Turkish, Greek, Cyrillic); other
    // scripts have no case.
    std::string ToUpper(const std::string& text) const;
    // The same without a culture: Turkish only decides how "i" goes.
    static std::string UpperCase(const std::string& text, bool turkish = false);

    static CultureInfo For(Language language);

private:
    const engine::DateNames* names_ = &engine::DateNames::English();
};

}  // namespace kinloom
