/*
 * Defines methods of two handlers with empty bodies, so a call that runs one returns without any
 * effect.
 */
#include "scene_gameplay/LevelGenericWindowHandler.h"
#include "scene_gameplay/PowerUpHandler.h"
namespace kinloom {
void LevelGenericWindowHandler::OnSkinOfferAction() {}
void LevelGenericWindowHandler::OnStoryOfferAction(const StoryLevel&) {}
void LevelGenericWindowHandler::OnBoosterUnlocked(PowerupType) {}
void PowerUpHandler::PurchaseBooster(GameItemType) {}
void PowerUpHandler::OnWatchBoosterAd(GameItemType) {}
}
