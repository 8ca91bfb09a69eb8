#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// A readable C++ type name ("kinloom::PersonSlot"), for logs and error messages.
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
