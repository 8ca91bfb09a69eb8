#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kinloom {

// Editor hints only: they mark fields for an authoring tool and change nothing in the running game.
enum class Op { None = -1, Equals = 0, Diff = 1, Sup = 2, Inf = 3, SupEquals = 4, InfEquals = 5 };
enum class MultiOp { None = -1, Equals = 0, Diff = 1 };

// A field shown or hidden depending on another field's value.
class FieldConditionAttribute {
public:
    using Value = std::variant<bool, int, float, std::string>;

    FieldConditionAttribute(std::string fieldName_, Op op, Value value)
        : fieldName(std::move(fieldName_)), operator_(op), multiOperator(MultiOp::None), values{std::move(value)} {}
    FieldConditionAttribute(std::string fieldName_, MultiOp multiOp, std::vector<Value> values_)
        : fieldName(std::move(fieldName_)), operator_(Op::None), multiOperator(multiOp), values(std::move(values_)) {}

    std::string fieldName;
    Op operator_;
    MultiOp multiOperator;
    std::vector<Value> values;
};

}  // namespace kinloom
