/*
 * Shows the story lists and the star bar, and hands presses on to the section handler. Build
 * creates a fixed set of hidden slots for each list; SetClassicView and SetGraphView later fill as
 * many as there are stories and hide the rest, so no slot is created or destroyed on a refresh. A
 * press travels from the slot's callback through OnStoryItemAction to the handler, which in turn
 * pushes fresh values back into the window. Texts are localised on enable, on a language change
 * and whenever a slot gets new values.
 */
#include "features/stories_skins_shop/StoryWindow.h"

#include <algorithm>
#include <string>

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Format.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "features/stories_skins_shop/StorySectionHandler.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

// Each of these may be null: without the handler a press does nothing, without the localizer the
// texts stay as built, and without the bus a language change is not followed.
void StoryWindow::Inject(engine::di::Resolver& resolver) {
    storySectionHandler = resolver.TryResolve<StorySectionHandler>();
    localizerService = resolver.TryResolve<LocalizerService>();
    onLanguageChanged = resolver.TryResolve<engine::MessageBus>();
}

void StoryWindow::Awake() {
    // Only slots that are in the lists when Awake runs get their press hooked; a slot added later
    // would need its own listener.
    for (const auto* slots : {&_classicStoryItems, &_graphStoryItems})
        for (const auto& slot : *slots)
            if (StoryItemNew* item = slot.Get())
                item->ActionCallback.Add(*this, [this](std::string storyId) { OnStoryItemAction(storyId); });
    if (onLanguageChanged)
        disposables.Add(onLanguageChanged->Subscribe<ActiveLanguageChangedSignal>(
            *this, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
}

void StoryWindow::OnEnable() { Localize(); }

void StoryWindow::OnDestroy() { disposables.Dispose(); }

void StoryWindow::OnStoryItemAction(const std::string& storyId) {
    if (storySectionHandler) storySectionHandler->InitiateStoryLevel(storyId);
}

void StoryWindow::SetClassicView(const std::vector<StoryLevel>& levels, const std::vector<StoryItemNew::Data>& datas) {
    SetView(_classicStoryItems, levels, datas);
}

void StoryWindow::SetGraphView(const std::vector<StoryLevel>& levels, const std::vector<StoryItemNew::Data>& datas) {
    SetView(_graphStoryItems, levels, datas);
}

void StoryWindow::SetView(const std::vector<engine::Ref<StoryItemNew>>& slots, const std::vector<StoryLevel>& levels,
                          const std::vector<StoryItemNew::Data>& datas) {
    // The shortest of the three lists decides, so no index runs past its end. With 6 slots and 4
    // stories, slots 0 to 3 are shown and 4 and 5 are hidden.
    const size_t shown = std::min({slots.size(), levels.size(), datas.size()});
    // The loop goes over all the slots and not just the shown ones, since an earlier, longer list
    // may have left some of them active.
    for (size_t i = 0; i < slots.size(); ++i) {
        StoryItemNew* slot = slots[i].Get();
        if (!slot) continue;
        slot->GetSceneObject().SetActive(i < shown);
        if (i >= shown) continue;
        slot->SetStoryId(levels[i].StoryId());
        slot->SetUp(datas[i]);
        // Comes after SetUp, so that it works on the values just set.
        if (localizerService) slot->Localize(*localizerService);
    }
}

void StoryWindow::SetStarFill(int current, int max) {
    if (auto* t = starProgress.Get()) t->SetText(engine::Format("{0}/{1}", current, max));
    // The casts keep the fraction: 6 of 12 gives 0.5, where whole-number division would give 0. A
    // maximum of 0 gives an empty bar instead of a division by zero.
    if (auto* f = starFill.Get()) f->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.f);
}

void StoryWindow::Localize() {
    if (!localizerService) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizerService);
    for (const auto* slots : {&_classicStoryItems, &_graphStoryItems})
        for (const auto& slot : *slots)
            if (StoryItemNew* item = slot.Get()) item->Localize(*localizerService);
}

StoryWindow& StoryWindow::Build(engine::SceneObject& section) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    auto& root = engine::SceneObject::CreateUI("StoryWindow", &section);
    auto& window = root.AddComponent<StoryWindow>();
    ui::ViewBuilder b(root);
    // Places a heading at the top centre in a box 1.4 times its font size high, and registers it
    // so that Localize reaches it. The text passed in is what shows until then.
    auto heading = [&](std::string name, const char* id, std::string text, float size, float y) {
        b.Text(std::move(name), std::move(text), size).Anchor({0.5f, 1}).Pos({0, y}).Size({660, size * 1.4f}).Color(PopupLook::Ink);
        b.Get<ui::Text>()->SetFont("Title");
        window._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), id));
    };
    // Anchors at opposite corners with no extra size make the window cover its section and follow
    // its size.
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    // Below the lobby header's pills; the rows are as short as their contents allow, so both lists end above the footer.
    heading("Title", "stories.title", "Stories", 52, -168);
    b.Panel("StarBar").Anchor({0.5f, 1}).Pos({0, -238}).Size({560, 56});
    SectionViews::Fill(b, "Track", Sprite::Shape("shape/rounded?r=28"), Color::FromBytes(226, 206, 186)).Stretch();
    SectionViews::Fill(b, "Fill", Sprite::Shape("shape/rounded?r=28"), SectionViews::Gold).Stretch().Bind(window.starFill);
    // SetStarFill moves the bar by its fill amount alone, so the image is set to fill horizontally
    // and starts empty.
    window.starFill->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    b.Image("Star", Sprite::Emoji("\u2B50")).Anchor({0, 0.5f}).Pos({0, 0}).Size({76, 76}).RaycastTarget(false);
    b.Text("Progress", "0/12", 32).Stretch().Color(PopupLook::Ink).Bind(window.starProgress);
    b.Get<ui::Text>()->SetBold(true);
    b.Image("Chest", Sprite::Emoji("\U0001F381")).Anchor({1, 0.5f}).Pos({0, 0}).Size({76, 76}).RaycastTarget(false);
    b.End();
    const engine::Vec2 cell{336, 146}, gap{16, 10};
    // Makes a two-column grid whose width is two cells and one gap, 2 * 336 + 16 = 688. The panel
    // is pivoted at its top, so the rows grow downwards from there.
    auto list = [&](const std::string& name, float top, int slots, std::vector<engine::Ref<StoryItemNew>>& into) {
        b.Panel(name).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, top}).Size({cell.x * 2 + gap.x, 0}).Grid(cell, gap, 2);
        engine::SceneObject& grid = b.Last();
        b.End();
        for (int i = 0; i < slots; ++i) {
            auto& slot = engine::SceneObject::CreateUI(name + "Item" + std::to_string(i), &grid);
            into.push_back(&StoryItemNew::BuildInto(slot));
            // A slot stays hidden until SetView gives it a story.
            slot.SetActive(false);
        }
    };
    heading("ClassicTitle", "stories.classic", "Classic Stories", 32, -290);
    // Six slots make three rows, 3 * 146 + 2 * 10 = 458 high, so this list ends at -770, just
    // above the next heading at -794. More slots or taller cells mean moving the graph part down.
    list("Classic", -312, kClassicSlots, window._classicStoryItems);
    heading("GraphTitle", "stories.graph", "Family Graphs", 32, -794);
    list("Graph", -816, kGraphSlots, window._graphStoryItems);
    return window;
}

}  // namespace kinloom
