#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"

namespace eventtest {

// Live events of every kind the views care about, by id: two calendar occurrences ("cny" and "dragon"), a
// town-collect event, one of no type, and one whose key could reach outside the catalogue.
class EventViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        sdk::liveops::ConfigService::ResetInstance();
        auto& models = sdk::liveops::ConfigService::Instance().Models();
        models.SetDocument(engine::Json::parse(R"({"models": {
            "EventData": [
                {"id": "d_cny", "EventType": 1, "EventKey": "cny"},
                {"id": "d_dragon", "EventType": 1, "EventKey": "dragon"},
                {"id": "d_town", "EventType": 2, "EventKey": "eggs"},
                {"id": "d_none", "EventType": 0, "EventKey": "none"},
                {"id": "d_bad", "EventType": 1, "EventKey": "../cny"}],
            "LiveGameEvent": [
                {"id": "cny", "Name": "Lanterns", "EventData": "d_cny"},
                {"id": "dragon", "Name": "Dragon", "EventData": "d_dragon"},
                {"id": "town", "Name": "Eggs", "EventData": "d_town"},
                {"id": "none", "Name": "None", "EventData": "d_none"},
                {"id": "bad", "Name": "Bad", "EventData": "d_bad"}]}})"));
        models.Register<kinloom::config::EventData>("EventData");
        models.Register<kinloom::config::LiveGameEvent>("LiveGameEvent");
        data = std::make_shared<kinloom::EventDataService>();
        kinloom::EventDataService::Install(data);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        sdk::liveops::ConfigService::ResetInstance();
    }
    static std::shared_ptr<kinloom::config::LiveGameEvent> Event(const std::string& id) {
        return sdk::liveops::ConfigService::Instance().Models().Get<kinloom::config::LiveGameEvent>(id);
    }
    // Those events as the running ones (the data service tells its listeners).
    void Run(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<kinloom::config::LiveGameEvent>> events;
        for (const auto& id : ids) events.push_back(Event(id));
        data->SetActiveEvents(events);
    }
public:
    // A prefab of the catalogue under `key`; `made` lists the keys of the instances built, in order.
    void AddAsset(const std::string& key, engine::PrefabBuilder build) {
        GetEngine().GetRegistry().AddPrefab({key, [this, key, build](engine::SceneObject& root) {
                                                 made.push_back(key);
                                                 build(root);
                                             },
                                             true});
    }

    std::shared_ptr<kinloom::EventDataService> data;
    std::vector<std::string> made;
};

}  // namespace eventtest
