#pragma once
#include <functional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "foundation/localisation/Language.h"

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
    // Calls `redraw` after each language change of the running generation's localiser, until `owner` ends
    // or the connection is disconnected; nothing without a localiser.
    static engine::Callback<Language>::Connection FollowLanguage(engine::Component& owner, std::function<void()> redraw);
};

}  // namespace kinloom
