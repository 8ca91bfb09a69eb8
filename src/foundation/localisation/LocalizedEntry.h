#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WeakHandle.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

class LocalizerService;

// A UI label of the newer generation: unbound until its view hands it the localiser, then it shows the
// translation and follows every language change until it is destroyed.
class LocalizedEntry : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _uiText;
    std::string _id;
    std::string _defValue;
    std::string _remoteGroup = "UI";

    // Binds once; later calls do nothing.
    void Initialize(LocalizerService& localizerService);
    void SetLocalization();
    bool IsInitialized() const { return init; }

private:
    engine::WeakHandle<LocalizerService> service;
    bool init = false;
};

}  // namespace kinloom
