#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Json.h"
#include "engine/task/Task.h"
#include "foundation/util/RandomRangeInt.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressNodeType.h"

namespace kinloom {

// One entry of a progression table: which level a main-level number plays and how (node type, time limit,
// zoom and pan, persons placed before play). The level asset is loaded on first request, once per entry.
class ProgressLevelData {
public:
    ProgressLevelData() = default;
    ProgressLevelData(ProgressNodeType nodeType, std::string levelKey, float durationAddPct, int32_t durationConstant,
                      bool canZoomPan, int slottedMin, int slottedMax, int slottedStep);
    ProgressLevelData(ProgressNodeType nodeType, std::shared_ptr<LevelAsset> levelAsset, float durationAddPct,
                      int32_t durationConstant, bool canZoomPan, int slottedMin, int slottedMax, int slottedStep);

    ProgressNodeType NodeType() const { return _nodeType; }
    bool CanZoomPan() const { return _canZoomPan; }
    const RandomRangeInt& SlottedPersonRange() const { return _slottedPersonRange; }
    const std::string& LevelKey() const { return _levelRef; }

    // No direct asset and no key the asset catalogue knows.
    bool IsLevelEmpty() const;
    // The asset when it is there; otherwise starts the load and gives nothing for now.
    std::shared_ptr<kinloom::LevelAsset> LevelAsset();
    // Seconds; 0 while no family-tree level is loaded, unless the entry sets its own constant.
    int32_t LevelDuration() const;
    // Starts the load unless an asset, an invalid key or a load already there says otherwise.
    void CheckToPrepareLevel();
    // The load ended without an asset.
    bool LoadFailed() const;
    // Forgets a failed load so that the next request tries again.
    void ReleaseFailedLoad();
    // The asset once loaded: at once when it is there; nothing (logged "KeyNotValid") for a key the catalogue
    // lacks and (logged "HandleUsed") while another load of this entry exists; nothing for a failed load. The
    // owner must outlive the entry's table, or end the wait with it.
    static engine::Task<std::shared_ptr<kinloom::LevelAsset>> GetLevelAsset(engine::TaskOwner owner, ProgressLevelData* entry);

    // {"nodeType", "levelKey", "durationAddPct", "durationConstant", "canZoomPan", "slotted": {RandomRangeInt}}.
    static ProgressLevelData FromJson(const engine::Json& j);

private:
    struct Load;
    bool IsKeyValid() const;
    std::shared_ptr<kinloom::LevelAsset> Loaded() const;

    ProgressNodeType _nodeType = ProgressNodeType::Normal;
    std::shared_ptr<kinloom::LevelAsset> _levelAsset;
    std::string _levelRef;
    float _durationAddPct = 0;
    int32_t _durationConstant = 0;
    bool _canZoomPan = false;
    RandomRangeInt _slottedPersonRange;
    std::shared_ptr<Load> _opHandle;
};

}  // namespace kinloom
