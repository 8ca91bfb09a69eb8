#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WeakHandle.h"
#include "foundation/localisation/Language.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

class Localizer;
class LocalizerBase;
class LocalizerService;

// A UI label that follows every language change by itself, bound for its whole life to the localiser of the
// generation that ran when it woke. Without either localiser it shows the empty text.
class AutoLocalizer : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _uiText;
    std::string _id;
    std::string _defValue;
    std::string _remoteGroup = "UI";

    void SetLocalization();
    bool IsBound() const { return localizer_.IsSet(); }

protected:
    void Awake() override;

private:
    std::string CurrentTranslation() const;
    engine::WeakHandle<LocalizerBase> localizer_;
};

}  // namespace kinloom
