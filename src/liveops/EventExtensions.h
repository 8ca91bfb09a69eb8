#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/Product.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom::liveops::events {

// Configuration names and item lines as the live-ops package's analytics parameters.
struct EventExtensions {
    // The English text of the name's key, markup removed, lower case, blanks as "_" ("<b>Big</b> Pack" ->
    // "big_pack"); a key without English text is logged and used itself.
    static std::string ToEventParameter(const std::string& localizedName);
    // Item lines as an analytics product: the shop settings' soft and hard currencies as virtual
    // currencies, anything else as items. (GameItemExtension::ToAnalyticsProduct is the bag form.)
    static sdk::analytics::Product ToAnalyticsProduct(const std::vector<sdk::liveops::ServiceReward::Entry>& items);
    // Every shortest "<...>" run removed.
    static std::string RemoveHtmlTags(const std::string& text);
};

}  // namespace kinloom::liveops::events
