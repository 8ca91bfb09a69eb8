#include "support/EngineFixture.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/DataFolder.h"
#include "support/AdFill.h"
#include "support/TempDir.h"

namespace testsupport {

namespace {

// Every test engine draws from one fixed seed, so a failure repeats exactly; KINLOOM_TEST_SEED picks another
// to look for layouts a test does not yet cover.
uint64_t TestSeed() {
    if (const char* text = std::getenv("KINLOOM_TEST_SEED")) {
        try {
            return std::stoull(text);
        } catch (const std::exception&) {
            ADD_FAILURE() << "KINLOOM_TEST_SEED is not a number: " << text;
        }
    }
    return 20261227;
}

}  // namespace

HeadlessEngine::HeadlessEngine(Prepare prepare) : prepare_(prepare) {
    if (!engine::DataFolder::IsChosen()) {
        dataDir_ = std::make_unique<TempDir>();
        engine::DataFolder::Set(dataDir_->Path());
    }
    Start();
}

void HeadlessEngine::Start() {
    engine::Engine::Options options;
    options.seed = TestSeed();
    engine_ = std::make_unique<engine::Engine>(options);
    if (prepare_) prepare_(*engine_);
    engine_->RunInitializers();
    ScriptNoFillUnlessSet(*engine_);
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
