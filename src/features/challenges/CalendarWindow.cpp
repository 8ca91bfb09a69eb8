/*
 * Shows one month of challenges with its crown progress, pass offer and play button, and builds
 * that whole view in code. SetUp takes a complete data set and redraws everything, which also
 * drops the selected day. Taps are passed to the calendar handler, which may call back into
 * SelectDateItem; the selected cell then decides the date on the play button and the date that is
 * launched. Build creates the objects and binds them to the window's fields, and Awake hooks the
 * handlers onto what is bound by then.
 */
#include "features/challenges/CalendarWindow.h"

#include "app/Clock.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Format.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarItemNew.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/ProgressMilestone.h"
#include "foundation/assets/FillObject.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/ui/PopupLook.h"
#include "lobby/CalendarSectionHandler.h"

namespace kinloom {

namespace {
void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.Get()) b->GetSceneObject().SetActive(shown);
}
}  // namespace

// Each service is optional: every use checks for null, so without them the window still draws,
// with English names and taps that do nothing.
void CalendarWindow::Inject(engine::di::Resolver& resolver) {
    calendarHandler = resolver.TryResolve<CalendarSectionHandler>();
    localizerService = resolver.TryResolve<LocalizerService>();
    onLanguageChanged = resolver.TryResolve<engine::MessageBus>();
}

// Handlers are added only here, so the cells and buttons must be bound and Inject must have run
// before; a message bus that arrives later would not be subscribed to.
void CalendarWindow::Awake() {
    for (const auto& cell : _dateItems)
        if (CalendarItemNew* item = cell.Get()) item->DateClickedCallback.Add(*this, [this](CalendarItemNew& i) { OnDateItemClicked(i); });
    if (engine::ui::Button* b = _prevButton.Get()) b->onClick.Add(*this, [this] { OnPrevClicked(); });
    if (engine::ui::Button* b = _nextButton.Get()) b->onClick.Add(*this, [this] { OnNextClicked(); });
    if (engine::ui::Button* b = _iapPassButton.Get()) b->onClick.Add(*this, [this] { OnPassClicked(); });
    if (DailyChallengePlayButton* play = _playButton.Get()) play->ClickedCallback.Add(*this, [this] { OnPlayClicked(); });
    if (onLanguageChanged)
        disposables.Add(onLanguageChanged->Subscribe<ActiveLanguageChangedSignal>(*this, [this](const ActiveLanguageChangedSignal&) {
            Localize();
            SetMonthText();
            // The label contains a date written in the language's own format, so it is put
            // together again. The message carries no free play flag, hence the remembered one.
            UpdatePlayButton(freePlay);
        }));
}

void CalendarWindow::OnEnable() { Localize(); }

void CalendarWindow::OnDestroy() { disposables.Dispose(); }

void CalendarWindow::Localize() {
    if (localizerService) LocalizableExtension::LocalizeAll(_localizables, *localizerService);
}

// SetCalendar comes first because it clears the selection; SetButtons then finds no selected day
// and hides the play button until one is chosen.
void CalendarWindow::SetUp(const Data& data) {
    SetCalendar(data);
    SetProgress(data);
    SetButtons(data);
}

void CalendarWindow::SetCalendar(const Data& data) {
    _month = data.Month;
    _year = data.Year;
    // The old cell needs no reset to unlocked, since ShowMonth redraws every cell below.
    _selectedItem = nullptr;
    SetShown(_prevButton, data.Prev);
    SetShown(_nextButton, data.Next);
    SetMonthText();
    std::vector<CalendarDayCell*> cells;
    // Missing cells are kept as null entries, because a cell's index decides its day; leaving one
    // out would shift all later days.
    for (const auto& ref : _dateItems) cells.push_back(ref.Get());
    CalendarDayCell::ShowMonth(cells, data.Year, data.Month, [&](int day) { return data.WonDays.count(day) > 0; }, data.HasPass, Clock::Now());
}

