#pragma once
#include "engine/Component.h"

namespace kinloom {

class Localizer;
class LocalizerBase;
class LocalizerService;

// A component that shows a translated text and can be told to show it again (after a language change).
class Localizable : public engine::Component {
public:
    bool autoInit = true;

    // Through the localiser of the running generation / through the given newer localiser.
    virtual void Localize() = 0;
    virtual void Localize(LocalizerService& service) = 0;

    // The game core's old localiser; the newer one. Either may be null.
    static Localizer* GetLocalizer();
    static LocalizerService* GetLocalizerService();
    // The one of the running generation.
    static LocalizerBase* GetRunningLocalizer();
};

}  // namespace kinloom
