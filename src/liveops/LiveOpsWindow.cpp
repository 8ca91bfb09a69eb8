/*
 * Builds a window from code and ties its end to one callback. Open creates the root, fills it from
 * the lines and returns a Ref; Close and OnDestroy both lead to Finish, where closed_ lets only
 * the first call through.
 */
#include "liveops/LiveOpsWindow.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/text/RichText.h"
#include "engine/ui/ViewBuilder.h"

namespace kinloom {

engine::Ref<LiveOpsWindow> LiveOpsWindow::Open(const std::string& name, const std::string& title, std::vector<Line> lines,
                                               std::function<void()> onClosed) {
    engine::SceneObject& root = engine::SceneObject::CreateUI(name);
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(500);
    auto& window = root.AddComponent<LiveOpsWindow>();
    window.onClosed_ = std::move(onClosed);
    engine::Ref<LiveOpsWindow> ref(&window);
    const auto ink = engine::Color::FromBytes(58, 44, 60);
    engine::ui::ViewBuilder b(root);
    b.Panel("Backdrop", engine::Color(0, 0, 0, 0.6f)).Stretch()
        .Panel("Panel", engine::Color::FromBytes(255, 248, 236)).Stretch({40, 40, 240, 240}).Vertical(16, {24, 24, 24, 24})
            .Text("Title", engine::EscapeRichText(title), 44).Height(72).Color(ink);
    for (size_t i = 0; i < lines.size(); ++i) {
        b.Row("Line" + std::to_string(i), 12).Height(88)
            .Text("Text", engine::EscapeRichText(lines[i].text), 30).Flexible(1).Color(ink);
        // A line with an empty label gets no button, and its onClick is dropped.
        if (!lines[i].button.empty()) b.Button("Button", lines[i].button, std::move(lines[i].onClick)).Width(200);
        b.End();
    }
    b.Button("Close", "Close", [ref] {
        if (auto* w = ref.Get()) w->Close();
    }).Height(88);
    b.End().End();
    return ref;
}

void LiveOpsWindow::Close() {
    if (closed_) return;
    // Works whether Destroy calls OnDestroy at once or later: whichever Finish comes first runs
    // the callback, and the other returns.
    engine::Destroy(GetSceneObject());
    Finish();
}

void LiveOpsWindow::OnDestroy() { Finish(); }

void LiveOpsWindow::Finish() {
    if (closed_) return;
    closed_ = true;
    // Moved to a local first, so the callback does not run from a member that it could change or
    // destroy.
    auto done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) done();
}

}  // namespace kinloom
