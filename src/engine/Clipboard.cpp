/*
 * Uses SDL's clipboard only while the render backend has a window. The member string is written on
 * each set and read back when there is no window or the desktop holds no text.
 */
#include "engine/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Clipboard& Clipboard::Current() { return Engine::Current().Module<Clipboard>(); }

bool Clipboard::SystemReachable() const {
    auto* render = engine_->FindModule<RenderSystem>();
    return render && render->Backend().HasWindow();
}

void Clipboard::SetText(const std::string& text) {
    text_ = text;
    if (SystemReachable() && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("Clipboard", std::string("the desktop refused the text: ") + SDL_GetError());
}

std::string Clipboard::GetText() const {
    if (SystemReachable() && SDL_HasClipboardText()) {
        // SDL allocates this buffer, so it is copied before SDL_free.
        char* raw = SDL_GetClipboardText();
        std::string out = raw ? raw : "";
        SDL_free(raw);
        return out;
    }
    return text_;
}

}  // namespace engine
