#pragma once
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex, any case) or a colour name (red, white, black, grey, ...).
// Returns false and leaves `out` untouched when the text is none of those.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
