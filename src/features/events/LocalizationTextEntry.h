#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "features/events/StringHash.h"

namespace kinloom {

// A label of an event view that the running event's localisation map may replace, by its key.
struct LocalizationTextEntry {
    std::string key;
    engine::Ref<engine::ui::Text> text;

    StringHash Key() const { return StringHash(key); }
    void SetText(const std::string& value) const {
        if (auto* t = text.Get()) t->SetText(value);
    }
};

}  // namespace kinloom
