/*
 * Turns one item into a label and an icon. SetUp writes the text at once and then starts SetImage
 * without waiting, so the icon may change some frames after the text. Names go through the running
 * localiser, with the text in the code as fallback. Icons come from an atlas, by the item's type
 * or an event's own id, except for skins, whose icons come from a callback that has to be set
 * through SetSkinIconSource before such an item is shown.
 */
#include "foundation/ui/rewards/SimpleGameItemView.h"

#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/assets/AtlasSpriteLoad.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {

struct SkinIconSlot {
    SimpleGameItemView::SkinIconSource source{};
};

const SimpleGameItemView::SkinIconSource* SkinIcons() {
    // Both a missing slot and an empty function give null; calling an empty std::function would
    // throw.
    auto* slot = engine::Engine::CurrentModule<SkinIconSlot>();
    return slot && slot->source ? &slot->source : nullptr;
}

std::string Translate(const std::string& id, const std::string& defValue) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? localizer->GetById(id, defValue, SimpleGameItemView::ItemsGroup) : defValue;
}

std::string KindName(GameItemType type) { return engine::Format(SimpleGameItemView::ItemNameId, ToString(type)); }

// The pass's month, abbreviated in the culture of the language shown, in upper case.
std::string PassMonth(int monthYear) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    CultureInfo culture = localizer ? localizer->GetCultureInfo() : CultureInfo{};
    std::string month = IntExtension::MonthYearToDateTime(monthYear).ToString("MMM", culture.DateNames());
    // Casing depends on the language (Turkish turns i into a dotted capital), so the culture does
    // it.
    return culture.ToUpper(month);
}

}  // namespace

void SimpleGameItemView::SetSkinIconSource(SkinIconSource source) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<SkinIconSlot>("Rewards", "setting the skin icon source"))
        slot->source = std::move(source);
}

std::string SimpleGameItemView::GetKindName(GameItemType type) { return Translate(KindName(type), ToString(type)); }

// An empty result means "no name", and SetUp then shows the count. A type added to the enum
// without a case here therefore shows its count.
std::string SimpleGameItemView::GetItemName(const SimpleGameItem& item) {
    switch (item.Type) {
        case GameItemType::AllStories:
        case GameItemType::Story:
        case GameItemType::NoAds:
        case GameItemType::AllSkins:
            return Translate(KindName(item.Type), ToString(item.Type));
        case GameItemType::Skin:
            // A space is not empty, so SetUp takes it as the name and the label looks blank.
            return " ";  // so that no amount shows
        case GameItemType::DailyPass:
            // The translation is itself a pattern: it is looked up first and the month is put in
            // afterwards.
            return engine::Format(Translate(KindName(item.Type), ToString(item.Type)), PassMonth(item.Target.value_or(0)));
        case GameItemType::TemporaryNoAds:
            // A count of 7 gives "No Ads 7 days" when there is no translation.
            return engine::Format(Translate(TemporaryNoAdsId, "No Ads {0} days"), item.Count);
        default:
            return {};
    }
}

void SimpleGameItemView::SetUp(const SimpleGameItem& item) {
    std::string name = GetItemName(item);
    if (auto* text = amount.Get()) text->SetText(name.empty() ? std::to_string(item.Count) : name);
    if (!ignoreImage) SetImage(item).Forget();
}

void SimpleGameItemView::SetUp(const SimpleGameItem& item, const std::string& format) {
    if (auto* text = amount.Get()) text->SetText(engine::Format(format, item.Count));
    if (!ignoreImage) SetImage(item).Forget();
}

// The item is taken by value because the coroutine can still be waiting for an atlas after the
// caller's item has gone.
engine::Task<> SimpleGameItemView::SetImage(SimpleGameItem item) {
    std::optional<engine::Sprite> sprite;
    if (item.Type == GameItemType::Skin) {
        // Without a source the sprite stays empty, and the icon is left as it was.
        if (const auto* icons = SkinIcons()) sprite = (*icons)(item.StringTarget);
    } else if (item.Type == GameItemType::Event) {
        sprite = co_await TryLoadAtlasSprite(*this, EventAtlas, item.StringTarget);
    } else {
        std::string atlas = RuntimeData::Redesign() ? NewCurrencyAtlas : CurrencyAtlas;
        sprite = co_await TryLoadAtlasSprite(*this, atlas, ToString(item.Type));
    }
    if (!sprite) co_return;
    // The image is looked up after the load, not before, so no raw pointer is held across the
    // wait.
    if (auto* icon = gameItemIcon.Get()) icon->SetSprite(*sprite);
}

void SimpleGameItemView::SetActive(bool state) { GetSceneObject().SetActive(state); }

}  // namespace kinloom
