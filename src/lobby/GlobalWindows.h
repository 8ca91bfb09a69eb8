#pragma once
#include <memory>

#include "lobby/AddressableUI.h"
#include "lobby/DirectReferenceUI.h"

namespace kinloom {

class AdInfoWindow;
class LanguageSelectWindow;
class PurchaseSuccessWindow;
class ShopHeader;
class SkinOfferWindow;
class StoryOfferWindow;

// The window handles of both scenes: each scene's registry holds its own.
struct GlobalWindows {
    DirectReferenceUI<kinloom::ShopHeader> ShopHeader;
    std::unique_ptr<AddressableUI<LanguageSelectWindow>> LanguageSelect;
    std::unique_ptr<AddressableUI<kinloom::AdInfoWindow>> AdInfoWindow;
    std::unique_ptr<AddressableUI<StoryOfferWindow>> StoryOffer;
    std::unique_ptr<AddressableUI<SkinOfferWindow>> SkinOffer;
    std::unique_ptr<AddressableUI<PurchaseSuccessWindow>> PurchaseSuccess;
};

}  // namespace kinloom
