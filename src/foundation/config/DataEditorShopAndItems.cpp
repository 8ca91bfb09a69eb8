/*
 * Runs last in the walk and fills or empties the shop lists, the two single shop settings objects
 * and the two item lists.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

void ShopAndItems(Pass pass) {
    Walk(pass, [](auto&& v) {
        v(DataEditor::Shop::ShopSlotUIS, "ShopSlotUI");
        v(DataEditor::Shop::BadgeInfos, "BadgeInfo");
        v(DataEditor::Shop::ShopUISettings, "ShopUISettings");
        v(DataEditor::Shop::ShopSettings, "ShopSettings");

        v(DataEditor::Items::MyStoreItems, "MyStoreItem");
        v(DataEditor::Items::MyItems, "MyItem");
    });
}

}  // namespace kinloom::datawalk
