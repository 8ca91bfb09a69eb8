/*
 * Builds the couple mode's objects in code from content records: levels with their cards, the
 * couple generator with its recipes, and the drag line. Register adds the line and generator
 * prefabs under fixed keys, while AddLevelAssets adds one asset per level record. A level passes
 * through two stages: loading its asset checks the record and makes a prefab, and instantiating
 * that prefab looks the record up again by key and runs BuildLevel.
 */
#include "gameplay/modes/CoupleTemplates.h"

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Line.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/modes/CoupleContent.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTutorialLevel.h"
#include "gameplay/modes/DefCoupleRecipe.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/manager/TutorialArrow.h"
#include "level/person/PersonCatalogues.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Couple";
constexpr engine::Color kLineColor = engine::Color::FromBytes(226, 86, 120);

// Null when the catalogue has no portrait of that name; CoupleLevel then leaves the card's picture
// alone.
PortraitPtr CataloguePortrait(const std::string& name) {
    std::optional<TaggedPortrait> p = PersonCatalogues::Current().TaggedPortraits()->GetTaggedPortrait(name);
    return p ? std::make_shared<const TaggedPortrait>(std::move(*p)) : nullptr;
}

// Turns a record into the same CoupleData that generated couples use, so the level can treat both
// alike.
CoupleData FixedCouple(const FixedCoupleRecord& record) {
    CoupleData couple;
    couple.SetHusbandPortrait(CataloguePortrait(record.husbandPortrait));
    couple.SetHusbandName(record.husbandName);
    couple.SetWifePortrait(CataloguePortrait(record.wifePortrait));
    couple.SetWifeName(record.wifeName);
    // First and second person are told apart by portrait, so both portraits must be set before
    // these two lines read them back. With firstMale the husband is first and the wife second;
    // otherwise they swap.
    couple.SetFirstPerson(record.firstMale ? couple.HusbandPortrait() : couple.WifePortrait());
    couple.SetSecondPerson(record.firstMale ? couple.WifePortrait() : couple.HusbandPortrait());
    couple.SetHintL10N(record.hint);
    return couple;
}

// Cards are numbered from 1 within each sex, such as M1, M2 and F1. Their order in the level's
// lists decides who gets which couple: M1 and F1 receive couple 0.
void AddCards(engine::SceneObject& root, CoupleLevel& level, int count, bool male) {
    for (int i = 0; i < count; ++i) {
        const std::string id = engine::Format("{0}{1}", male ? "M" : "F", i + 1);
        engine::SceneObject& card = engine::SceneObject::Create(id, &root);
        BoardTemplates::BuildPerson(card);
        auto& person = *card.GetComponent<Person>();
        person.SetID(id);
        // The order attached here is what CoupleLevel::Initialize later collects from the card and
        // hands to the factory.
        PersonFactoryOrder::Attach(person).SetPresetName(male ? PersonFactory::kMalePreset : PersonFactory::kFemalePreset);
        (male ? level._malePersons : level._femalePersons).emplace_back(&person);
    }
}

// Falls back to the default text when no localiser is running.
std::string Translated(const L10NData& text) {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? text.GetTranslateValue(*localizer) : text.DefValue();
}

// A hand over the board and the texts at the bottom, clear of the clue panel at the top, on a canvas the
// level puts on its camera; an arrow beside the first clue.
void AddTutorial(engine::SceneObject& root, CoupleTutorialLevel& level, const CoupleLevelRecord& record) {
    engine::SceneObject& canvasObject = engine::SceneObject::CreateUI("TutorialCanvas", &root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::Camera);
    canvas.SetSortingOrder(50);
    level._canvas = &canvas;
    engine::ui::ViewBuilder view(canvasObject);
    // The height of 108 is made up of 56 for the first text, 44 for a second one and the 8 given
    // to the column; more texts need more height.
    view.Column("Texts", 8).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos({0, 16}).Size({-80, 108}).RaycastTarget(false);
    for (size_t i = 0; i < record.tutorialTexts.size(); ++i)
        view.Text(engine::Format("Text{0}", i + 1), Translated(record.tutorialTexts[i]), i == 0 ? 40 : 30)
            .Height(i == 0 ? 56 : 44).Color(engine::Color::FromBytes(58, 51, 80));
    view.End();
    // Texts, hand and arrow frame go into _tutorialGOs in this order. The arrow itself is not
    // bound, as it sits inside the frame.
    level._tutorialGOs.emplace_back(&view.Last());
    view.Image("Hand", engine::Sprite::Emoji("\xF0\x9F\x91\x86"))
        .Anchor({0.5f, 0.5f}).Size({110, 110}).Pos({0, -60}).RaycastTarget(false).Bind(level._tutorialGOs);
    // The arrow's frame is laid over the first clue's text once the clues are in (the level does it), so the
    // arrow's place along the frame, the text's width, is the text's end.
    view.Panel("ArrowFrame").Anchor({0, 0}).Pivot({0, 0}).Size({0, 0}).Bind(level._tutorialGOs);
    view.Image("Arrow", engine::Sprite::Emoji("\xE2\xAC\x85\xEF\xB8\x8F"))
        .Anchor({0, 0.5f}).Size({64, 64}).Pos({0, 0}).RaycastTarget(false);
    auto& arrow = view.Last().AddComponent<TutorialArrow>();
    arrow._rectTransform = view.Last().GetRectTransform();
    arrow._widthAdjustment = 40;
    level._tutorialArrow = &arrow;
    view.End();
}

}  // namespace

