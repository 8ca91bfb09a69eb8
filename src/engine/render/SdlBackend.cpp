/*
 * Draws quads, textures and render targets through SDL2, into a window or an in-memory surface,
 * with one backend class for both. The factory functions start SDL's video, open the window or
 * make the surface, choose a renderer and hand everything to the backend, which frees it on
 * destruction. Callers know textures by id; one table maps each id to its SDL texture, size and
 * flags, and creating, drawing, targeting and destroying all go through it. A failed creation
 * comes back as id 0 or a null backend.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <time.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Surface.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Any mode other than None and Additive gets alpha blending, so a new BlendMode value needs its
// own case to behave differently.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Milliseconds since the process started (its start time in /proc is in clock ticks since boot); -1 unknown.
long MillisecondsSinceStart() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: fields are counted after its closing parenthesis.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Skipping the parenthesis and the space after it lands on field 3. The loop consumes fields 3
    // to 21, which leaves field 22, the start time, for the read into ticks.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const long long hz = sysconf(_SC_CLK_TCK);
    // With 100 ticks a second, a start at tick 5000 is 50000 ms after boot; called at 50.3 s of
    // uptime, this gives 300.
    return static_cast<long>((now.tv_sec * 1000LL + now.tv_nsec / 1000000) - ticks * 1000 / hz);
}

// Both SDL backends: a window's renderer, or the software renderer drawing into a surface of our own.
class SdlBackend final : public RenderBackend {
public:
    // Takes ownership of the window, the renderer and the surface. A window backend passes a null
    // screen and an off-screen one a null window; video says whether this object must also give
    // back one start of SDL's video subsystem.
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* screen, std::string name, bool video)
        : window_(window), renderer_(renderer), screen_(screen), name_(std::move(name)), video_(video) {}
    ~SdlBackend() override {
        // The order matters: textures belong to the renderer, and the renderer draws into the
        // surface or window, so each goes before what it depends on. The video subsystem goes
        // last.
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (screen_) SDL_FreeSurface(screen_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::string_view Name() const override { return name_; }
    bool HasWindow() const override { return window_ != nullptr; }
    PixelSize OutputSize() const override {
        // Measured in pixels, which on a high-density display can be more than the size the window
        // was opened with.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    // The caller keeps its surface; only the converted copy, if one was needed, is freed here. A
    // null surface gives 0 without a log line, while an SDL failure is logged as well.
    TextureId CreateTexture(SDL_Surface* surface, Opacity opacity) override {
        if (!surface) return 0;
        // The software renderer blends fastest between surfaces of one format, so textures take the screen's.
        // One already in it is uploaded as it is; a colour key is turned into alpha by the conversion.
        SurfacePtr copy;
        SDL_Surface* converted = surface;
        // A surface that must be locked (an RLE one, for instance) is converted too, because
        // AllOpaque reads the pixels directly without locking.
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_HasColorKey(surface) || SDL_MUSTLOCK(surface)) {
            copy.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
            converted = copy.get();
        }
        if (!converted) {
            Log::Error("Render", std::string("cannot convert a texture: ") + SDL_GetError());
            return 0;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, converted);
        // A maker that knows saves the scan (a large backdrop costs milliseconds); so does a format without
        // alpha or colour key. A palette may carry alpha in its colours: those are read.
        const bool noAlpha = surface->format->Amask == 0 && !SDL_HasColorKey(surface) && !surface->format->palette;
        // The scan runs only when the maker gave no answer and the source format might hold alpha.
        // It reads the converted surface, since AllOpaque expects ARGB8888. Without a texture it
        // is skipped, as the failure is handled next.
        const bool opaque = t && (opacity == Opacity::Unknown ? noAlpha || AllOpaque(*converted)
                                                              : opacity == Opacity::Opaque);
        if (!t) {
            Log::Error("Render", std::string("cannot make a texture: ") + SDL_GetError());
            return 0;
        }
        return Add(t, {surface->w, surface->h}, opaque);
    }

    TextureId CreateRenderTarget(PixelSize size) override {
        if (size.width <= 0 || size.height <= 0) return 0;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width,
                                           size.height);
        if (!t) {
            Log::Error("Render", std::string("cannot make a render target: ") + SDL_GetError());
            return 0;
        }
        // A target is recorded as not opaque, since what is drawn into it later can leave any
        // alpha behind.
        return Add(t, size, false, true);
    }

    bool TextureIsOpaque(TextureId id) const override {
        auto it = textures_.find(id);
        return it != textures_.end() && it->second.opaque;
    }
    bool DrawsPixels() const override { return true; }
    bool TextureIsTarget(TextureId id) const override {
        auto it = textures_.find(id);
        return it != textures_.end() && it->second.target;
    }

    void DoDestroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        // The renderer must stop drawing into the texture before it is destroyed, so the target
        // goes back to the default one first.
        if (Target() == id) SetTarget(0);
        // Takes off exactly what Add counted, so this must run while the entry, and with it the
        // size, still exists.
        bytes_ -= static_cast<size_t>(it->second.size.width) * it->second.size.height * 4;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    PixelSize TextureSize(TextureId id) const override {
        auto it = textures_.find(id);
        return it == textures_.end() ? PixelSize{} : it->second.size;
    }
    size_t TextureBytes() const override { return bytes_; }

    bool SavePng(const std::string& path) override {
        // Held screen draws are part of the picture read back.
        Flush();
        // There are two queues to empty: Flush above hands over the draws held on our side, and
        // this makes SDL carry out the commands it has batched. In the other order the held draws
        // could be missing from the picture.
        SDL_RenderFlush(renderer_);
        SurfacePtr shot;
        // Off-screen, the surface itself holds the picture and is saved without a copy; shot then
        // stays empty. Otherwise shot owns the read-back pixels until the function returns.
        SDL_Surface* source = screen_;
        if (!source) {
            // A window: read its pixels back.
            PixelSize size = OutputSize();
            shot.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch)) {
                Log::Error("Render", std::string("cannot read the screen: ") + SDL_GetError());
                return false;
            }
            source = shot.get();
        }
        if (IMG_SavePNG(source, path.c_str()) != 0) {
            Log::Error("Render", "cannot write " + path + ": " + IMG_GetError());
            return false;
        }
        return true;
    }

protected:
    void DoPresent() override {
        // Off-screen there is nothing to show, but SDL's batched commands must still run so that
        // the surface holds the finished frame.
        if (!window_) {
            SDL_RenderFlush(renderer_);
            return;
        }
        SDL_RenderPresent(renderer_);
        // What the player waits for: the probe of start-up time.
        if (!presented_) {
            // Set once and not cleared, so later frames skip both the log line and the read of
            // /proc.
            presented_ = true;
            Log::Info("Render", "first frame presented " + std::to_string(MillisecondsSinceStart()) + " ms after start");
        }
    }

    void DoSetTarget(TextureId target) override {
        auto it = textures_.find(target);
        // Null selects the renderer's default target, the window or the off-screen surface. Id 0
        // and an id missing from the table both end there.
        SDL_SetRenderTarget(renderer_, target && it != textures_.end() ? it->second.texture : nullptr);
    }
    void DoSetClip(const std::optional<Rect>& clip) override {
        if (!clip) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // Edges are rounded, not the width, so clips that share an edge still meet without a gap
        // or overlap. For x 10.4 and width 5.2 the edges 10.4 and 15.6 become 10 and 16, a clip 6
        // pixels wide. Using floor keeps halves rounding the same way on both sides of zero.
        int x0 = static_cast<int>(std::floor(clip->x + 0.5f)), y0 = static_cast<int>(std::floor(clip->y + 0.5f));
        int x1 = static_cast<int>(std::floor(clip->xMax() + 0.5f)), y1 = static_cast<int>(std::floor(clip->yMax() + 0.5f));
        // SDL treats an empty clip rect as "no clip": keep a 1-pixel rect outside the target instead.
        SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    void DoClear(Color c) override {
        // Without blending, the fill used under a clip replaces the pixels, alpha included, as a
        // real clear does; a transparent colour would otherwise change nothing.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, surface::ToByte(c.r), surface::ToByte(c.g), surface::ToByte(c.b),
                               surface::ToByte(c.a));
        // SDL_RenderClear ignores the clip rect; a clear inside a clip fills the clip.
        if (Clip()) {
            SDL_FRect r{Clip()->x, Clip()->y, Clip()->width, Clip()->height};
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    void DoDraw(const Quad& q) override {
        const Color& c = q.tint;
        // Texture 0 means a plain coloured quad. Unrotated it is a rectangle fill; SDL's fill
        // cannot rotate, so a turned one goes on below as a stretched white texture tinted with
        // the colour.
        if (q.texture == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(q.blend));
            SDL_SetRenderDrawColor(renderer_, surface::ToByte(c.r), surface::ToByte(c.g), surface::ToByte(c.b),
                                   surface::ToByte(c.a));
            if (q.angle == 0) {
                SDL_FRect r{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
                SDL_RenderFillRectF(renderer_, &r);
                return;
            }
        }
        SDL_Texture* tex = nullptr;
        PixelSize size{1, 1};
        if (q.texture) {
            auto it = textures_.find(q.texture);
            // A quad whose texture has been destroyed, or was never made, is dropped silently.
            if (it == textures_.end()) return;
            tex = it->second.texture;
            size = it->second.size;
        } else {
            tex = White();
        }
        // Blend mode, colour and alpha are state kept on the SDL texture, so they are set for
        // every draw; otherwise the values of the last quad that used the texture would carry
        // over.
        SDL_SetTextureBlendMode(tex, ToSdl(q.blend));
        SDL_SetTextureColorMod(tex, surface::ToByte(c.r), surface::ToByte(c.g), surface::ToByte(c.b));
        SDL_SetTextureAlphaMod(tex, surface::ToByte(c.a));
        // Turns the 0 to 1 texture coordinates into whole texels: uv.x 0.25 of a texture 64 wide
        // starts at texel 16. A part that rounds to no texels, such as 0.004 of 100, is not drawn.
        SDL_Rect src{static_cast<int>(std::lround(q.uv.x * size.width)), static_cast<int>(std::lround(q.uv.y * size.height)),
                     static_cast<int>(std::lround(q.uv.width * size.width)),
                     static_cast<int>(std::lround(q.uv.height * size.height))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_FRect dst{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
        if (q.angle == 0 && !q.flipX && !q.flipY) {
            // Whole pixels where the quad is drawn 1:1, so the software renderer takes its plain blit.
            if (std::lround(dst.w) == src.w && std::lround(dst.h) == src.h) {
                // Only the position is rounded here; the size is the source's. A quad 63.6 wide
                // showing 64 texels is therefore copied as 64 pixels, without resampling.
                SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w, src.h};
                SDL_RenderCopy(renderer_, tex, &src, &d);
            } else {
                SDL_RenderCopyF(renderer_, tex, &src, &dst);
            }
            return;
        }
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        // The null centre makes SDL rotate about the middle of dst; the angle is in degrees,
        // clockwise.
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

private:
    struct Entry {
        SDL_Texture* texture;
        PixelSize size;
        bool opaque;
        bool target;
    };
    // Needs an ARGB8888 surface that can be read without locking: each pixel is one 32-bit value
    // with alpha in the top byte. Rows are stepped by pitch, since they may be padded beyond the
    // width. Stops at the first pixel that is not fully opaque.
    static bool AllOpaque(const SDL_Surface& s) {
        for (int y = 0; y < s.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
            for (int x = 0; x < s.w; ++x)
                if ((row[x] >> 24) != 0xFF) return false;
        }
        return true;
    }
    // Takes over the texture and gives it the next id. The byte count assumes four bytes a pixel,
    // so 100 by 50 adds 20000; DoDestroyTexture has to use the same formula.
    TextureId Add(SDL_Texture* t, PixelSize size, bool opaque, bool target = false) {
        textures_[next_] = {t, size, opaque, target};
        bytes_ += static_cast<size_t>(size.width) * size.height * 4;
        return next_++;
    }
    // Made on first use and then kept in the table like any other texture, so it counts in the
    // bytes and is freed by the destructor. All four bytes are 255, so the channel order of the
    // surface does not matter.
    SDL_Texture* White() {
        if (!white_) {
            SurfacePtr s = surface::Make(1, 1);
            if (s) static_cast<uint8_t*>(s->pixels)[0] = 255, static_cast<uint8_t*>(s->pixels)[1] = 255,
                   static_cast<uint8_t*>(s->pixels)[2] = 255, static_cast<uint8_t*>(s->pixels)[3] = 255;
            white_ = CreateTexture(s.get(), Opacity::Opaque);
        }
        return textures_.at(white_).texture;
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* screen_;
    std::string name_;
    bool video_;
    std::unordered_map<TextureId, Entry> textures_;
    // Starts at 1 because 0 stands for no texture, or for the default target.
    TextureId next_ = 1;
    TextureId white_ = 0;
    size_t bytes_ = 0;
    bool presented_ = false;
};

// SDL counts subsystem starts, so each success here must be matched by one SDL_QuitSubSystem, from
// the factory when it fails or from the backend's destructor.
bool InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Render", std::string("no video: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

namespace {

SDL_Window* OpenWindow(const std::string& title, PixelSize size) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) Log::Error("Render", std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

SDL_Renderer* AcceleratedRenderer(SDL_Window* window) {
    // The index -1 lets SDL take the first driver that offers these flags. Target textures are
    // what CreateRenderTarget needs, and vsync makes presenting wait for the display.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // The window's own framebuffer, not one SDL would put on an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Without a render node no GPU driver runs, so an OpenGL renderer could only rasterise in software; knowing it
// up front spares loading the OpenGL stack just to ask it.
bool HasGpuDevice() {
    std::error_code ec;
    // Looks for names such as renderD128. A missing or unreadable directory sets ec and counts as
    // no GPU, and using error codes keeps the walk from throwing.
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The OpenGL renderer string of a renderer SDL made on OpenGL (its context is current then); empty otherwise.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix test also takes in SDL's OpenGL ES renderers, "opengles" and "opengles2". For
    // other drivers glGetString would have no context to answer from.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

// Each kind of renderer falls back to the other if it cannot be made. Auto may change its mind
// twice: before creation when there is no GPU device, and afterwards when the accelerated renderer
// turns out to rasterise in software.
std::unique_ptr<RenderBackend> MakeWindowBackend(const std::string& title, PixelSize size, RendererChoice choice) {
    if (!InitVideo()) return nullptr;
    SDL_Window* window = OpenWindow(title, size);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    const bool noGpu = choice == RendererChoice::Auto && !HasGpuDevice();
    bool software = choice == RendererChoice::Software || noGpu;
    if (software) {
        renderer = SoftwareRenderer(window);
        // One line says which renderer the window got and why.
        if (renderer && noGpu) Log::Info("Render", "no GPU device; using the software renderer");
        if (!renderer) {
            Log::Info("Render", "no software renderer; using the accelerated renderer");
            software = false;
            renderer = AcceleratedRenderer(window);
        }
    } else {
        renderer = AcceleratedRenderer(window);
        if (!renderer) {
            Log::Info("Render", "no accelerated renderer; using the software renderer");
            software = true;
            renderer = SoftwareRenderer(window);
        } else if (choice == RendererChoice::Auto) {
            // A driver that is not OpenGL gives an empty string, which matches no software name,
            // so its renderer is kept.
            const std::string gl = GlRendererOf(renderer);
            if (IsSoftwareGlRenderer(gl)) {
                Log::Info("Render", "the accelerated renderer rasterises in software (" + gl + "); using the software renderer");
                // A fresh window, so the OpenGL stack is let go with the old one.
                SDL_DestroyRenderer(renderer);
                SDL_DestroyWindow(window);
                window = OpenWindow(title, size);
                // If the second window cannot be opened, window and renderer are both null and the
                // failure branch below cleans up, which is why that branch tests the window.
                renderer = window ? SoftwareRenderer(window) : nullptr;
                software = true;
            }
        }
    }
    if (!renderer) {
        Log::Error("Render", std::string("cannot make a renderer: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the backend owns the window, the renderer and the video start made by InitVideo.
    // By now software tells which renderer was really made, not which was asked for, and it only
    // picks the name.
    return std::make_unique<SdlBackend>(window, renderer, nullptr, software ? "window (software)" : "window", true);
}

std::unique_ptr<RenderBackend> MakeWindowBackend(const std::string& title, PixelSize size) {
    return MakeWindowBackend(title, size, RendererChoice::Auto);
}

std::unique_ptr<RenderBackend> MakeOffscreenBackend(PixelSize size) {
    // The software renderer needs no display; video is taken where it is there (the dummy driver in tests) so
    // that the input module can poll events, and skipped where it is not.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // At least one pixel each way, so a zero or negative size still gives a surface to draw into.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.width), std::max(1, size.height), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!screen) {
        Log::Error("Render", std::string("cannot make the off-screen surface: ") + SDL_GetError());
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Opaque from the start, as a window is: a first frame whose cleared background is hidden keeps it so.
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    if (!renderer) {
        Log::Error("Render", std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(screen);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The backend takes the surface along with the renderer drawing into it, and video tells its
    // destructor whether there is a subsystem start to give back.
    return std::make_unique<SdlBackend>(nullptr, renderer, screen, "offscreen", video);
}

}  // namespace engine
