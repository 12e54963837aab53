/*
 * Keeps the unlock flags in the keyed store and turns each creation into a progress step. The ids
 * in the catalogue form the keys, so id 7 is stored under DINO7. Nothing is cached: IsDinoUnlock
 * reads the store at every call.
 */
#include "dna/DinoManager.h"

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "services/ADataManager.h"
#include "services/QXManager.h"
#include "services/QXRatePopup.h"

namespace Brenvik {

using Toolvane::ADataManager;

void DinoManager::VisitFields(engine::FieldVisitor& fields) {
  fields("dinos", dinos)("missingDino", missingDino);
}

void DinoManager::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  // Written only when missing, so later launches leave the store untouched.
  if (!IsDinoUnlock(STARTER_ID)) ADataManager::SetInt(Key(STARTER_ID), 1);
}

std::string DinoManager::Key(int id) {
  return std::string(DINO_KEY) + std::to_string(id);
}

bool DinoManager::IsDinoUnlock(int id) const {
  return ADataManager::GetInt(Key(id), 0) == 1;
}

bool DinoManager::IsDinoUnlock(const Dino& dino) const {
  return IsDinoUnlock(dino.id);
}

void DinoManager::UnlockDino(const Dino& dino) {
  ADataManager::SetInt(Key(dino.id), 1);
  // The finish is reported before NextLevel and the start after it, so the start carries the new
  // level: from level 4 the order is finish, advance, start 5.
  if (qxManager()) qxManager()->OnGameFinished(true, 0.0f);
  DataManager* data = dataManager();
  if (data)
    data->NextLevel();
  else
    engine::LogWarning("DinoManager: no DataManager in the scene: the level does not advance");
  const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (qxManager()) qxManager()->OnGameStarted(level);
  MenuGame* menu = game() ? game()->menuGame() : nullptr;
  if (level >= MenuGame::RATE_POPUP_FROM_LEVEL && menu && menu->ratePopup) menu->ratePopup->Show(-1);
}

}  // namespace Brenvik