// In the selected language's month and weekday names, also when the language changes while the month is shown.
void CalendarWindow::SetMonthText() {
    // Without a localizer the names fall back to English.
    const CultureInfo culture = localizerService ? localizerService->GetCultureInfo() : CultureInfo::For(Language::English);
    for (size_t i = 0; i < _dayNameTexts.size() && i < 7; ++i)
        if (engine::ui::Text* day = _dayNameTexts[i].Get()) day->SetText(culture.DateNames().daysShort[i]);
    engine::ui::Text* t = _monthText.Get();
    if (!t) return;
    // The day is only there to form a valid date; the pattern prints just the month's full name.
    t->SetText(engine::DateTime(_year, _month, 1).ToString("MMMM", culture.DateNames()));
}

void CalendarWindow::SetProgress(const Data& data) {
    // The count is printed as it is, so crowns beyond the goal show, for example, as 12/10.
    if (engine::ui::Text* t = _countText.Get()) t->SetText(engine::Format("{0}/{1}", data.CurrentCrowns, data.GoalCrowns));
    // No chests configured: an empty bar, never a division by zero.
    const float fill = data.GoalCrowns > 0 ? static_cast<float>(data.CurrentCrowns) / static_cast<float>(data.GoalCrowns) : 0.f;
    if (FillObject* bar = crownProgress.Get()) {
        bar->SetFill(fill);
        bar->SetFillSize();
    }
    for (size_t i = 0; i < _milestones.size(); ++i) {
        ProgressMilestone* marker = _milestones[i].Get();
        if (!marker) continue;
        // A marker without a milestone of its own is hidden rather than read past the list.
        marker->SetActive(i < data.Milestones.size());
        if (i < data.Milestones.size()) marker->SetValue(data.Milestones[i], data.GoalCrowns, progressBarWidth);
    }
}

void CalendarWindow::SetButtons(const Data& data) {
    SetShown(_iapPassButton, data.Buyable);
    if (engine::ui::Text* t = _iapPassPriceText.Get()) t->SetText(data.Price);
    UpdatePlayButton(data.IsFreePlay);
}

// Matches on the day number alone and doesn't check that the cell is active. Blank cells carry day
// 0, so 0 would find one of them.
CalendarItemNew* CalendarWindow::GetDateItem(int day) const {
    for (const auto& cell : _dateItems)
        if (CalendarItemNew* item = cell.Get(); item && item->Day == day) return item;
    return nullptr;
}

// Asking for a day that no active cell shows, such as 31 in a month of 30 days, clears the
// selection.
void CalendarWindow::SelectDateItem(int day, bool isFreePlay) {
    for (const auto& cell : _dateItems)
        if (CalendarItemNew* item = cell.Get(); item && item->Day == day && item->GetSceneObject().IsActiveSelf()) {
            SelectDateItem(item, isFreePlay);
            return;
        }
    SelectDateItem(nullptr, isFreePlay);
}

// The previous cell goes back to unlocked before the new one is marked, so choosing the same cell
// again leaves it selected. Clearing the selection with null updates the play button but raises no
// callback.
void CalendarWindow::SelectDateItem(CalendarItemNew* item, bool isFreePlay) {
    if (CalendarItemNew* previous = _selectedItem.Get()) previous->SetViewAsUnlocked();
    _selectedItem = nullptr;
    if (!item) {
        UpdatePlayButton(isFreePlay);
        return;
    }
    item->SetViewAsSelected();
    // Must be set before the two calls below, since both the button's label and SelectedDate read
    // it. The callback comes last, so listeners find the window already up to date.
    _selectedItem = item;
    UpdatePlayButton(isFreePlay);
    DateSelectedCallback.InvokeLogged("calendar selection", SelectedDate());
}

// With no day selected this is the current time, so a caller can't tell from the result whether a
// selection exists.
engine::DateTime CalendarWindow::SelectedDate() const {
    if (const CalendarItemNew* item = _selectedItem.Get()) return engine::DateTime(_year, _month, item->Day);
    return Clock::Now();
}

