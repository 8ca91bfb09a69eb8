#pragma once
#include <string>

#include "game/manager/RootFixture.h"
#include "support/BoardPlay.h"

namespace testsupport {

// The old generation's game core started with its analytics recorded, and a level of its gameplay scene played
// with drags, seen through the camera the scene set up.
class CoreLevelPlay : public BoardPlay<RootTest> {
protected:
    kinloom::GameManager& StartRecorded() {
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&recorder);
        return gm;
    }
    engine::Camera& BoardCamera() override { return *camera; }
    // How many events of that name the game has sent.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder.events) n += e.name == name;
        return n;
    }

    RecordingClient recorder;
    engine::Camera* camera = nullptr;
};

}  // namespace testsupport
