/*
 * Decodes an image file through SDL into packed colour values that tests can sample and count.
 */
#include "support/PngImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

namespace testsupport {

PngImage PngImage::Load(const std::string& path) {
    PngImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.pixels_.reserve(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Bytes FF 80 00 pack to 0xFF8000; alpha is dropped, so pixels differing only in
            // transparency count as one colour.
            image.pixels_.push_back((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    SDL_FreeSurface(rgba);
    return image;
}

// On a loaded image step must be positive, since zero would never advance the loops.
size_t PngImage::ColourCount(int step) const {
    std::set<uint32_t> colours;
    for (int y = 0; y < height_; y += step)
        for (int x = 0; x < width_; x += step) colours.insert(Pixel(x, y));
    return colours.size();
}

}  // namespace testsupport
