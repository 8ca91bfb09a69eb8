/*
 * Checks the rectangle arithmetic behind partly filled and aspect-fitted images, and the clearing
 * of pixels for a radial fill. Rectangles have y up, while texture coordinates and surface rows
 * run down.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/ImageGeometry.h"

using namespace engine;
using namespace engine::ui;

TEST(ImageGeometry, LinearFillCutsFromItsOriginAndAspectFitCentres) {
    Rect r{10, 20, 100, 50};  // y up: 20 is the bottom edge
    struct Case { FillOrigin origin; float amount; ImagePiece want; };
    // Bottom at 0.4 keeps 20 of the 50 units, from y 20, and takes the texture from 0.6 down. Top
    // starts at 20 + 50 - 20 = 50. An amount of 2 is clamped to 1.
    for (const Case& c : std::vector<Case>{
             {FillOrigin::Left, 0.25f, {{10, 20, 25, 50}, {0, 0, 0.25f, 1}}},
             {FillOrigin::Right, 0.25f, {{85, 20, 25, 50}, {0.75f, 0, 0.25f, 1}}},
             {FillOrigin::Bottom, 0.4f, {{10, 20, 100, 20}, {0, 0.6f, 1, 0.4f}}},  // the texture's lower part
             {FillOrigin::Top, 0.4f, {{10, 50, 100, 20}, {0, 0, 1, 0.4f}}},
             {FillOrigin::Top, 2, {r, {0, 0, 1, 1}}},
         })
        EXPECT_EQ(LinearFill(r, c.amount, c.origin), c.want) << static_cast<int>(c.origin);
    // The largest square in 100 by 50 has side 50, centred at x 10 + (100 - 50) / 2 = 35.
    EXPECT_EQ(FitAspect(r, 10, 10), (Rect{35, 20, 50, 50}));
}

TEST(ImageGeometry, RadialFillClearsOutsideThePie) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto alpha = [&](int x, int y) {
        Uint8 r, g, b, a;
        // The pitch is in bytes, so dividing by 4 turns the row offset into 32-bit pixels.
        SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        return a;
    };
    ApplyRadialFill(s, 0.25f, true);  // the top-right quarter stays (surface rows go down)
    EXPECT_EQ(alpha(15, 4), 255);
    EXPECT_EQ(alpha(4, 4), 0);
    EXPECT_EQ(alpha(15, 15), 0);
    SDL_FreeSurface(s);
}
