#pragma once
#include <memory>

#include "foundation/config/Activity.h"
#include "foundation/config/Payments.h"

namespace kinloom {

// The profile object "Profile": purchase and activity facts the live-ops service segments players by.
class Profile : public sdk::liveops::ProfileObject {
public:
    static constexpr const char* kName = "Profile";
    const char* Name() const override { return kName; }
    kinloom::Payments& Payments() { return *payments; }
    kinloom::Activity& Activity() { return *activity; }

    void InitParams() override;
    std::unique_ptr<sdk::liveops::ProfileObject> Instantiate() const override { return std::make_unique<Profile>(); }
    void AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) override;

private:
    std::unique_ptr<kinloom::Payments> payments;
    std::unique_ptr<kinloom::Activity> activity;
};

}  // namespace kinloom
