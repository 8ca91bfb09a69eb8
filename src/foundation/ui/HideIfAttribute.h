/*
 * Adds a distinct type that inherits the condition's constructors and adds no behaviour.
 */
#pragma once
#include "foundation/ui/FieldConditionAttribute.h"

namespace kinloom {

class HideIfAttribute : public FieldConditionAttribute {
public:
    using FieldConditionAttribute::FieldConditionAttribute;
};

}  // namespace kinloom
