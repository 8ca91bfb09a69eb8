#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A saved screenshot read back for pixel checks: rows from the top, 0xRRGGBB per pixel.
class PngImage {
public:
    // Empty (Width() 0) when the file cannot be read.
    static PngImage Load(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Distinct colours on a grid of every `step`-th pixel: a flat fill has one.
    size_t ColourCount(int step) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace testsupport
