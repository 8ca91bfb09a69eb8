/*
 * Builds three overlays, each on a canvas of its own: the full-screen ad placeholder, the banner
 * strip and the list of ad units. Each builder takes a root from OverlayRoot, fills it through a
 * ViewBuilder chain and returns it. Button callbacks are moved into the buttons and nothing here
 * removes an overlay, so what a press does is up to the caller. Only the placeholder changes after
 * it is built: its AdCountdown rewrites the seconds text.
 */
#include "sdk/ads/AdViews.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"

namespace sdk::ads {
using engine::Color;
using engine::Sprite;
using engine::ui::TextAnchor;
using engine::ui::ViewBuilder;

namespace {

const Color kVeil = Color::FromBytes(18, 22, 34);
const Color kCard = Color::FromBytes(250, 250, 252);
const Color kInk = Color::FromBytes(40, 44, 58);
const Color kInterstitial = Color::FromBytes(66, 112, 214);
const Color kRewarded = Color::FromBytes(236, 160, 36);

// Makes the root that all three builders start from. The order decides which overlay covers which,
// and Keep is what lets the root outlive a scene change.
engine::SceneObject& OverlayRoot(const std::string& name, int order) {
    auto& root = engine::SceneObject::CreateUI(name);
    root.AddComponent<engine::Canvas>().SetSortingOrder(order);
    engine::Engine::Current().GetWorld().Keep(root);
    return root;
}

const char* StateName(AdMediation::UnitState s) {
    switch (s) {
    case AdMediation::UnitState::Idle: return "idle";
    case AdMediation::UnitState::Loading: return "loading";
    case AdMediation::UnitState::Ready: return "ready";
    case AdMediation::UnitState::Showing: return "showing";
    case AdMediation::UnitState::Failed: return "load failed";
    }
    return "";
}

}  // namespace

// Adding 999'999'999 before the division rounds up: 2'000'000'001 ns left gives "3 s", exactly
// 2'000'000'000 gives "2 s". So "0 s" appears only when no time is left, and a passed end never
// shows a negative number.
std::string AdCountdown::Label(const std::string& prefix, int64_t leftNs) {
    if (leftNs <= 0) return prefix + " 0 s";
    return prefix + " " + std::to_string((leftNs + 999'999'999) / 1'000'000'000) + " s";
}

void AdCountdown::Update() {
    if (auto* t = text.Get()) {
        // endNs must be a point in time on this same clock, not a duration.
        std::string label = Label(prefix, endNs - engine::Engine::Current().GetTime().UnscaledTimeNs());
        // The label changes about once a second, so the text is touched only then and not on each
        // frame.
        if (t->GetText() != label) t->SetText(label);
    }
}

engine::SceneObject& BuildAdPlaceholder(AdFormat format, const std::string& placement, int64_t endNs,
                                        std::function<void()> onClose, std::function<void()> onClick) {
    // Any format but Rewarded, Banner included, gets the interstitial look and wording.
    const bool rewarded = format == AdFormat::Rewarded;
    const Color accent = rewarded ? kRewarded : kInterstitial;
    auto& root = OverlayRoot(rewarded ? "RewardedAd" : "InterstitialAd", kAdSortingOrder);
    engine::Ref<engine::ui::Text> seconds;
    ViewBuilder(root)
        .Panel("Veil", kVeil).Stretch()
        .Panel("Card", Sprite::Shape("shape/rounded?r=36"), kCard).Anchor({0.5f, 0.5f}).Size({600, 760})
            .Panel("Band", Sprite::Shape("shape/rounded?r=36"), accent).Top(150)
                .Panel("SquareFoot", accent).Bottom(40).End()
                .Text("Format", rewarded ? "Rewarded ad" : "Interstitial ad", 54).Stretch().Color(Color::White())
                    .Align(TextAnchor::MiddleCenter)
            .End()
            .Image("Icon", Sprite::Emoji(rewarded ? "🎁" : "📺")).Anchor({0.5f, 0.62f}).Size({220, 220})
            .Text("Placement", placement.empty() ? "no placement" : "Placement: " + placement, 34)
                .Anchor({0.5f, 0.38f}).Size({540, 60}).Color(kInk).Align(TextAnchor::MiddleCenter)
            .Text("Seconds", "", 40)
                .Anchor({0.5f, 0.28f}).Size({540, 60}).Color(accent).Align(TextAnchor::MiddleCenter).Bind(seconds)
            .Button("LearnMore", "Learn more", std::move(onClick)).Anchor({0.5f, 0.12f}).Size({320, 90})
        .End()
        .Button("Close", "✕", std::move(onClose)).Anchor({1, 1}).Pos({-70, -70}).Size({100, 100});
    auto& countdown = root.AddComponent<AdCountdown>();
    // Bind in the chain above has filled the reference by now; copied earlier, it would still be
    // empty.
    countdown.text = seconds;
    countdown.endNs = endNs;
    countdown.prefix = rewarded ? "Reward in" : "Closes in";
    // The text was built empty, so this call fills it at once. It has to follow the three
    // assignments it reads.
    countdown.Update();
    return root;
}

engine::SceneObject& BuildBannerStrip(float heightPx) {
    auto& root = OverlayRoot("BannerAd", kBannerSortingOrder);
    const float scale = root.GetComponent<engine::Canvas>()->ScaleFactor();
    // heightPx is in screen pixels but the layout is in canvas units: 100 px at scale 2 become 50
    // units. A scale of zero or less cannot be divided by, so the height is then used as it came.
    const float height = scale > 0 ? heightPx / scale : heightPx;
    ViewBuilder(root)
        .Panel("Strip", Color::FromBytes(92, 96, 108)).Bottom(height)
            .Text("Label", "Banner ad", height * 0.5f).Stretch().Color(Color::White()).Align(TextAnchor::MiddleCenter)
        .End();
    return root;
}

engine::SceneObject& BuildMediationDebugger(const std::vector<AdMediation::UnitView>& units, std::function<void()> onClose) {
    auto& root = OverlayRoot("MediationDebugger", kDebuggerSortingOrder);
    // A named builder, because the rows are added in a loop between opening the column and closing
    // it.
    ViewBuilder b(root);
    b.Panel("Veil", kVeil).Stretch()
        .Text("Title", "Ad units", 48).Top(120, 40).Color(Color::White()).Align(TextAnchor::MiddleCenter)
        .Column("Units", 12).Stretch({40, 40, 180, 200});
    if (units.empty()) b.Text("None", "No units yet", 34).Height(56).Color(Color::White());
    for (const auto& u : units)
        b.Text("Unit " + u.id, std::string(FormatLabel(u.format)) + "  " + u.id + "  " + StateName(u.state), 30)
            .Height(50).Color(Color::White());
    // End leaves the "Units" column first; without it the button would be laid out as one more
    // row.
    b.End().Button("Close", "Close", std::move(onClose)).Anchor({0.5f, 0}).Pos({0, 110}).Size({320, 96});
    return root;
}

}  // namespace sdk::ads
