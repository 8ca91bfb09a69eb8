#pragma once
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// A view that translates its own texts: the localisable texts it holds, translated together.
class LocalizedView : public engine::Component {
public:
    std::vector<engine::Ref<Localizable>> _localizables;

    // By the running localiser.
    void Localize();
    void Localize(LocalizerService& localizer);
};

}  // namespace kinloom
