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
    auto* slot = engine::Engine::CurrentModule<SkinIconSlot>();
    return slot && slot->source ? &slot->source : nullptr;
}

std::string Translate(const std::string& id, const std::string& defValue) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? localizer->GetById(id, defValue, SimpleGameItemView::ItemsGroup) : defValue;
}

std::string KindName(GameItemType type) { return engine::Format(SimpleGameItemView::ItemNameId, ToString(type)); }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper case for the month names the shipped cultures write (Latin, Turkish, Greek, Cyrillic); other
// scripts have no case.
std::string ToUpper(const std::string& text, bool turkish) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (len == 4 || i + len > text.size()) {  // nothing with a case lies beyond the first three bytes
            out.append(text, i, len);
            i += len;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? ((b & 0x1F) << 6) | (text[i + 1] & 0x3F)
                                             : ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        i += len;
        if (c == U'i' && turkish) c = 0x130;
        else if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
        else if (c == 0xFF) c = 0x178;
        else if (c == 0x131) c = U'I';
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) c &= ~char32_t{1};
        else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 0) c -= 1;
        else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c -= 0x20;
        else if (c >= 0x430 && c <= 0x44F) c -= 0x20;
        else if (c >= 0x450 && c <= 0x45F) c -= 0x50;
        AppendUtf8(out, c);
    }
    return out;
}

// The pass's month, abbreviated in the culture of the language shown, in upper case.
std::string PassMonth(int monthYear) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    CultureInfo culture = localizer ? localizer->GetCultureInfo() : CultureInfo{};
    std::string month = IntExtension::MonthYearToDateTime(monthYear).ToString("MMM", culture.DateNames());
    return ToUpper(month, culture.Name.starts_with("tr"));
}

}  // namespace

void SimpleGameItemView::SetSkinIconSource(SkinIconSource source) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<SkinIconSlot>("Rewards", "setting the skin icon source"))
        slot->source = std::move(source);
}

std::string SimpleGameItemView::GetKindName(GameItemType type) { return Translate(KindName(type), ToString(type)); }

std::string SimpleGameItemView::GetItemName(const SimpleGameItem& item) {
    switch (item.Type) {
        case GameItemType::AllStories:
        case GameItemType::Story:
        case GameItemType::NoAds:
        case GameItemType::AllSkins:
            return Translate(KindName(item.Type), ToString(item.Type));
        case GameItemType::Skin:
            return " ";  // so that no amount shows
        case GameItemType::DailyPass:
            return engine::Format(Translate(KindName(item.Type), ToString(item.Type)), PassMonth(item.Target.value_or(0)));
        case GameItemType::TemporaryNoAds:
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

engine::Task<> SimpleGameItemView::SetImage(SimpleGameItem item) {
    std::optional<engine::Sprite> sprite;
    if (item.Type == GameItemType::Skin) {
        if (const auto* icons = SkinIcons()) sprite = (*icons)(item.StringTarget);
    } else if (item.Type == GameItemType::Event) {
        sprite = co_await TryLoadAtlasSprite(*this, EventAtlas, item.StringTarget);
    } else {
        std::string atlas = RuntimeData::Redesign() ? NewCurrencyAtlas : CurrencyAtlas;
        sprite = co_await TryLoadAtlasSprite(*this, atlas, ToString(item.Type));
    }
    if (!sprite) co_return;
    if (auto* icon = gameItemIcon.Get()) icon->SetSprite(*sprite);
}

void SimpleGameItemView::SetActive(bool state) { GetSceneObject().SetActive(state); }

}  // namespace kinloom
