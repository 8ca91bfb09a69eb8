#include "features/town/OldTownScreen.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/BuildingDescView.h"
#include "game/CurrencyView.h"
#include "features/town/TownBackground.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownManager.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"

namespace kinloom {

namespace {
using engine::Color;
using engine::Sprite;
namespace ui = engine::ui;

const Color kGold = Color::FromBytes(246, 190, 80);

TownBackground& Backdrop(ui::ViewBuilder& b, const char* name) {
    b.Panel(name).Stretch().Group();
    auto& backdrop = b.Last().AddComponent<TownBackground>();
    backdrop._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Background", Color::FromBytes(214, 236, 214)).Stretch().RaycastTarget(false).With<ui::Image>([](ui::Image& i) {
        i.SetPreserveAspect(false);
    });
    b.Bind(backdrop._backgroundImage);
    b.Image("Ray", Color{1, 1, 1, 0.35f}).Stretch({0, 0, 0, 500}).RaycastTarget(false).Bind(backdrop._rayImage);
    b.End();
    return backdrop;
}
}  // namespace

void OldTownScreen::Build(engine::SceneObject& screen, engine::SceneObject& towns, TownManager& town) {
    // Under the towns: the backdrops draw first, and let taps through to the picture behind them.
    {
        ui::ViewBuilder b(screen);
        town._backgroundTransition = &Backdrop(b, "BackgroundTransition");
        town._backgroundReal = &Backdrop(b, "BackgroundReal");
    }
    for (const char* name : {"BackgroundReal", "BackgroundTransition"})
        if (engine::SceneObject* o = screen.FindChild(name)) o->GetTransform().SetSiblingIndex(1);
    // The towns stand side by side on the track, which slides to keep the focused one in view.
    {
        ui::ViewBuilder b(towns);
        b.Panel("Track").Stretch();
        town._townParentTransform = &b.Last().GetTransform();
        town._townTrack = &b.Last().GetTransform();
        b.End();
    }
    ui::ViewBuilder b(screen);
    TownDetailView& detail = TownDetailView::BuildInto(screen);
    // Under the town, clear of the balloons that open over its sites.
    engine::RectTransform& panel = *detail.GetSceneObject().GetRectTransform();
    panel.SetAnchors({0.5f, 0}, {0.5f, 0});
    panel.SetPivot({0.5f, 0});
    panel.SetAnchoredPosition({0, 16});
    town._townDetailView = &detail;
    town._townCanvasGroup = &detail.GetSceneObject().AddComponent<engine::CanvasGroup>();

    b.Panel("LockBar").Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({560, 110}).Active(false);
    auto& lock = b.Last().AddComponent<TownLockBar>();
    b.Image("Plate", Sprite::Shape("shape/rounded?r=40"), Color{0.1f, 0.08f, 0.12f, 0.8f}).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Text", "", 32).Stretch({80, 20, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(lock._descText);
    b.Image("Lock", Sprite::Emoji("\U0001F512")).Anchor({0, 0.5f}).Pos({50, 0}).Size({60, 60}).RaycastTarget(false);
    b.End();
    town._lockBar = &lock;

    b.Button("PrevTown", "\u25C0").Anchor({0, 0.5f}).Pos({60, -120}).Size({90, 90}).Color(kGold).Active(false).Bind(town._prevTownButton);
    b.Button("NextTown", "\u25B6").Anchor({1, 0.5f}).Pos({-60, -120}).Size({90, 90}).Color(kGold).Active(false).Bind(town._nextTownButton);
    town._buildDescView = &BuildingDescView::BuildInto(screen);
    town._birthDescView = &BuildingDescView::BuildInto(screen);
    town._buildingChoiceView = &BuildingChoiceView::BuildInto(screen);
    // Its steps come with the births; until then it never runs and never holds the screen.
    town._tutorialManager = &screen.AddComponent<TownTutorialManager>();
}

void OldTownScreen::WireCoins(engine::SceneObject& canvas, TownManager& town, CurrencyView* counter) {
    auto& flying = engine::SceneObject::CreateUI("TownCoins", &canvas);
    flying.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    flying.GetRectTransform()->SetSizeDelta({0, 0});
    auto& spawner = flying.AddComponent<SpawnExplodeSpawner>();
    spawner._spawnEffectTemplate = SpawnEffect::IconTemplate("TownFlyCoin", "\U0001FA99", 56);
    spawner._parentTransform = &flying.GetTransform();
    town._hardCurrencyExploder = &spawner;
    town._hardCurrencyView = counter;
}

}  // namespace kinloom
