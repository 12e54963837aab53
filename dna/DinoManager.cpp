#include "dna/DinoManager.h"

#include "frame/DataManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "services/ADataManager.h"
#include "services/QXManager.h"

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
  if (qxManager()) qxManager()->OnGameFinished(true, 0.0f);
  DataManager* data = dataManager();
  if (data)
    data->NextLevel();
  else
    engine::LogWarning("DinoManager: no DataManager in the scene: the level does not advance");
  const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (qxManager()) qxManager()->OnGameStarted(level);
  // FIXME: from level 4 on, ask the in-game menu's rating popup to show itself,
  // game()->menuGame()->ratePopup->Show(-1), once the rating popup component (QXRatePopup) exists;
  // until then MenuGame::ratePopup is only its object and there is nothing to ask.
}

}  // namespace Brenvik
