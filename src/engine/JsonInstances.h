#pragma once
// The JSON parser and serializer are compiled once, in JsonInstances.cpp, instead of in every file that
// parses or dumps (they were half the code of a test file). Included by the precompiled header after the
// library.
#include <string>

#include <nlohmann/json.hpp>

// The instances below name the library's internal parser types, which may change between releases.
static_assert(NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR == 11,
              "check the parser types named in JsonInstances.h against this JSON library version");

namespace engine::json_instances {
using Json = nlohmann::ordered_json;
using CharInput = nlohmann::detail::iterator_input_adapter<const char*>;
using StringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
}  // namespace engine::json_instances

extern template class nlohmann::detail::serializer<engine::json_instances::Json>;
extern template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::CharInput>;
extern template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::CharInput>;
extern template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::StringInput>;
extern template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::StringInput>;
