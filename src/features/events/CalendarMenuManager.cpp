#include "features/events/CalendarMenuManager.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventWindowManager.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "foundation/config/EventSchema.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "CalendarTown";
constexpr const char* kTownKey = "calendar_town";

using engine::Color;
using engine::Sprite;
namespace ui = engine::ui;

const Color kInk = Color::FromBytes(70, 52, 44);
const Color kPanel = Color::FromBytes(255, 248, 236);

void BuildScreen(engine::SceneObject& root, Color backdrop, Color accent) {
    root.SetName("CalendarTownMenu");
    auto& menu = root.AddComponent<CalendarMenuManager>();
    menu.townSpawnerRef = kTownKey;
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Backdrop", backdrop).Stretch();
    b.Panel("SafeArea").Stretch();
    menu._safeAreaRects.push_back(b.Last().GetRectTransform());
    b.Panel("Ribbon").Top(150);
    b.Image("Bar", accent).Stretch().RaycastTarget(false);
    b.Text("Title", "Event Town", 48).Stretch({130, 130, 0, 0}).Color(kPanel).RaycastTarget(false).Bind(menu._titleText);
    b.Button("Close", "✕").Anchor({1, 0.5f}).Pos({-70, 0}).Size({96, 96}).Color(kInk).Bind(menu._closeButton);
    b.End();
    b.Panel("Currency").Anchor({0.5f, 1}).Pos({0, -215}).Size({220, 70});
    auto& counter = b.Last().AddComponent<CurrencyView>();
    b.Image("Pill", Sprite::Shape("shape/rounded?r=35"), kPanel).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Icon", Sprite::Emoji("🧧")).Anchor({0, 0.5f}).Pos({40, 0}).Size({50, 50}).RaycastTarget(false).Bind(counter._iconRectTransform);
    b.Text("Amount", "0", 34).Stretch({70, 10, 0, 0}).Color(kInk).RaycastTarget(false).Bind(counter._currencyText);
    b.End();
    menu._eventCurrencyView = &counter;
    b.Panel("Town").Stretch({40, 40, 300, 300});
    menu._townParent = b.Last().GetRectTransform();
    b.End();
    b.Button("Play", "Play").Anchor({0.5f, 0}).Pos({0, 120}).Size({360, 110}).Color(accent).Bind(menu._playButton);
    b.End();  // SafeArea
}

// The event's town: a row of four buildings, none of them built yet.
void BuildEventTown(engine::SceneObject& root) {
    root.SetName("CalendarTown");
    auto& town = root.AddComponent<Town>();
    town.TownId = "calendar_town";
    town.TownName = "Lantern Street";
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    const char* looks[] = {"🏮", "🏯", "⛩️", "🏠"};
    for (int i = 0; i < 4; ++i) {
        const float x = -240.f + 160.f * static_cast<float>(i);
        b.Panel(std::string("Building") + std::to_string(i + 1)).Anchor({0.5f, 0.5f}).Pos({x, (i % 2) ? 60.f : -60.f}).Size({140, 140});
        auto& building = b.Last().AddComponent<Building>();
        building.BuildingId = "calendar_building" + std::to_string(i + 1);
        building.BuildCost = 10 * (i + 1);
        b.Image("Plot", Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 236, 210)).Stretch().RaycastTarget(false);
        b.Image("Look", Sprite::Emoji(looks[i])).Stretch({16, 16, 16, 16}).RaycastTarget(false);
        b.End();
        town.Buildings.emplace_back(&building);
    }
}

}  // namespace

void CalendarMenuManager::Awake() {
    if (auto* close = _closeButton.Get()) close->onClick.Add(*this, [this] { CloseCallback.InvokeCatching(); });
    if (auto* play = _playButton.Get()) play->onClick.Add(*this, [this] { RequestPlayCallback.InvokeCatching(); });
}

engine::Task<> CalendarMenuManager::SpawnTown(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    _eventKey = data ? data->EventKey : std::string();
    if (townSpawnerRef.empty() || _town) co_return;
    if (!EventWindowManager::IsSafeAddressKey(townSpawnerRef)) {
        engine::Log::Error(kTag, "town key \"" + townSpawnerRef + "\" is not a catalogue name");
        co_return;
    }
    engine::AssetHandle<engine::Prefab> handle =
        co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(townSpawnerRef), token);
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    if (!asset) {
        engine::Log::Error(kTag, "no event town \"" + townSpawnerRef + "\" (" + engine::AssetStatusName(handle.Status()) + ")");
        co_return;
    }
    engine::SceneObject* parent = _townParent ? &_townParent->GetSceneObject() : &GetSceneObject();
    engine::SceneObject* made = engine::Instantiate(*asset, parent);
    if (Town* town = made ? made->GetComponent<Town>() : nullptr) _town = town;
    else engine::Log::Error(kTag, "the event town \"" + townSpawnerRef + "\" has no town");
}

void CalendarMenuManager::SetEventVisuals(const config::LiveGameEvent& gameEvent) {
    auto data = gameEvent.EventData.Get();
    if (!data) return;
    _eventKey = data->EventKey;
    const std::string title = data->Title.key.empty() ? gameEvent.Name : data->Title.Value();
    if (auto* t = _titleText.Get(); t && !title.empty()) t->SetText(title);
}

void CalendarMenuManager::Initialize() {
    _isInitialized = true;
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    if (!wallet) return;
    if (auto* view = _eventCurrencyView.Get()) view->ImmediateValue(wallet->EventCurrency());
    wallet->EventCurrencyChangedCallback.Add(*this, [this](int value) {
        if (auto* view = _eventCurrencyView.Get()) view->AnimateValue(value);
    });
}

void CalendarMenuManager::SetMenuActive(bool active) { GetSceneObject().SetActive(active); }

bool CalendarMenuManager::IsMenuActive() const { return GetSceneObject().IsActiveSelf(); }

void CalendarMenuManager::HandleMenuActiveChanged(bool active) { _isShown = active; }

Town* CalendarMenuManager::GetTown() const { return _town.Get(); }

void CalendarMenuManager::SetNotifCount(int value) {
    _notifCount = value;
    NotifCountChangedCallback.InvokeCatching(value);
}

void CalendarMenuManager::DestroyMenu() { engine::Destroy(GetSceneObject()); }

void CalendarMenuManager::Register(engine::Registry& registry) {
    registry.AddPrefab({kAssetKey, [](engine::SceneObject& root) {
                            BuildScreen(root, Color::FromBytes(250, 232, 214), Color::FromBytes(200, 90, 70));
                        }, true});
    // The lantern festival dresses the screen in its own red and gold.
    registry.AddPrefab({std::string(kAssetKey) + "_cny", [](engine::SceneObject& root) {
                            BuildScreen(root, Color::FromBytes(255, 238, 200), Color::FromBytes(170, 30, 40));
                        }, true});
    registry.AddPrefab({kTownKey, BuildEventTown, true});
}

}  // namespace kinloom
