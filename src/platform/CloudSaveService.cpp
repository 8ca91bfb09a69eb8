/*
 * Registers the progress, currency and product services as the value clients of the cloud save.
 */
#include "platform/CloudSaveService.h"

#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

// Passes the addresses of services it doesn't own.
CloudSaveService::CloudSaveService(ProgressService& progress, CurrencyService& currency, ProductService& product) {
    SetValueClients({&progress, &currency, &product});
}

// Resolves all three services from the scope, so they must be resolvable there before this is
// called.
std::unique_ptr<CloudSaveService> CloudSaveService::Make(engine::di::LifetimeScope& s) {
    return std::make_unique<CloudSaveService>(s.Resolve<ProgressService>(), s.Resolve<CurrencyService>(),
                                              s.Resolve<ProductService>());
}

}  // namespace kinloom
