/*
 * Gives names and defaults to the game's values in the keyed store. No value is cached here: each
 * getter reads ADataManager and each setter writes to it, which is why the static StoredLevel can
 * serve callers that have no instance.
 */
#include "frame/DataManager.h"

#include "services/ADataManager.h"

namespace Brenvik {
namespace {

std::string CharacterKey(int num) {
  // Each character has its own flag key, so character 3 uses NUMCHARACTER3, while the bare
  // NUMCHARACTER holds the chosen number.
  return std::string(DataManager::NUMCHARACTER) + std::to_string(num);
}

}  // namespace

using Toolvane::ADataManager;

void DataManager::Awake() {
  QXBehaviour::Awake();
  DATAMANAGER = this;
}

int DataManager::GetLevel() const {
  return StoredLevel();
}

int DataManager::StoredLevel() {
  return ADataManager::GetInt(LEVEL, DEFAULT_LEVEL);
}

int DataManager::NextLevel() {
  return ADataManager::Increment(LEVEL, DEFAULT_LEVEL);
}

int DataManager::PrevLevel() {
  // Compared before subtracting: a damaged store may hold the smallest int.
  const int current = GetLevel();
  // Level 5 becomes 4, while 1 or anything lower is stored as 1.
  const int level = current > DEFAULT_LEVEL ? current - 1 : DEFAULT_LEVEL;
  ADataManager::SetInt(LEVEL, level);
  return level;
}

std::string DataManager::GetPseudo() const {
  return ADataManager::GetString(PSEUDO, DEFAULT_PSEUDO);
}

void DataManager::SetPseudo(std::string_view pseudo) {
  ADataManager::SetString(PSEUDO, pseudo);
}

int DataManager::GetNumCharacter() const {
  // The default of -1 tells "nothing chosen yet" apart from character 0.
  return ADataManager::GetInt(NUMCHARACTER, -1);
}

void DataManager::SetNumCharacter(int num) {
  ADataManager::SetInt(NUMCHARACTER, num);
}

void DataManager::UnlockNumCharacter(int num) {
  ADataManager::SetInt(CharacterKey(num), 1);
}

bool DataManager::IsUnlockNumCharacter(int num) {
  UnlockNumCharacter(0);
  return ADataManager::GetInt(CharacterKey(num), 0) == 1;
}

}  // namespace Brenvik
