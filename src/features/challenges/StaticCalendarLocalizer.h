#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

class TextLocalizable;

// On the monthly pass's offer: each time it shows, its month labels name the month being bought (in the
// active language, again at each language change); with no month being bought they stay as they are.
class StaticCalendarLocalizer : public engine::Component {
public:
    // Translations with one format argument, the month's full name.
    std::vector<engine::Ref<TextLocalizable>> tmpLocalizables;

    void Localize();

protected:
    void OnEnable() override;

private:
    // Whether it follows the active language's changes while its offer stays open.
    bool following_ = false;
};

}  // namespace kinloom
