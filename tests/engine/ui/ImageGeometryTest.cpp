#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/ImageGeometry.h"

using namespace engine;
using namespace engine::ui;

TEST(ImageGeometry, SlicedKeepsBordersAndShrinksThemWhenTheRectIsSmall) {
    // A 30x30 sprite with 10-pixel borders, drawn at twice its scale into 200x100.
    auto pieces = SlicedPieces({0, 0, 200, 100}, 30, 30, {10, 10, 10, 10}, 2);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0], (ImagePiece{{0, 0, 20, 20}, {0, 0, 1 / 3.f, 1 / 3.f}}));
    EXPECT_EQ(pieces[4].dst, (Rect{20, 20, 160, 60}));
    EXPECT_EQ(pieces[8].dst, (Rect{180, 80, 20, 20}));
    auto tight = SlicedPieces({0, 0, 20, 100}, 30, 30, {10, 10, 10, 10}, 2);
    EXPECT_EQ(tight.size(), 6u);  // no middle column left
    EXPECT_EQ(tight[1].dst, (Rect{10, 0, 10, 20}));
    EXPECT_EQ(SlicedPieces({0, 0, 50, 50}, 30, 30, {0, 0, 0, 10}, 1).size(), 2u);
}

TEST(ImageGeometry, LinearFillCutsFromItsOriginAndAspectFitCentres) {
    Rect r{10, 20, 100, 50};
    EXPECT_EQ(LinearFill(r, 0.25f, FillOrigin::Left), (ImagePiece{{10, 20, 25, 50}, {0, 0, 0.25f, 1}}));
    EXPECT_EQ(LinearFill(r, 0.25f, FillOrigin::Right), (ImagePiece{{85, 20, 25, 50}, {0.75f, 0, 0.25f, 1}}));
    EXPECT_EQ(LinearFill(r, 0.4f, FillOrigin::Bottom).dst, (Rect{10, 50, 100, 20}));
    EXPECT_EQ(LinearFill(r, 2, FillOrigin::Top).dst, r);
    EXPECT_EQ(FitAspect(r, 10, 10), (Rect{35, 20, 50, 50}));
}

TEST(ImageGeometry, RadialFillClearsOutsideThePie) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ApplyRadialFill(s, 0.25f, true);  // the top-right quarter stays
    auto alpha = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        return a;
    };
    EXPECT_EQ(alpha(15, 4), 255);
    EXPECT_EQ(alpha(4, 4), 0);
    EXPECT_EQ(alpha(15, 15), 0);
    SDL_FreeSurface(s);
}
