#pragma once
#include "foundation/ui/FadePopup.h"

namespace kinloom {

// The old generation's one-button information popup (no video ready, say); localised by the old localiser.
class InfoPopup : public FadePopup {
public:
    void Localize() override;

    // The popup, hidden, over the whole of `parent`: a message by text id and a button label by text id.
    static InfoPopup& Build(engine::SceneObject& parent, const std::string& contentId, const std::string& buttonId);
};

}  // namespace kinloom
