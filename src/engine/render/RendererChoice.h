#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace engine {

// Which of SDL's renderers a window draws with. Auto takes the accelerated one unless it is itself a software
// rasteriser (a display without a GPU), which costs far more memory and start-up time than SDL's own.
enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; nullopt for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
// True for an OpenGL renderer string that names a software rasteriser (llvmpipe, softpipe, swrast).
bool IsSoftwareGlRenderer(std::string_view glRenderer);
// A window drawn with the renderer asked for; where the machine has none of that kind, the other one, with a log
// line. Returns null (and logs) when no window can be made.
std::unique_ptr<RenderBackend> MakeWindowBackend(const std::string& title, PixelSize size, RendererChoice choice);

}  // namespace engine