void CalendarWindow::UpdatePlayButton(bool isFreePlay) {
    // Stored even when there is no button or no selection, for the next language change.
    freePlay = isFreePlay;
    DailyChallengePlayButton* play = _playButton.Get();
    if (!play) return;
    if (!_selectedItem) {
        play->ImmediateHide();
        return;
    }
    const CultureInfo culture = localizerService ? localizerService->GetCultureInfo() : CultureInfo::For(Language::English);
    const std::string label = localizerService ? localizerService->GetById(PlayButtonId, PlayButtonDefault, "UI") : PlayButtonDefault;
    // The localized label is a format string that takes the date, so each language can place the
    // date where it belongs.
    play->SetButtonText(engine::Format(label, DailyChallengePlayButton::DateLabel(SelectedDate(), culture)));
    play->SetAdsGOActive(!isFreePlay);
    // The entrance plays only from hidden; moving from one day to another just changes the text.
    if (!play->GetSceneObject().IsActiveSelf()) play->AnimateShow();
}

// The cell is not marked here; the handler decides what a tap leads to.
void CalendarWindow::OnDateItemClicked(CalendarItemNew& item) {
    if (calendarHandler) calendarHandler->OnDateClicked(item);
}
void CalendarWindow::OnPrevClicked() {
    if (calendarHandler) calendarHandler->OnPrevClicked();
}
void CalendarWindow::OnNextClicked() {
    if (calendarHandler) calendarHandler->OnNextClicked();
}
void CalendarWindow::OnPassClicked() {
    if (calendarHandler) calendarHandler->OpenIapPass();
}
void CalendarWindow::OnPlayClicked() {
    if (calendarHandler) calendarHandler->LaunchCalendarLevel(SelectedDate());
}

}  // namespace kinloom

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

constexpr Color kCell = Color{1.0f, 0.976f, 0.94f, 1};
constexpr Color kLocked = Color{0.86f, 0.82f, 0.78f, 1};
constexpr Color kWon = Color{0.42f, 0.73f, 0.41f, 1};
constexpr Color kTrack = Color{0.886f, 0.808f, 0.729f, 1};
constexpr engine::Vec2 kCellSize{90, 78};
constexpr engine::Vec2 kCellGap{6, 6};
constexpr float kBarWidth = 500;

ui::ViewBuilder& Fill(ui::ViewBuilder& b, std::string name, const char* shape, Color tint) {
    return SectionViews::Fill(b, std::move(name), Sprite::Shape(shape), tint);
}

// `index` is the place in the grid, not the day of the month. The layers are added from back to
// front, with the date last so that it stays readable over every marker.
CalendarItemNew& BuildCell(engine::SceneObject& grid, int index) {
    auto& root = engine::SceneObject::CreateUI("Day" + std::to_string(index), &grid);
    auto& cell = root.AddComponent<CalendarItemNew>();
    ui::ViewBuilder b(root);
    Fill(b, "Locked", "shape/rounded?r=18", kLocked).Stretch().Bind(cell._dateLockedGO);
    Fill(b, "Unlocked", "shape/rounded?r=18", kCell).Stretch().Bind(cell._dateUnlockedGO);
    b.Panel("Selected").Stretch().Bind(cell._dateSelectedGO);
    Fill(b, "Ring", "shape/rounded?r=18", PopupLook::Mark).Stretch();
    // Inset by 5 on each side, so a 5 wide border of the ring colour stays visible around it.
    Fill(b, "Inside", "shape/rounded?r=14", kCell).Stretch(ui::Padding::All(5));
    b.End();
    b.Panel("Won").Stretch().Bind(cell._dateWonGO);
    Fill(b, "Disc", "shape/rounded?r=18", kWon).Stretch();
    b.Image("Crown", Sprite::Emoji("\U0001F451")).Anchor({1, 1}).Pos({-16, -14}).Size({30, 30}).RaycastTarget(false);
    b.End();
    b.Text("Date", "0", 34).Stretch().Color(PopupLook::Ink).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    cell._dateTexts.push_back(b.Get<ui::Text>());
    auto& button = root.AddComponent<ui::Button>();
    button.SetTargetGraphic(ui::FindChildChecked<ui::Image>(root, "Unlocked"));
    button.SetScaleTransition(0.95f);
    cell._dateButton = &button;
    // Has to follow the bindings above: it hides all four markers and switches the button off
    // until a month is drawn.
    cell.SetViewAsNone();
    return cell;
}

