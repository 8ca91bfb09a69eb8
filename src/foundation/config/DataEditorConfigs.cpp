/*
 * Registers the level, revive, experiment, localization and skin models under their string names
 * and stores them in DataEditor::Configs, or empties those containers, depending on the pass.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

void Configs(Pass pass) {
    Walk(pass, [](auto&& v) {
        v(DataEditor::Configs::QuickBreakConfigs, "QuickBreakConfig");
        v(DataEditor::Configs::LocalizationMaps, "LocalizationMap");
        v(DataEditor::Configs::DynamicLevels, "DynamicLevel");
        // A shared_ptr container becomes null when there are no records; with three, a warning is
        // logged and the first is kept.
        v(DataEditor::Configs::ReviveConfig, "ReviveConfig");
        v(DataEditor::Configs::ExperimentConfigs, "ExperimentConfigs");
        v(DataEditor::Configs::GenerativeLevel, "GenerativeLevel");
        v(DataEditor::Configs::Levels, "Levels");
        v(DataEditor::Configs::TimeGenConfigs, "TimeGenConfig");
        v(DataEditor::Configs::Skins::SkinConfigData, "SkinConfigData");
        v(DataEditor::Configs::Skins::SkinConfigs, "SkinConfig");
    });
}

}  // namespace kinloom::datawalk
