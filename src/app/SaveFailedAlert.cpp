/*
 * Shows the player a bubble after the first failed save. Install sets up two callbacks bound to
 * the engine's lifetime: the failure listener raises a shared flag, and the update hook sees it,
 * lowers it and builds the bubble. Text picks the message at that moment, not at installation.
 */
#include "app/SaveFailedAlert.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SaveFailures.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/AlertView.h"

namespace kinloom {

std::string SaveFailedAlert::Text() {
    // Falls back in steps, from the localiser service to the core localiser to the built-in text,
    // so a failure before either exists still has words.
    if (LocalizerService* service = LocalizerService::Instance()) return service->GetById(kTextId, kTextDefault, "UI");
    if (Localizer* core = Localizer::GameCore()) return core->GetById(kTextId, kTextDefault, "UI");
    return kTextDefault;
}

void SaveFailedAlert::Install(engine::Engine& engine) {
    // A save can fail deep inside a load or a quit step: the bubble is made at the next frame's update.
    auto pending = std::make_shared<bool>(false);
    // The flag is held by shared pointer because both callbacks outlive this call.
    engine.Module<engine::SaveFailures>().AddFirstFailureListener(engine.GetLifetime(), [pending](const std::string&) { *pending = true; });
    engine.AddPhaseHook(engine::FramePhase::Update, engine.GetLifetime(), [pending, &engine] {
        // Once a quit is requested no bubble is built, and the flag stays raised.
        if (!*pending || engine.GetApplication().IsQuitRequested()) return;
        *pending = false;
        engine::SceneObject& root = engine::SceneObject::CreateUI(kObjectName);
        engine.GetWorld().Keep(root);
        // Above every window and loading screen of the game.
        root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(30001);
        auto& view = Alert::AlertView::Build(root, {620, 150});
        auto& rect = *view.GetSceneObject().GetRectTransform();
        // Anchors and pivot sit at the top centre, so the bubble hangs 120 units below its
        // parent's top edge.
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, -120});
        const std::string text = Text();
        // Not awaited: the frame's update goes on while the bubble shows.
        view.ShowAlert(kSeconds, text).Forget();
        engine::Log::Info(engine::SaveFailures::kTag, "alert shown: " + text);
    });
}

}  // namespace kinloom
