// A town file: reading never throws, a refusal always says why, and a town it takes builds with one site
// and one building per entry, each building with a "default" model and at most five requirements.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownAsset.h"

namespace {

void Build(const kinloom::TownAsset& asset) {
    fuzz::DataDir();
    engine::Engine::Options options;
    options.seed = 5;
    engine::Engine engine{options};
    engine.RunInitializers();
    auto& root = engine::SceneObject::CreateUI("Town");
    asset.Build(root);
    auto* town = root.GetComponent<kinloom::Town>();
    fuzz::Check(town != nullptr, "a town it took built no town");
    fuzz::Check(town->Buildings.size() == asset.buildings.size() && town->TownLots.size() == asset.buildings.size(),
                "a building or site went missing");
    for (const auto& b : town->Buildings) {
        fuzz::Check(b->GetModel("") != nullptr, "a building without its default model");
        fuzz::Check(b->PersonReqs.size() <= kinloom::TownAsset::kMaxReqs, "a building wants more than five persons");
    }
    town->Initialize();
    engine.GetApplication().Step(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        std::vector<std::string> reasons;
        auto asset = kinloom::TownAsset::Parse(fuzz::Text(data, size), reasons);
        if (!asset) {
            fuzz::Check(!reasons.empty(), "a town file was refused without a reason");
            return 0;
        }
        fuzz::Check(reasons.empty(), "a town file was taken with reasons against it");
        // Building is the slow part: only towns of a size a town has.
        if (asset->buildings.size() > 32 || asset->props.size() > 64 || asset->eggSpots.size() > 64) return 0;
        Build(*asset);
    } catch (const std::exception& e) {
        fuzz::Check(false, std::string("reading a town file threw: ") + e.what());
    }
    return 0;
}
