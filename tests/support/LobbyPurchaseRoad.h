#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/MessageBus.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowTest.h"

namespace testsupport {

// A player past the first levels: the game opens the lobby.
inline void WriteLobbyPlayer(const std::filesystem::path& data) { WritePrefs(data, R"({"PrefKey_LevelLinear":3})"); }

// The same player, with rewarded videos that always fill and last two seconds.
inline void WriteLobbyPlayerWithVideos(const std::filesystem::path& data) {
    WriteLobbyPlayer(data);
    WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}})");
}

// Where the continue button of the lobby's purchase success window lands, from the twin's lobby: the window is
// opened once with a coin and then stays up.
inline void SuccessContinueAt(menutest::OldRoadRun& twin, WindowPoint& at) {
    engine::MessageBus::Current().Publish(kinloom::OpenPurchaseSuccessSignal({kinloom::SimpleGameItem::Coins(1)}, {}));
    twin.Step(120);
    kinloom::PurchaseSuccessWindow* success = LobbyRoot()->PurchaseSuccess()->Get();
    ASSERT_NE(success, nullptr);
    at = InWindow(twin.ScreenOf(success->continueButton));
}

}  // namespace testsupport
