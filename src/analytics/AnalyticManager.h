#pragma once
#include <vector>

#include "analytics/AnalyticFrontEnd.h"

namespace kinloom {

// The old generation's analytics front end, held by the game manager: the scene data's clients first, then
// the clients the game manager appends as their SDKs start; every game event goes to each client of the list
// at that moment, in list order.
class AnalyticManager : public AnalyticFrontEnd {
public:
    // `Initialize` of every client now in the list, in list order.
    void Initialize();
    // Appended as it is: a client appended twice receives every event twice.
    void AddClient(BaseAnalyticClient* client) { _clients.push_back(client); }
    // When the front end starts: the clients are initialised again when the scene data asks for it.
    void Start();

    bool _isAutoInitializeOnStart = true;
};

}  // namespace kinloom
