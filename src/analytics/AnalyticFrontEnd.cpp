/*
 * Carries game events to the analytics clients one after another. The methods generated from the
 * event table, the run-time Send and InitializeEach all go through Forward, which takes a plain
 * function pointer and an untyped operand, so one loop serves them all. An exception from a client
 * ends in Report and the loop moves on.
 */
#include "analytics/AnalyticFrontEnd.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Analytics";
}

const char* AnalyticTypeName(AnalyticType type) {
    switch (type) {
    case AnalyticType::Game: return "game";
    case AnalyticType::Attribution: return "attribution";
    case AnalyticType::Publisher: return "publisher";
    case AnalyticType::Mobile: return "mobile";
    }
    return "unknown";
}

void AnalyticFrontEnd::Forward(const char* event, Call call, void* op) {
    const size_t count = _clients.size();
    // Indexing still works if a client appends to the list during the call, which could invalidate
    // iterators; the second test covers a list replaced by a shorter one.
    for (size_t i = 0; i < count && i < _clients.size(); ++i) {
        BaseAnalyticClient* client = _clients[i];
        if (!client) {
            if (!reportedEmpty_) engine::Log::Warning(kTag, "an empty entry of the client list is skipped");
            reportedEmpty_ = true;
            continue;
        }
        try {
            call(op, *client);
        } catch (...) {
            // Send passes no name, so the event the client last began is reported.
            Report(*client, event ? event : client->LastEvent());
        }
    }
}

void AnalyticFrontEnd::InitializeClient(BaseAnalyticClient& client) {
    try {
        client.Initialize();
    } catch (...) {
        Report(client, "Initialize");
    }
}

void AnalyticFrontEnd::InitializeEach() {
    Forward("Initialize", [](void*, BaseAnalyticClient& c) { c.Initialize(); }, nullptr);
}

void AnalyticFrontEnd::Report(const BaseAnalyticClient& client, const char* event) {
    // Called only from catch blocks, where current_exception still holds what the client threw.
    engine::Log::Exception(std::string("analytics client ") + AnalyticTypeName(client.Type()) + " on " + event,
                           std::current_exception());
}

// The lambda holds the arguments by reference, which works because Forward returns before they go
// out of scope.
#define KINLOOM_ANALYTIC_FORWARD(name, play, stage, params, args)                                             \
    void AnalyticFrontEnd::name params {                                                                       \
        auto op = [&](BaseAnalyticClient& c) { c.name args; };                                                 \
        Forward(#name, [](void* f, BaseAnalyticClient& c) { (*static_cast<decltype(op)*>(f))(c); }, &op);      \
    }
KINLOOM_ANALYTIC_EVENTS(KINLOOM_ANALYTIC_FORWARD)
#undef KINLOOM_ANALYTIC_FORWARD

}  // namespace kinloom
