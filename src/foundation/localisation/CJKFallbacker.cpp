/*
 * Switches the CJK fallback faces of the primary fonts when the language changes.
 * UpdateFallbackAsync drops the faces of the previous language, starts the loads for the new one,
 * waits for them and then adds each loaded face to every primary font. _busy keeps two updates
 * from working on _opHandles at once, while _wanted carries the latest request to whichever update
 * runs next.
 */
#include "foundation/localisation/CJKFallbacker.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/task/Awaitables.h"
#include "engine/text/FontSet.h"

namespace kinloom {

namespace {
// The load's callback holds only the completer: a handle in its own load's callback list would keep the load
// alive when the engine ends before it completes.
engine::CallbackAwaiter<void> AwaitLoad(engine::AssetHandle<FontAsset> handle, engine::Lifetime& owner) {
    return engine::AwaitCompletion<void>([handle, &owner](engine::Completer<void> done) mutable {
        // An invalid handle completes at once; otherwise the update awaiting it would never resume
        // and _busy would stay set.
        if (!handle.IsValid())
            done();
        else
            handle.OnCompleted(owner, [done] { done(); });
    });
}
}  // namespace

void CJKFallbacker::RegisterFontAssets(engine::Assets& assets) {
    for (engine::CjkLanguage lang : {engine::CjkLanguage::SimplifiedChinese, engine::CjkLanguage::TraditionalChinese,
                                     engine::CjkLanguage::Japanese, engine::CjkLanguage::Korean}) {
        std::string face = engine::FontSet::CjkFaceName(lang);
        // Makes repeated calls harmless, as when several fallbackers wake with the same catalogue.
        if (assets.Contains(face)) continue;
        assets.Add<FontAsset>(face, [face]() -> std::shared_ptr<FontAsset> {
            if (!engine::FontSet::Current().LoadFace(face)) return nullptr;
            return std::make_shared<FontAsset>(FontAsset{face});
        });
    }
}

void CJKFallbacker::Awake() { RegisterFontAssets(GetEngine().GetAssets()); }

std::vector<std::string> CJKFallbacker::GetAssetReferences(Language language) const {
    switch (language) {
        case Language::Chinese: return _chFontAssetReferences;
        case Language::Japanese: return _jaFontAssetReferences;
        case Language::Korean: return _koFontAssetReferences;
        default: return {};
    }
}

void CJKFallbacker::AddFallback(const std::string& face) {
    auto& fonts = engine::FontSet::Current();
    for (const std::string& font : _primaryFonts) fonts.AddFallback(font, face);
}

void CJKFallbacker::RemoveFallback(const std::string& face) {
    auto& fonts = engine::FontSet::Current();
    for (const std::string& font : _primaryFonts) fonts.RemoveFallback(font, face);
}

void CJKFallbacker::ReleaseHandles() {
    auto& fonts = engine::FontSet::Current();
    for (auto& handle : _opHandles) {
        if (!handle.IsValid()) continue;
        // The key is copied first because Unload needs it after the handle has been released.
        std::string key = handle.Key();
        if (auto font = handle.Get()) {
            // The face leaves the fallback lists before it is closed, so that no list names a
            // closed face.
            RemoveFallback(font->face);
            fonts.ReleaseFace(font->face);
        }
        handle.Release();
        GetEngine().GetAssets().Unload(key);
    }
    _opHandles.clear();
}

engine::Task<> CJKFallbacker::UpdateFallbackAsync(Language language) {
    _wanted = language;
    // An earlier update still loading: wait for it, then serve whatever was asked last.
    co_await engine::WaitWhile([this] { return _busy; });
    // Compares _wanted, not the parameter: if Korean and then Chinese are requested while Japanese
    // loads, the first waiter to resume loads Chinese, and the other finds it current and returns.
    if (_wanted == _currLanguage) co_return;

    // Clears _busy on every way out, including an exception, so later requests are not blocked.
    struct Busy {
        CJKFallbacker* self;
        bool ok = false;
        ~Busy() {
            self->_busy = false;
            if (!ok) self->_currLanguage = Language::Unknown;  // so the next request tries again
        }
    } busy{this};
    _busy = true;
    _currLanguage = _wanted;

    ReleaseHandles();
    std::vector<std::string> references = GetAssetReferences(_currLanguage);
    if (references.empty()) {
        busy.ok = true;
        co_return;
    }
    auto& assets = GetEngine().GetAssets();
    // All loads start before the first is awaited, so their waiting times overlap.
    for (const std::string& reference : references) _opHandles.push_back(assets.LoadAsync<FontAsset>(reference));
    for (auto& handle : _opHandles) co_await AwaitLoad(handle, GetLifetime());

    bool allLoaded = true;
    for (auto& handle : _opHandles) {
        if (handle.IsValid() && handle.Succeeded())
            AddFallback(handle.Get()->face);
        else
            allLoaded = false;
    }
    // One failed face marks the whole update as failed, yet the faces that did load stay in use
    // until the next update releases them.
    busy.ok = allLoaded;
}

}  // namespace kinloom
