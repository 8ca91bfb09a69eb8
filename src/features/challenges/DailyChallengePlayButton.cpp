#include "features/challenges/DailyChallengePlayButton.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace {

// Upper case for the scripts whose month names have case (Latin with its accents, Turkish, Cyrillic, Greek);
// everything else is copied as it stands.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0x131) return U'I';  // dotless i
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool odd = (c & 1) != 0;
        // Pairs run upper-even from U+0100 to U+0137 and U+014A to U+0177, upper-odd in between and after.
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (evenUpper && odd) return c - 1;
        if (!evenUpper && !odd && c != 0x178) return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Only two-byte sequences can change case here; longer ones and stray bytes are copied unchanged.
std::string ToUpper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            Append(out, Upper(b));
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            Append(out, Upper(c));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string DailyChallengePlayButton::DateLabel(const engine::DateTime& date, const engine::DateNames& names) {
    return ToUpper(date.ToString("MMM dd", names));
}

void DailyChallengePlayButton::Awake() {
    if (engine::ui::Button* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("daily challenge play"); });
}

void DailyChallengePlayButton::OnDestroy() { _buttonTween.Kill(); }

void DailyChallengePlayButton::SetAdsGOActive(bool value) {
    if (engine::SceneObject* ads = _adsGO.Get()) ads->SetActive(value);
}

bool DailyChallengePlayButton::IsAdsGOActive() const {
    const engine::SceneObject* ads = _adsGO.Get();
    return ads && ads->IsActiveSelf();
}

void DailyChallengePlayButton::SetButtonText(const std::string& text) {
    if (engine::ui::Text* t = _buttonText.Get()) t->SetText(text);
}

engine::ui::Button* DailyChallengePlayButton::ShowBegin() {
    GetSceneObject().SetActive(true);
    engine::ui::Button* b = _button.Get();
    if (b) b->SetInteractable(true);
    _buttonTween.Kill();
    return b;
}

void DailyChallengePlayButton::AnimateShow() {
    if (engine::ui::Button* b = ShowBegin()) _buttonTween = engine::tween::Scale(b->GetTransform(), 1.f, _showDuration);
}

void DailyChallengePlayButton::ImmediateShow() {
    if (engine::ui::Button* b = ShowBegin()) b->GetTransform().SetLocalScale(1.f);
}

void DailyChallengePlayButton::AnimateHide() {
    engine::ui::Button* b = _button.Get();
    _buttonTween.Kill();
    if (!b) {
        GetSceneObject().SetActive(false);
        return;
    }
    b->SetInteractable(false);
    _buttonTween = engine::tween::Scale(b->GetTransform(), 0.f, _hideDuration);
    _buttonTween.SetEase(engine::tween::Ease::Linear).OnComplete(*this, [this] { GetSceneObject().SetActive(false); });
}

void DailyChallengePlayButton::ImmediateHide() {
    _buttonTween.Kill();
    if (engine::ui::Button* b = _button.Get()) {
        b->SetInteractable(false);
        b->GetTransform().SetLocalScale(0.f);
    }
    GetSceneObject().SetActive(false);
}

}  // namespace kinloom
