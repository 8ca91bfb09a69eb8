#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Format.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"

namespace kinloom {

class LocalizerBase;

// A text of a view as it is described, never as it is shown: its id (empty: translated by its English text),
// the English text and the remote group. The affected rects are labels that receive the translation.
class L10NData {
public:
    L10NData() = default;
    L10NData(std::string id, std::string defValue, std::string remoteGroup = "UI")
        : _id(std::move(id)), _defValue(std::move(defValue)), _remoteGroup(std::move(remoteGroup)) {}

    const std::string& Id() const { return _id; }
    const std::string& DefValue() const { return _defValue; }
    const std::string& RemoteGroup() const { return _remoteGroup; }
    const std::vector<engine::Ref<engine::RectTransform>>& AffectedRectTransform() const {
        return _affectedRectTransforms;
    }

    // Through either localiser: by id (remote text first), or by the English text when there is no id.
    std::string GetTranslateValue(LocalizerBase& localizer) const;
    // Through the localiser of the running generation; the English text while there is none.
    std::string GetRunningTranslateValue() const;
    void TranslateAffected(LocalizerBase& localizer) const;
    // The translation as a composite format ("{0}", "{1}") with the arguments.
    void TranslateAffectedFormatted(LocalizerBase& localizer, const engine::FormatArg& argument) const;
    void TranslateAffectedFormatted(LocalizerBase& localizer, const engine::FormatArg& first,
                                    const engine::FormatArg& second) const;
    // Into the UI text of every affected rect that has one, in order.
    void TrySetAffected(std::string_view value) const;

    std::string _id;
    std::string _defValue;
    std::string _remoteGroup = "UI";
    std::vector<engine::Ref<engine::RectTransform>> _affectedRectTransforms;
};

}  // namespace kinloom
