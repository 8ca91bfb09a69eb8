#pragma once
#include <memory>

#include "platform/GameCloudSaveManager.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class CurrencyService;
class ProductService;
class ProgressService;

// The newer generation's cloud save: the old generation's, with the progress, currency and shop services as
// its value clients. It lives for the whole run in the global scope; each scene's settings handler listens
// to it while its scene lives.
class CloudSaveService : public GameCloudSaveManager {
public:
    CloudSaveService(ProgressService& progress, CurrencyService& currency, ProductService& product);
    static std::unique_ptr<CloudSaveService> Make(engine::di::LifetimeScope& scope);
};

}  // namespace kinloom
