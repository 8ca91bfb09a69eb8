/*
 * Gives the field condition a type of its own, with the base's constructors inherited.
 */
#pragma once
#include "foundation/ui/FieldConditionAttribute.h"

namespace kinloom {

class ShowIfAttribute : public FieldConditionAttribute {
public:
    using FieldConditionAttribute::FieldConditionAttribute;
};

}  // namespace kinloom
