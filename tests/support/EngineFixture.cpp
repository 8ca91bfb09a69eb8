#include "support/EngineFixture.h"

#include "engine/DataFolder.h"
#include "support/TempDir.h"

namespace testsupport {

HeadlessEngine::HeadlessEngine(Prepare prepare) : prepare_(prepare) {
    if (!engine::DataFolder::IsChosen()) {
        dataDir_ = std::make_unique<TempDir>();
        engine::DataFolder::Set(dataDir_->Path());
    }
    Start();
}

void HeadlessEngine::Start() {
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{});
    if (prepare_) prepare_(*engine_);
    engine_->RunInitializers();
}

HeadlessEngine::~HeadlessEngine() {
    engine_.reset();
    if (dataDir_) engine::DataFolder::Reset();
}

void HeadlessEngine::Step(int frames) { engine_->GetApplication().Step(frames); }

void HeadlessEngine::End() { engine_.reset(); }

void HeadlessEngine::Restart() {
    engine_.reset();
    Start();
}

}  // namespace testsupport
