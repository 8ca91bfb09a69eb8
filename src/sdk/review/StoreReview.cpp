/*
 * Plays the in-app review flow in two steps with scripted outcomes. A successful request hands out
 * a numbered ReviewInfo, and a launch must present the latest one, which a successful launch uses
 * up. Both draw their outcome at the call and deliver it later through Answers. StoreReview owns
 * the single ReviewManager that holds this state.
 */
#include "sdk/review/StoreReview.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"
#include "sdk/core/Names.h"

namespace sdk::review {

namespace {

constexpr const char* kTag = "StoreReview";

// Serves both directions, code to name and name to code, so a new code needs its entry here to be
// scripted or logged by name.
constexpr Named<ReviewErrorCode> kErrors[] = {
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::ErrorRequestingFlow, "ErrorRequestingFlow"},
    {ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow"},
    {ReviewErrorCode::NoFlowRequested, "NoFlowRequested"},
};

// The error of the next request of `request`: NoError, the scripted error, or `otherwise` for a plain failure.
ReviewErrorCode NextError(Behaviour& b, ReviewErrorCode otherwise) {
    std::string outcome = b.NextOutcome();
    if (outcome == Behaviour::kOk) return ReviewErrorCode::NoError;
    // A scripted "StoreNotFound" gives that code for a request and a launch alike; a text that
    // names no code becomes the caller's general failure.
    if (auto named = ErrorFromName(outcome)) return *named;
    return otherwise;
}

}  // namespace

const char* ErrorName(ReviewErrorCode code) { return NameIn<ReviewErrorCode>(kErrors, code, "NoError"); }

std::optional<ReviewErrorCode> ErrorFromName(std::string_view name) { return ValueIn<ReviewErrorCode>(kErrors, name); }

ReviewManager::ReviewManager()
    : request_(SdkSettings::Current().For(kSection, "request")), launch_(SdkSettings::Current().For(kSection, "launch")) {}

void ReviewManager::RequestReviewFlow(engine::Lifetime::Weak owner, RequestDone done) {
    ReviewErrorCode error = NextError(request_, ReviewErrorCode::ErrorRequestingFlow);
    Delay delay = request_.delay;
    engine::Log::Info(kTag, "Review flow requested");
    Answers::Current().After(owner, delay, [this, error, done = std::move(done)] {
        if (error != ReviewErrorCode::NoError) {
            engine::Log::Error(kTag, std::string("Review flow request failed: ") + ErrorName(error));
            done(std::nullopt, error);
            return;
        }
        // Numbers start at 1, leaving 0 for "no flow". Each success replaces the last one: after
        // infos 1 and 2, launching 1 answers NoFlowRequested.
        lastInfo_ = nextInfo_++;
        done(ReviewInfo{lastInfo_}, ReviewErrorCode::NoError);
    });
}

void ReviewManager::LaunchReviewFlow(engine::Lifetime::Weak owner, ReviewInfo info, LaunchDone done) {
    // A stale or empty info is refused without drawing a launch outcome, so it does not use up a
    // scripted one.
    ReviewErrorCode error = info.id != 0 && info.id == lastInfo_ ? NextError(launch_, ReviewErrorCode::ErrorLaunchingFlow)
                                                                 : ReviewErrorCode::NoFlowRequested;
    Delay delay = launch_.delay;
    Answers::Current().After(owner, delay, [this, error, done = std::move(done)] {
        if (error != ReviewErrorCode::NoError) {
            engine::Log::Error(kTag, std::string("Review flow launch failed: ") + ErrorName(error));
        } else {
            ++launched_;
            // Cleared before done runs, so launching the same info again from the callback is
            // refused. A failed launch leaves it usable for another try.
            lastInfo_ = 0;
            engine::Log::Info(kTag, "Review flow launched");
        }
        done(error);
    });
}

StoreReview::StoreReview(engine::Engine&) {}
StoreReview::~StoreReview() = default;

StoreReview& StoreReview::Current() { return engine::Engine::Current().Module<StoreReview>(); }

ReviewManager& StoreReview::CreateClient() {
    // Made on first use and shared by later calls. Plain new is needed because the constructor is
    // private and open to this friend class, not to make_unique.
    if (!client_) client_.reset(new ReviewManager());
    return *client_;
}

}  // namespace sdk::review
