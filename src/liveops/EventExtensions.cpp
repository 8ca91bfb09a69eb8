/*
 * Makes configuration names and item lines fit for analytics. ToAnalyticsProduct names each line
 * through ToEventParameter, which looks up the English text and strips its markup with
 * RemoveHtmlTags. Both lookups read the shared ConfigService, so its configuration should be
 * loaded first; names without a text fall back to their key.
 */
#include "liveops/EventExtensions.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom::liveops::events {

namespace {

bool Lists(const config::ModelRefs<config::MyItem>& currencies, const std::string& itemId) {
    // A list without ids counts as empty, so nothing matches it.
    return currencies.ids && std::find(currencies.ids->begin(), currencies.ids->end(), itemId) != currencies.ids->end();
}

}  // namespace

std::string EventExtensions::RemoveHtmlTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                // Lands on the ">" itself; the loop's increment then steps past it. A "<" without
                // a later ">" is kept as text, so "a < b" stays whole.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string EventExtensions::ToEventParameter(const std::string& localizedName) {
    // A missing text and an empty one are treated alike: both fall back to the key.
    std::string text = sdk::liveops::ConfigService::Instance().FindText("en", localizedName).value_or("");
    if (text.empty()) {
        engine::Log::Warning("[LiveOps System] No English localization value found for key: " + localizedName);
        text = localizedName;
    } else {
        text = RemoveHtmlTags(text);
    }
    // The fallback key passes through here too, so "Big Pack" as a key also becomes "big_pack".
    // Letters outside A to Z keep their case.
    for (char& c : text) {
        if (c == ' ') c = '_';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

sdk::analytics::Product EventExtensions::ToAnalyticsProduct(const std::vector<sdk::liveops::ServiceReward::Entry>& items) {
    sdk::analytics::Product product;
    const auto& settings = DataEditor::Shop::ShopSettings;
    for (const auto& line : items) {
        const auto& item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::Item>(line.itemId);
        // An item the models don't know is named by its id, so its line is still reported.
        std::string name = ToEventParameter(item ? item->Name : line.itemId);
        // Soft is tested first, so an id in both lists counts as soft. Without shop settings every
        // line becomes a plain item.
        if (settings && Lists(settings->SoftCurrencies, line.itemId)) product.virtualCurrencies.push_back({std::move(name), "soft", line.count});
        else if (settings && Lists(settings->HardCurrencies, line.itemId)) product.virtualCurrencies.push_back({std::move(name), "hard", line.count});
        else product.items.push_back({std::move(name), {}, line.count});
    }
    return product;
}

}  // namespace kinloom::liveops::events
