#pragma once
#include "foundation/localisation/Language.h"

namespace kinloom {

// Published on the message bus once the fonts of a newly active language are ready.
struct ActiveLanguageChangedSignal {
    explicit ActiveLanguageChangedSignal(kinloom::Language language) : Language(language) {}

    kinloom::Language Language;
};

}  // namespace kinloom
