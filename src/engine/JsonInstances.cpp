/*
 * Explicitly instantiates the library's serializer, plus its lexer and parser for char-pointer and
 * string-iterator input, to match the header's extern template declarations.
 */
#include "engine/JsonInstances.h"

template class nlohmann::detail::serializer<engine::json_instances::Json>;
template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::CharInput>;
template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::CharInput>;
template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::StringInput>;
template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::StringInput>;
