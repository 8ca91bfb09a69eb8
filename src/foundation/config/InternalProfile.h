#pragma once
#include <memory>

#include "foundation/config/InternalPayments.h"

namespace kinloom {

// The profile object "InternalProfile": the temporary no-ads timer.
class InternalProfile : public sdk::liveops::ProfileObject {
public:
    static constexpr const char* kName = "InternalProfile";
    const char* Name() const override { return kName; }
    kinloom::InternalPayments& InternalPayments() { return *internalPayments; }

    void InitParams() override;
    std::unique_ptr<sdk::liveops::ProfileObject> Instantiate() const override {
        return std::make_unique<InternalProfile>();
    }
    void AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) override;

private:
    std::unique_ptr<kinloom::InternalPayments> internalPayments;
};

}  // namespace kinloom
