#pragma once
#include <type_traits>
#include <utility>
#include <vector>

#include "analytics/BaseAnalyticClient.h"

namespace kinloom {

// What both generations' front ends share: an ordered list of clients (not owned; each must outlive the
// front end) and the game events, each handed unchanged to every client of the list in list order. A
// client that throws is logged with the event and the others still receive it, so analytics never break
// the level end or purchase that reported it.
class AnalyticFrontEnd {
public:
    virtual ~AnalyticFrontEnd() = default;

#define KINLOOM_ANALYTIC_DECLARE(name, play, stage, params, args) void name params;
    KINLOOM_ANALYTIC_EVENTS(KINLOOM_ANALYTIC_DECLARE)
#undef KINLOOM_ANALYTIC_DECLARE

    // One event to every client, for callers that pick the event at run time:
    // Send([&](BaseAnalyticClient& c) { c.EnterShop(location); }).
    template <class F>
    void Send(F&& event) {
        using Op = std::remove_reference_t<F>;
        Forward(nullptr, [](void* op, BaseAnalyticClient& c) { (*static_cast<Op*>(op))(c); }, const_cast<void*>(static_cast<const void*>(&event)));
    }

    const std::vector<BaseAnalyticClient*>& Clients() const { return _clients; }
    // The list the scene data gives, replacing the current one.
    void SetSceneClients(std::vector<BaseAnalyticClient*> clients) { _clients = std::move(clients); }

protected:
    using Call = void (*)(void* op, BaseAnalyticClient& client);
    // The count is read once, so a client appended while an event goes round starts with the next one.
    void Forward(const char* event, Call call, void* op);
    // `Initialize` of one client, failing as an event does.
    void InitializeClient(BaseAnalyticClient& client);
    // `Initialize` of every client of the list, in list order.
    void InitializeEach();

    std::vector<BaseAnalyticClient*> _clients;

private:
    void Report(const BaseAnalyticClient& client, const char* event);
    bool reportedEmpty_ = false;
};

// "game", "attribution", "publisher", "mobile".
const char* AnalyticTypeName(AnalyticType type);

}  // namespace kinloom
