/*
 * Lets rendering code run without producing an image: clears, draws, clips and target changes do
 * nothing here, while texture ids, sizes and byte totals are kept as for real textures. Add and
 * DoDestroyTexture change the size table and the total together.
 */
#include <SDL2/SDL.h>

#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

// Keeps sizes of textures and records draws; no pixels.
class NullBackend final : public RenderBackend {
public:
    explicit NullBackend(PixelSize size) : size_(size) { SetRecording(true); }
    std::string_view Name() const override { return "null"; }
    PixelSize OutputSize() const override { return size_; }
    // The surface is read for its size and not kept; a null one yields id 0.
    TextureId CreateTexture(SDL_Surface* surface, Opacity) override {
        if (!surface) return 0;
        return Add({surface->w, surface->h});
    }
    TextureId CreateRenderTarget(PixelSize size) override { return size.width > 0 && size.height > 0 ? Add(size) : 0; }
    void DoDestroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        // Subtracted before the erase, which invalidates the iterator.
        bytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
        textures_.erase(it);
    }
    PixelSize TextureSize(TextureId id) const override {
        auto it = textures_.find(id);
        return it == textures_.end() ? PixelSize{} : it->second;
    }
    size_t TextureBytes() const override { return bytes_; }

protected:
    void DoSetTarget(TextureId) override {}
    void DoSetClip(const std::optional<Rect>&) override {}
    void DoClear(Color) override {}
    void DoDraw(const Quad&) override {}

private:
    TextureId Add(PixelSize size) {
        textures_[next_] = size;
        // Widened before multiplying, to avoid int overflow; 100x50 adds 20000 bytes.
        bytes_ += static_cast<size_t>(size.width) * size.height * 4;
        return next_++;
    }
    PixelSize size_;
    std::unordered_map<TextureId, PixelSize> textures_;
    // Starts at 1 because 0 reports failure.
    TextureId next_ = 1;
    size_t bytes_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend(PixelSize size) { return std::make_unique<NullBackend>(size); }

}  // namespace engine
