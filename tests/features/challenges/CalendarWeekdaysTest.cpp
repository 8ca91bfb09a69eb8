/*
 * Builds the lobby calendar in a full-size canvas, draws it offscreen and compares it with a
 * stored picture, then measures the weekday labels against the day cells. Labels are found by
 * name, `Weekday0` to `Weekday6`, and matched by index with the first seven date items, so both
 * must run in the same column order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/DateTime.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarItemNew.h"
#include "features/challenges/CalendarWindow.h"
#include "support/GameEngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class CalendarWeekdaysTest : public testsupport::GameEngineFixture {};

// The lobby calendar names the weekday of each column, Sunday first as its rows run, above the first row.
TEST_F(CalendarWeekdaysTest, TheLobbyCalendarNamesEachColumnsWeekday) {
    // The picture needs a backend that really draws, and the canvas takes its size from it, so it
    // is set before the canvas is built.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    auto& section = engine::SceneObject::CreateUI("CalendarSection", &canvas);
    section.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    section.GetRectTransform()->SetSizeDelta({0, 0});
    auto& window = CalendarWindow::Build(section);
    CalendarWindow::Data data;
    data.Month = 2;
    data.Year = 2026;
    window.SetUp(data);
    Step(2);
    // Layout has to be settled before world rectangles are read, or the comparisons below would
    // use old positions.
    engine::ui::LayoutRebuilder::ForceRebuild(*canvas.GetRectTransform());
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "lobby_calendar_weekdays.png");
    const engine::DateNames& english = engine::DateNames::English();
    const engine::Rect firstRow = window._dateItems[0]->GetSceneObject().GetRectTransform()->GetWorldRect();
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        auto* label = engine::ui::FindInView<engine::ui::Text>(window.GetSceneObject(), "Weekday" + std::to_string(d));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), english.daysShort[static_cast<size_t>(d)]);
        const engine::Rect at = label->GetRectTransform()->GetWorldRect();
        const engine::Rect cell = window._dateItems[static_cast<size_t>(d)]->GetSceneObject().GetRectTransform()->GetWorldRect();
        // Centres are compared, so a label may be wider or narrower than its cell.
        EXPECT_NEAR(at.x + at.width / 2, cell.x + cell.width / 2, 1) << "over its column";
        // World y grows upward: `y + height` is the top edge of the row, and the label's lower
        // edge may not fall below it by more than half a unit.
        EXPECT_GE(at.y, firstRow.y + firstRow.height - 0.5f) << "above the first row";
        EXPECT_LE(label->GetPreferredWidth(), at.width + 0.5f) << "the name fits";
    }
}

}  // namespace
