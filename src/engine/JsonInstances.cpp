#include "engine/JsonInstances.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
