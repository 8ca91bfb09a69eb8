/*
 * Holds one progression entry and obtains its level asset, either given directly or loaded by key
 * from the asset catalogue. CheckToPrepareLevel starts the load, whose completion handler fills
 * the shared Load state that the other methods read. A failed load keeps its state, which blocks
 * another attempt until ReleaseFailedLoad drops it. Copying an entry copies the pointer, so both
 * copies share a load already started.
 */
#include "game/progress/ProgressLevelData.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"

namespace kinloom {

// The state is shared so that a waiting coroutine can outlast the entry. No asset with failed
// still false means the completion handler has not run yet.
struct ProgressLevelData::Load {
    engine::AssetHandle<kinloom::LevelAsset> handle;
    std::shared_ptr<kinloom::LevelAsset> asset;
    bool failed = false;
};

ProgressLevelData::ProgressLevelData(ProgressNodeType nodeType, std::string levelKey, float durationAddPct,
                                     int32_t durationConstant, bool canZoomPan, int slottedMin, int slottedMax, int slottedStep)
    : _nodeType(nodeType),
      _levelRef(std::move(levelKey)),
      _durationAddPct(durationAddPct),
      _durationConstant(durationConstant),
      _canZoomPan(canZoomPan),
      _slottedPersonRange(slottedMin, slottedMax, slottedStep) {}

ProgressLevelData::ProgressLevelData(ProgressNodeType nodeType, std::shared_ptr<kinloom::LevelAsset> levelAsset,
                                     float durationAddPct, int32_t durationConstant, bool canZoomPan, int slottedMin,
                                     int slottedMax, int slottedStep)
    : _nodeType(nodeType),
      _levelAsset(std::move(levelAsset)),
      _durationAddPct(durationAddPct),
      _durationConstant(durationConstant),
      _canZoomPan(canZoomPan),
      _slottedPersonRange(slottedMin, slottedMax, slottedStep) {}

bool ProgressLevelData::IsKeyValid() const { return !_levelRef.empty() && engine::Assets::Current().Contains(_levelRef); }

bool ProgressLevelData::IsLevelEmpty() const { return !_levelAsset && !IsKeyValid(); }

// Reads without starting a load, so LevelDuration can ask for the asset and stay const.
std::shared_ptr<kinloom::LevelAsset> ProgressLevelData::Loaded() const {
    if (_levelAsset) return _levelAsset;
    return _opHandle ? _opHandle->asset : nullptr;
}

std::shared_ptr<kinloom::LevelAsset> ProgressLevelData::LevelAsset() {
    if (_levelAsset) return _levelAsset;
    CheckToPrepareLevel();
    if (_opHandle && _opHandle->asset) _levelAsset = _opHandle->asset;
    return _levelAsset;
}

void ProgressLevelData::CheckToPrepareLevel() {
    if (_levelAsset || _opHandle || !IsKeyValid()) return;
    auto load = std::make_shared<Load>();
    load->handle = engine::Assets::Current().LoadAsync<kinloom::LevelAsset>(_levelRef);
    _opHandle = load;
    // The handler holds a weak pointer because load owns the handle the handler is attached to; a
    // strong one could keep both alive in a cycle. When no owner is left at completion, the result
    // is ignored.
    std::weak_ptr<Load> weak = load;
    load->handle.OnCompleted(engine::Engine::Current().GetLifetime(), [weak] {
        auto l = weak.lock();
        if (!l) return;
        l->asset = l->handle.Get();
        if (!l->asset) {
            l->failed = true;
            engine::Log::Error(std::string("Load data error! ") + l->handle.Key() + " " + engine::AssetStatusName(l->handle.Status()));
        }
    });
}

bool ProgressLevelData::LoadFailed() const { return _opHandle && _opHandle->failed; }

void ProgressLevelData::ReleaseFailedLoad() {
    if (!LoadFailed()) return;
    _opHandle->handle.Release();
    // Clearing _opHandle is what lets CheckToPrepareLevel get past its guard again.
    _opHandle.reset();
}

engine::Task<std::shared_ptr<kinloom::LevelAsset>> ProgressLevelData::GetLevelAsset(engine::TaskOwner owner, ProgressLevelData* entry) {
    if (auto asset = entry->Loaded()) co_return asset;
    if (!entry->IsKeyValid()) {
        engine::Log::Error("KeyNotValid " + entry->_levelRef);
        co_return nullptr;
    }
    // A load that brought its asset was answered at the top, so one found here is still pending,
    // or failed and not yet released.
    if (entry->_opHandle) {
        engine::Log::Error("HandleUsed " + entry->_levelRef);
        co_return nullptr;
    }
    entry->CheckToPrepareLevel();
    // The load's own state, so nothing here reads the entry after the wait.
    std::shared_ptr<Load> load = entry->_opHandle;
    auto done = engine::WaitUntil([load] { return load->handle.IsDone(); });
    co_await done;
    // Reads the handle and not load->asset, so the result does not depend on whether the
    // completion handler has already run.
    co_return load->handle.Get();
}

// A positive constant wins even when no asset is loaded. Otherwise the percentage scales the
// level's own limit: 50 s with 25 percent gives 62.5, rounded to 62, and 30 s with 25 percent
// gives 37.5, rounded to 38.
int32_t ProgressLevelData::LevelDuration() const {
    if (_durationConstant > 0) return _durationConstant;
    auto asset = Loaded();
    if (!asset || !asset->isLevel) return 0;
    float seconds = static_cast<float>(asset->levelDuration) * (1.0f + _durationAddPct / 100.0f);
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(seconds));
}

ProgressLevelData ProgressLevelData::FromJson(const engine::Json& j) {
    auto slotted = RandomRangeInt::FromJson(engine::json::GetObject(j, "slotted"));
    // An entry without "nodeType" reads as 10, which is ProgressNodeType::Normal.
    return ProgressLevelData(static_cast<ProgressNodeType>(engine::json::GetInt(j, "nodeType", 10)),
                             engine::json::GetString(j, "levelKey"), engine::json::GetFloat(j, "durationAddPct"),
                             engine::json::GetInt(j, "durationConstant"), engine::json::GetBool(j, "canZoomPan"),
                             slotted.MinValue(), slotted.MaxValue(), slotted.Step());
}

}  // namespace kinloom
