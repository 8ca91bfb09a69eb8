/*
 * Checks a web address, records it, and hands it to SDL when the render backend has a window.
 * Refused addresses are logged and not recorded.
 */
#include "engine/UrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr const char* kTag = "UrlOpener";
constexpr std::string_view kScheme = "https://";
}  // namespace

UrlOpener& UrlOpener::Current() { return Engine::Current().Module<UrlOpener>(); }

bool UrlOpener::HasWindow() const {
    auto* render = engine_->FindModule<RenderSystem>();
    return render && render->Backend().HasWindow();
}

bool UrlOpener::IsAcceptable(const std::string& url) {
    if (url.size() <= kScheme.size() || !url.starts_with(kScheme)) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Error(kTag, "Refused to open an address that is not a plain https address");
        return false;
    }
    // Recorded before the attempt, so an address the desktop then fails to open is in the list
    // too.
    opened_.push_back(url);
    if (!HasWindow()) {
        Log::Info(kTag, "Open " + url + " (no window: recorded only)");
        return true;
    }
    // The desktop's opener is started with the address as its argument, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(kTag, "The desktop could not open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info(kTag, "Open " + url);
    return true;
}

}  // namespace engine
