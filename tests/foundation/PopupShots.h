#pragma once
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"

namespace popuptest {

using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Saves the frame as a PNG in `dir` (copied into $KINLOOM_KEEP_PNG too, when set, to look at) and reads it
// back as RGBA.
inline SurfaceHandle Shot(engine::Engine& e, const testsupport::TempDir& dir, const std::string& name) {
    std::string path = (dir / name).string();
    if (!e.Module<engine::RenderSystem>().SaveScreenshot(path)) return {nullptr, SDL_FreeSurface};
    if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) {
        std::error_code ec;
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {nullptr, SDL_FreeSurface};
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    return rgba;
}

struct Rgba {
    int r, g, b, a;
};
inline Rgba Pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}
// How many distinct colours a row of pixels has (a blank frame has one).
inline int ColoursInRow(SDL_Surface* s, int y) {
    int changes = 0;
    Rgba last = Pixel(s, 0, y);
    for (int x = 1; x < s->w; ++x) {
        Rgba p = Pixel(s, x, y);
        if (p.r != last.r || p.g != last.g || p.b != last.b) ++changes;
        last = p;
    }
    return changes + 1;
}

}  // namespace popuptest
