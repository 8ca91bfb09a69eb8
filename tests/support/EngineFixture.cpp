#include "support/EngineFixture.h"

namespace testsupport {

HeadlessEngine::HeadlessEngine() : engine_(std::make_unique<engine::Engine>(engine::Engine::Options{})) {
    engine_->RunInitializers();
}

HeadlessEngine::~HeadlessEngine() { engine_.reset(); }

void HeadlessEngine::Step(int frames) { engine_->GetApplication().Step(frames); }

void HeadlessEngine::End() { engine_.reset(); }

void HeadlessEngine::Restart() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{});
    engine_->RunInitializers();
}

}  // namespace testsupport
