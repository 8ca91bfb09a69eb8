#pragma once
#include <cstdint>

#include "engine/Ref.h"
#include "gameplay/Countdowner.h"

namespace kinloom {

// Why a level clock is held. The clock runs only while no reason is left, so one event ending (a quit popup
// closing) cannot let it run while another (a sublevel change) still holds it.
class CountdownPause {
public:
    enum class Reason : uint8_t { Intro, SublevelChange, LevelEnded, ExtensionAd, QuitPopup, QuickBreak, Shop };

    void Bind(engine::Ref<Countdowner> countdowner) {
        _countdowner = countdowner;
        Apply();
    }
    void Set(Reason reason, bool on) {
        const uint32_t bit = 1u << static_cast<unsigned>(reason);
        _reasons = on ? _reasons | bit : _reasons & ~bit;
        Apply();
    }
    void Hold(Reason reason) { Set(reason, true); }
    void Release(Reason reason) { Set(reason, false); }
    bool Has(Reason reason) const { return _reasons & (1u << static_cast<unsigned>(reason)); }
    bool Any() const { return _reasons != 0; }

private:
    void Apply() {
        if (auto* c = _countdowner.Get()) c->SetIsPaused(Any());
    }
    engine::Ref<Countdowner> _countdowner;
    // The clock waits for its intro until a level starts.
    uint32_t _reasons = 1u << static_cast<unsigned>(Reason::Intro);
};

}  // namespace kinloom
