#include "analytics/AnalyticManager.h"

#include <algorithm>

namespace kinloom {

void AnalyticManager::AddClient(BaseAnalyticClient* client) {
    if (!client || std::find(_clients.begin(), _clients.end(), client) != _clients.end()) return;
    _clients.push_back(client);
}

}  // namespace kinloom