ProgressMilestone& BuildMarker(engine::SceneObject& bar, int index) {
    auto& root = engine::SceneObject::CreateUI("Milestone" + std::to_string(index), &bar);
    auto* rect = root.GetRectTransform();
    // Anchored to the middle of the bar's left end, so the marker's x counts from where the bar
    // starts.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetSizeDelta({70, 70});
    auto& marker = root.AddComponent<ProgressMilestone>();
    ui::ViewBuilder b(root);
    b.Image("Chest", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Size({62, 62}).RaycastTarget(false);
    b.Text("Count", "0", 26).Anchor({0.5f, 0}).Pos({0, -30}).Size({70, 34}).Color(PopupLook::Ink).Bind(marker.text);
    b.Get<ui::Text>()->SetBold(true);
    return marker;
}

// The button component sits on the body instead of the root. Should the body not be found, the
// play button is returned without one.
DailyChallengePlayButton& BuildPlayButton(engine::SceneObject& parent) {
    auto& root = engine::SceneObject::CreateUI("PlayButton", &parent);
    root.GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    root.GetRectTransform()->SetAnchoredPosition({130, 120});
    root.GetRectTransform()->SetSizeDelta({330, 140});
    auto& play = root.AddComponent<DailyChallengePlayButton>();
    ui::ViewBuilder b(root);
    b.Panel("Body").Stretch();
    // Added before the face so that it lies behind it, shifted down and to the right.
    Fill(b, "Shadow", "shape/rounded?r=40", Color{0, 0, 0, 0.18f}).Stretch({0, 0, 10, -10});
    Fill(b, "Face", "shape/rounded?r=40", kWon).Stretch();
    b.Text("Label", "", 38).Stretch({10, 10, 6, 6}).Color(Color::White()).RaycastTarget(false).Bind(play._buttonText);
    b.Get<ui::Text>()->SetBold(true).SetRichText(true);
    b.Image("Ads", Sprite::Emoji("\U0001F3AC")).Anchor({1, 1}).Pos({-14, -14}).Size({54, 54}).RaycastTarget(false).Bind(play._adsGO);
    b.End();
    engine::SceneObject* body = ui::FindChildChecked(root, "Body");
    if (!body) return play;
    auto& button = body->AddComponent<ui::Button>();
    button.SetTargetGraphic(ui::FindChildChecked<ui::Image>(*body, "Face"));
    play._button = &button;
    return play;
}

ui::Button& ArrowButton(ui::ViewBuilder& b, std::string name, const char* emoji, float x) {
    // The arrows stand at x -290 and 290. Centred there and 96 wide, they begin 242 from the
    // middle, clear of the 440 wide month title that reaches 220.
    b.Panel(std::move(name)).Anchor({0.5f, 1}).Pos({x, -210}).Size({96, 96});
    engine::SceneObject& root = b.Last();
    Fill(b, "Disc", "shape/circle", kCell).Stretch();
    b.Image("Arrow", Sprite::Emoji(emoji)).Anchor({0.5f, 0.5f}).Size({56, 56}).RaycastTarget(false);
    b.End();
    auto& button = root.AddComponent<ui::Button>();
    button.SetTargetGraphic(ui::FindChildChecked<ui::Image>(root, "Disc"));
    return button;
}

}  // namespace

