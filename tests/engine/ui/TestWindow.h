#pragma once
// The window the UI tests, the screenshots and the benchmark use: a title, a scroll list of rows with emoji
// icons, a button row, a toggle and a slider, on an overlay canvas. Header-only so the benchmark can use it.
#include <string>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"

namespace uitest {

inline engine::SceneObject& BuildTestWindow(int rows = 30) {
    using namespace engine;
    using namespace engine::ui;
    static const char* const kIcons[] = {"🌳", "👵", "👴", "👩‍🌾", "🧑‍🍳", "👨‍🔬", "🎂", "🏡", "💍", "📜"};
    SceneObject& root = SceneObject::CreateUI("Window");
    root.AddComponent<Canvas>();
    ViewBuilder b(root);
    b.Panel("Background", Color::FromBytes(236, 240, 246)).Stretch();
    b.Panel("Header", Color::FromBytes(64, 92, 160)).Top(160)
        .Text("Title", "Family album", 60).Stretch().Color(Color::White())
        .End();
    b.ScrollList("List", 12).Stretch({.left = 24, .right = 24, .top = 184, .bottom = 300}).Padded(Padding::All(12));
    for (int i = 0; i < rows; ++i) {
        b.Row("Row" + std::to_string(i), 20).Height(96).Padded({16, 16, 8, 8}).Color(Color::White())
            .Image("Icon", Sprite::Emoji(kIcons[i % 10])).Width(80)
            .Text("Label", "Relative number " + std::to_string(i + 1), 34).Flexible(1).Align(TextAnchor::MiddleLeft)
            .End();
    }
    b.End();
    b.Row("Buttons", 24).Bottom(96, 180).Padded({40, 40, 0, 0})
        .Button("Ok", "OK").Flexible(1)
        .Button("Cancel", "Cancel").Flexible(1)
        .End();
    b.Toggle("Sound", "Sound", true).Anchor({0, 0}).Pivot({0, 0}).Pos({40, 70}).Size({300, 64});
    b.Slider("Volume", 0.6f).Anchor({1, 0}).Pivot({1, 0}).Pos({-40, 72}).Size({320, 60});
    b.End();
    return root;
}

}  // namespace uitest
