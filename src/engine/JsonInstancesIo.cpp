#include "engine/JsonInstances.h"

// The parser and serializer, apart from the type's members so that neither file is slow to compile.
template class nlohmann::detail::serializer<engine::json_instances::Json>;
template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::CharInput>;
template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::CharInput>;
template class nlohmann::detail::lexer<engine::json_instances::Json, engine::json_instances::StringInput>;
template class nlohmann::detail::parser<engine::json_instances::Json, engine::json_instances::StringInput>;