CalendarWindow& CalendarWindow::Build(engine::SceneObject& section) {
    auto& root = engine::SceneObject::CreateUI("CalendarWindow", &section);
    auto& window = root.AddComponent<CalendarWindow>();
    ui::ViewBuilder b(root);
    // Anchored to all four corners with no extra size, so the window always covers its section.
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    // Below the lobby's header.
    b.Text("Month", "", 60).Anchor({0.5f, 1}).Pos({0, -210}).Size({440, 96}).Color(PopupLook::Ink).Bind(window._monthText);
    b.Get<ui::Text>()->SetFont("Title");
    window._prevButton = &ArrowButton(b, "Prev", "\u25C0\uFE0F", -290);
    window._nextButton = &ArrowButton(b, "Next", "\u25B6\uFE0F", 290);

    // The crown bar: the wins against the last chest, with a marker at each chest.
    b.Panel("CrownBar").Anchor({0.5f, 1}).Pos({40, -310}).Size({kBarWidth, 44});
    engine::SceneObject& bar = b.Last();
    Fill(b, "Track", "shape/rounded?r=22", kTrack).Stretch();
    // Starts with no width and is pinned to the bar's left end, so it grows to the right as the
    // fill rises.
    b.Panel("Fill").Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
    engine::SceneObject& fill = b.Last();
    Fill(b, "Gold", "shape/rounded?r=22", SectionViews::Gold).Stretch();
    b.End();
    // The first End closes the fill and this one the bar, so the crown and the count that follow
    // belong to the window itself.
    b.End();
    auto& crown = bar.AddComponent<FillObject>();
    crown.fillObject = fill.GetRectTransform();
    crown.SetFill(0);
    window.crownProgress = &crown;
    // Must match the bar's real width, because SetProgress hands it to the markers along with the
    // goal.
    window.progressBarWidth = kBarWidth;
    for (int i = 0; i < kMarkers; ++i) window._milestones.push_back(&BuildMarker(bar, i));
    b.Image("Crown", Sprite::Emoji("\U0001F451")).Anchor({0.5f, 1}).Pos({-280, -300}).Size({64, 64}).RaycastTarget(false);
    b.Text("Count", "0/0", 28).Anchor({0.5f, 1}).Pos({-280, -350}).Size({120, 40}).Color(PopupLook::Ink).RaycastTarget(false).Bind(window._countText);
    b.Get<ui::Text>()->SetBold(true);

    // Seven cells and the six gaps between them: 90 * 7 + 6 * 6 = 666.
    const float gridWidth = kCellSize.x * 7 + kCellGap.x * 6;
    // Columns are 90 + 6 = 96 apart around the middle one, so they run from -288 to 288. The first
    // grid cell has its centre at -333 + 45 = -288 too, which keeps the names above their columns.
    for (int d = 0; d < 7; ++d)
        b.Text("Weekday" + std::to_string(d), "", 24).Anchor({0.5f, 1}).Pivot({0.5f, 1})
            .Pos({(kCellSize.x + kCellGap.x) * (static_cast<float>(d) - 3), -400}).Size({kCellSize.x, 34})
            .Color(PopupLook::Ink.WithAlpha(0.65f)).RaycastTarget(false).Bind(window._dayNameTexts);
    // The height is 0 and the pivot is at the top, so the rows run down from this line however
    // many there are.
    b.Panel("Grid").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -438}).Size({gridWidth, 0}).Grid(kCellSize, kCellGap, 7);
    engine::SceneObject& grid = b.Last();
    b.End();
    // Creation order is the order of the grid, and ShowMonth counts on it. A month can need up to
    // 6 + 31 = 37 cells.
    for (int i = 0; i < kCells; ++i) window._dateItems.push_back(&BuildCell(grid, i));

    // The monthly pass with its price, and the play button for the selected day.
    b.Panel("PassButton").Anchor({0.5f, 0}).Pos({-190, 120}).Size({250, 120});
    engine::SceneObject& pass = b.Last();
    Fill(b, "Face", "shape/rounded?r=32", SectionViews::Rose).Stretch();
    b.Image("Ticket", Sprite::Emoji("\U0001F39F\uFE0F")).Anchor({0, 0.5f}).Pos({56, 0}).Size({70, 70}).RaycastTarget(false);
    b.Text("Price", "", 34).Stretch({100, 12, 8, 8}).Color(Color::White()).RaycastTarget(false).Bind(window._iapPassPriceText);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    auto& passButton = pass.AddComponent<ui::Button>();
    passButton.SetTargetGraphic(ui::FindChildChecked<ui::Image>(pass, "Face"));
    window._iapPassButton = &passButton;
    window._playButton = &BuildPlayButton(root);
    // Starts hidden, as UpdatePlayButton keeps it while no day is selected.
    window._playButton->ImmediateHide();
    return window;
}

}  // namespace kinloom
