#pragma once

#include <string>
#include <string_view>

#include "frame/QXBehaviour.h"

namespace Brenvik {

// The game's own persisted values in the keyed store: the level counter, which doubles as the
// first-game progress, the player's nickname and the character-choice records.
class DataManager final : public QXBehaviour {
  ENGINE_COMPONENT(DataManager)

  static constexpr std::string_view PSEUDO = "PSEUDO";
  static constexpr std::string_view LEVEL = "LEVEL";
  static constexpr std::string_view NUMCHARACTER = "NUMCHARACTER";
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr std::string_view DEFAULT_PSEUDO = "Player";

  void Awake() override;

  int GetLevel() const;
  // The stored level, for code that may run without a DataManager in the scene (the value is the same).
  static int StoredLevel();
  // Stores and returns the level plus one.
  int NextLevel();
  // Stores and returns the level minus one, never below DEFAULT_LEVEL.
  int PrevLevel();
  std::string GetPseudo() const;
  void SetPseudo(std::string_view pseudo);
  int GetNumCharacter() const;
  void SetNumCharacter(int num);
  void UnlockNumCharacter(int num);
  // Character 0 is always unlocked: its flag is written on every query.
  bool IsUnlockNumCharacter(int num);
};

}  // namespace Brenvik
