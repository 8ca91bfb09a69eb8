#pragma once
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/model/ISublevelItem.h"

namespace kinloom {

// A tree item held through its component, so a list of items never points at a destroyed one.
class SublevelItemRef {
public:
    SublevelItemRef() = default;
    template <class T>
        requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<ISublevelItem, T>
    SublevelItemRef(T& item) : component_(&item), item_(&item) {}

    // Null once the item's component is gone.
    ISublevelItem* Get() const { return component_ ? item_ : nullptr; }
    ISublevelItem* operator->() const { return Get(); }
    engine::Ref<engine::Component> GetComponent() const { return component_; }
    bool operator==(const SublevelItemRef& o) const { return component_ == o.component_; }

private:
    engine::Ref<engine::Component> component_;
    ISublevelItem* item_ = nullptr;
};

using SublevelItemList = std::vector<SublevelItemRef>;

}  // namespace kinloom
