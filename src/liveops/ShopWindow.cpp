#include "liveops/ShopWindow.h"

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

const Color kInk = Color::FromBytes(58, 44, 60);
const Color kPaper = Color::FromBytes(255, 248, 236);
const Color kCard = Color::FromBytes(255, 236, 210);
const Color kBuy = Color::FromBytes(108, 186, 104);
const Color kClose = Color::FromBytes(234, 120, 152);

}  // namespace

engine::Ref<ShopWindow> ShopWindow::Open(const std::string& name, const std::string& title, std::vector<Page> pages,
                                         std::function<void()> onClosed) {
    engine::SceneObject& root = engine::SceneObject::CreateUI(name);
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    auto& window = root.AddComponent<ShopWindow>();
    window.SetOnClosed(std::move(onClosed));
    engine::Ref<ShopWindow> ref(&window);
    ui::ViewBuilder b(root);
    b.Panel("Backdrop", Color(0, 0, 0, 0.6f)).Stretch();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), kPaper).Stretch({20, 20, 40, 30});
    b.Text("Title", engine::EscapeRichText(title), 48).Top(kTopBarHeight).Color(kInk).Bind(window._header);
    b.Get<ui::Text>()->SetBold(true);
    b.Button("Close", "\u00D7", [ref] {
         if (auto* w = ref.Get()) w->Close();
     }).Anchor({1, 1}).Pos({-62, -70}).Size({84, 84}).Color(kClose).Bind(window._closeButton);
    b.ScrollList("Scroll").Stretch({12, 12, kTopBarHeight, 12}).Bind(window._scroll);
    engine::SceneObject& content = b.Container();
    window._content = content.GetRectTransform();
    window._contentCanvasGroup = &content.AddComponent<engine::CanvasGroup>();
    b.End();
    b.Panel("Loading").Stretch({0, 0, kTopBarHeight, 0}).Bind(window._contentLoadingContainer);
    b.Image("Hourglass", Sprite::Emoji("\u23F3")).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false);
    b.End();
    b.End().End();
    window.SetContentVisible(false);
    for (size_t i = 0; i < pages.size(); ++i) window.AddPage(pages[i], static_cast<int>(i));
    window.RefreshSize().Forget();
    return ref;
}

void ShopWindow::AddPage(const Page& page, int index) {
    engine::SceneObject* content = _content ? &_content->GetSceneObject() : nullptr;
    if (!content) return;
    ui::ViewBuilder b(*content);
    const std::string n = std::to_string(index);
    if (!page.name.empty()) b.Text("Header" + n, engine::EscapeRichText(page.name), 44).Height(kSectionHeaderHeight).Color(kInk);
    b.Column("Section" + n);
    for (size_t i = 0; i < page.slots.size(); ++i) {
        const Slot& slot = page.slots[i];
        b.Panel("Slot" + std::to_string(i)).Height(kSlotHeight);
        b.Image("Card", Sprite::Shape("shape/rounded?r=30"), kCard).Stretch({16, 16, 12, 12}).RaycastTarget(false);
        b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
        b.Image("Icon", Sprite::Emoji(slot.icon.empty() ? "\U0001F381" : slot.icon)).Anchor({0, 0.5f}).Pos({130, 20}).Size({170, 170}).RaycastTarget(false);
        b.Text("Name", engine::EscapeRichText(slot.name), 40).Anchor({0, 1}).Pivot({0, 1}).Pos({250, -50}).Size({380, 60}).Color(kInk);
        b.Get<ui::Text>()->SetBold(true);
        b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::MiddleLeft);
        b.Text("Reward", engine::EscapeRichText(slot.reward), 30).Anchor({0, 1}).Pivot({0, 1}).Pos({250, -120}).Size({380, 130}).Color(kInk);
        b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::UpperLeft);
        if (slot.onBuy) {
            b.Button("Button", engine::EscapeRichText(slot.price), slot.onBuy).Anchor({1, 0}).Pos({-170, 80}).Size({260, 96}).Color(kBuy);
        } else {
            b.Text("Later", "Back later", 30).Anchor({1, 0}).Pos({-170, 80}).Size({260, 96}).Color(kInk);
        }
        b.End();
    }
    b.End();
}

void ShopWindow::SetContentVisible(bool isVisible) {
    if (auto* o = _contentLoadingContainer.Get()) o->SetActive(!isVisible);
    if (auto* g = _contentCanvasGroup.Get()) {
        g->SetAlpha(isVisible ? 1.f : 0.f);
        g->SetInteractable(isVisible);
        g->SetBlocksRaycasts(isVisible);
    }
}

// One frame later every section is in the content: lay it out once, then show it.
engine::Task<> ShopWindow::RefreshSize() {
    co_await engine::NextFrame();
    if (auto* content = _content.Get()) ui::LayoutRebuilder::ForceRebuild(*content);
    SetContentVisible(true);
}

}  // namespace kinloom
