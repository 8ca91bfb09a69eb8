/*
 * Plays out one SDK start: the configured behaviour gives the delay and the outcome, and the
 * result arrives later.
 */
#include "platform/SdkStartupManager.h"

#include "engine/Log.h"
#include "sdk/core/Answers.h"
#include "sdk/core/SdkSettings.h"

namespace kinloom {

void SdkStartupManager::Initialize() {
    if (_isStarted) return;
    // Set before the answer is known, so a failed start is not tried again.
    _isStarted = true;
    sdk::Behaviour b = sdk::SdkSettings::Current().For(_section, "init");
    const bool fails = b.NextFails();
    sdk::Answers::Current().After(_lifetime, b.delay, [this, fails] {
        if (fails) {
            engine::Log::Error(_tag, "Initialisation failed");
            return;
        }
        // Set first, so listeners find IsInitialized() already true.
        _isInitialized = true;
        InitializedCallback.InvokeCatching();
    });
}

}  // namespace kinloom
