#pragma once
#include <functional>
#include <string>

namespace kinloom {

// The debug panel's and the tests' way into the live-ops services: grants a store item's reward, sells a
// shop slot for coins, removes items, each through the installed adapters as a purchase would.
class LiveOpsTestHook {
public:
    static bool Grant(const std::string& storeItemId);
    static void BuySlot(const std::string& slotId, std::function<void(bool)> done);
    static void Remove(const std::string& itemId, int amount);
};

}  // namespace kinloom
