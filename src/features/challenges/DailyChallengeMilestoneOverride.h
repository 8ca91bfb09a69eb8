#pragma once
#include <memory>

#include "foundation/config/EconomySchema.h"

namespace kinloom {

// The chest of the daily-challenge wins from Start to EndValue, both included.
struct DailyChallengeMilestoneOverride {
    int Start = 0;
    int EndValue = 0;
    std::shared_ptr<config::RandomCurrencyGenerator> RandomCurrency;
};

}  // namespace kinloom
