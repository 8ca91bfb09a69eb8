#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// The bar that tells why a town is still locked.
class TownLockBar : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _descText;

    void SetDescText(std::string text);
    void SetBarActive(bool value);
};

}  // namespace kinloom
