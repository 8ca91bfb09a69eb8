/*
 * Asks for a store review after a win if the game root exists, its gate accepts the level and it
 * has a review manager.
 */
#include "platform/BaseStoreReviewManager.h"

#include "game/GameManager.h"
#include "platform/StoreReviewService.h"
#include "sdk/review/StoreReview.h"

namespace kinloom {

void BaseStoreReviewManager::ShowOnWin(int levelNumber) {
    GameManager* gm = GameManager::Current();
    if (!gm || !gm->IsStoreReviewShowable(levelNumber)) return;
    if (BaseStoreReviewManager* review = gm->StoreReviewManager()) review->ShowStoreReview();
}

void DefStoreReviewManager::Initialize() {
    // The client is created once and kept as a plain pointer that this class doesn't delete.
    if (!_reviewManager) _reviewManager = &sdk::review::StoreReview::Current().CreateClient();
}

void DefStoreReviewManager::ShowStoreReview() { StoreReviewService::RunReviewFlow(_reviewManager, GetLifetime()); }

}  // namespace kinloom