// Copies the record's settings to the level, then adds the cards and, for a tutorial, its canvas.
// Couples are not dealt here; that waits for CoupleLevel::Initialize, which also takes _lifeCount
// as the full number of lives.
void CoupleTemplates::BuildLevel(engine::SceneObject& root, const CoupleLevelRecord& record) {
    CoupleLevel& level = record.tutorial ? root.AddComponent<CoupleTutorialLevel>() : root.AddComponent<CoupleLevel>();
    auto& factory = root.AddComponent<PersonFactory>();
    factory._presets = PersonFactory::DefaultPresets();
    level._personFactory = &factory;
    level._personCountRange = record.couples;
    level._occupationCountRange = record.occupations;
    level._traitCountRange = record.traits;
    level._lifeCount = record.lives;
    level._isTutorial = record.tutorial;
    level._fixedPositions = record.fixedPositions;
    for (const FixedCoupleRecord& f : record.fixedCouples) level._fixedCouples.push_back(FixedCouple(f));
    AddCards(root, level, record.maleCards, true);
    AddCards(root, level, record.femaleCards, false);
    // The cast is valid because the same flag chose CoupleTutorialLevel at the top of this method.
    if (record.tutorial) AddTutorial(root, static_cast<CoupleTutorialLevel&>(level), record);
}

// Each recipe sits on a child object of its own, so the three live and die with the generator's
// root, and the generator refers to them directly.
void CoupleTemplates::BuildGenerator(engine::SceneObject& root) {
    const CoupleRecipeContent& content = CoupleContent::Current().Recipes();
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    auto& generator = root.AddComponent<CoupleGenerator>();
    generator._taggedPortraitRepo = catalogues.TaggedPortraits();
    generator._maleNameRepo = catalogues.Names(Gender::Male);
    generator._femaleNameRepo = catalogues.Names(Gender::Female);
    auto& def = engine::SceneObject::Create("DefaultRecipe", &root).AddComponent<DefCoupleRecipe>();
    def._hintL10Ns = content.defaults;
    auto& occupation = engine::SceneObject::Create("OccupationRecipe", &root).AddComponent<OccCoupleRecipe>();
    occupation._dataList = content.occupations;
    auto& trait = engine::SceneObject::Create("TraitRecipe", &root).AddComponent<FilterCoupleRecipe>();
    trait._dataList = content.traits;
    generator._defaultRecipe = &def;
    generator._occupationRecipe = &occupation;
    generator._traitRecipe = &trait;
}

void CoupleTemplates::BuildLine(engine::SceneObject& root) {
    auto& line = root.AddComponent<engine::Line>();
    line.SetUseWorldSpace(true);
    // Two points from the start, matching the start and end that CoupleLine moves; world space
    // lets those ends take positions in the scene unchanged.
    line.SetPoints(engine::Vec3{}, engine::Vec3{});
    line.SetWidth(0.12f);
    line.SetDash(0.3f, 0.18f);
    line.SetColor(kLineColor);
    line.SetSortingOrder(-5);
    root.AddComponent<CoupleLine>()._line = &line;
}

namespace {

// The prefab holds the key, not the record, and looks the record up at each build. When it is gone
// the error is logged and the root stays without a level, which CoupleLevelManager::CreateLevel
// detects and reports as a failed create.
engine::Prefab LevelPrefab(const std::string& key) {
    return {key, [key](engine::SceneObject& root) {
                if (const CoupleLevelRecord* record = CoupleContent::Current().FindLevel(key))
                    CoupleTemplates::BuildLevel(root, *record);
                else
                    engine::Log::Error(kTag, "No couple level record " + key);
            }, false, {{"scene", CoupleTemplates::kSceneName}}};
}

}  // namespace

void CoupleTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({kCoupleLineKey, BuildLine});
    registry.AddPrefab({kCoupleGeneratorKey, BuildGenerator});
}

// Adds an asset for every record, even a faulty one; the check runs in the loader, so a bad level
// is refused when it is loaded and does not stop the others from being added.
void CoupleTemplates::AddLevelAssets(engine::Assets& assets) {
    for (const CoupleLevelRecord& record : CoupleContent::Current().Levels()) {
        // The loader runs later, so it captures its own copy of the key instead of the loop's
        // reference to the record.
        const std::string key = record.key;
        assets.Add<LevelAsset>(key, [key]() -> std::shared_ptr<LevelAsset> {
            CoupleContent& content = CoupleContent::Current();
            const CoupleLevelRecord* level = content.FindLevel(key);
            // A missing record is turned into a problem of its own, so both cases share the
            // refusal below.
            std::vector<std::string> problems = level ? content.Problems(*level) : std::vector<std::string>{"no record"};
            if (!problems.empty()) {
                std::string reasons;
                // Joins the reasons into one log line: problems a and b read "a; b".
                for (const std::string& p : problems) reasons += (reasons.empty() ? "" : "; ") + p;
                engine::Log::Error(kTag, engine::Format("Couple level {0} refused: {1}", key, reasons));
                return nullptr;
            }
            auto asset = std::make_shared<LevelAsset>();
            asset->prefab = LevelPrefab(key);
            asset->isLevel = false;
            asset->sceneName = kSceneName;
            return asset;
        });
    }
}

}  // namespace kinloom
