// The hunting ground's population in the shipped scene: which kinds stand where, and what a respawn keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dna/DinoManager.h"
#include "tests/animals/HuntingWorld.h"

using huntingtest::HuntingWorld;

namespace {

// Spawned animals are compared with their templates by this name. A template without one gives an
// empty string instead of an error.
std::string TemplateName(const engine::Prefab& prefab) {
  return prefab.root.value("name", std::string());
}

// The default animal's template name, then the catalogue's in order.
std::vector<std::string> KindNames(HuntingWorld& hunt) {
  // The order matters: the test takes the first entries as the unlocked kinds, so the default
  // animal has to come before the starter and the rest.
  std::vector<std::string> names{TemplateName(*hunt.Spawner().defaultEntity)};
  for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
    names.push_back(TemplateName(*dino.dino));
  return names;
}

// Builds the extra stored values for HuntingWorld, which adds its own "1" to each key: id 7 is
// passed as DINO7 and stored as DINO71. With a lastId of 0 the list is empty and nothing is
// unlocked beyond the starter.
std::vector<std::pair<std::string, int>> Unlocked(int lastId) {
  std::vector<std::pair<std::string, int>> flags;
  for (int id = 1; id <= lastId; ++id) flags.emplace_back("DINO" + std::to_string(id), 1);
  return flags;
}

}  // namespace

TEST(Spawner, EveryKindOnceInOrderWhereThePointsAllowAndRandomKindsOnTheRest) {
  struct Case {
    const char* what;
    int lastUnlocked;  // dinosaurs 1..lastUnlocked unlocked besides the starter
  };
  for (const Case& c : {Case{"the default animal and the starter: fewer kinds than points", 0},
                        Case{"every dinosaur: more kinds than points", 7}}) {
    SCOPED_TRACE(c.what);
    HuntingWorld hunt(3, Unlocked(c.lastUnlocked));
    ASSERT_TRUE(hunt.ready);
    const std::vector<std::string> names = KindNames(hunt);
    // The default animal and the starter are always available, so the rows give 0 + 2 = 2 and 7 +
    // 2 = 9 kinds.
    const std::size_t kinds = static_cast<std::size_t>(c.lastUnlocked) + 2;
    // Copies the first `kinds` names, so the catalogue must hold at least 8 dinosaurs for the
    // second row; with fewer the range would run past the end.
    const std::vector<std::string> available(names.begin(), names.begin() + static_cast<long>(kinds));
    const auto& animals = hunt.Spawner().CurrentAnimals();
    const std::size_t points = hunt.Spawner().GetTransform().Children().size();
    ASSERT_EQ(animals.size(), points) << "one animal on each spawn point";
    for (std::size_t i = 0; i < animals.size(); ++i) {
      ASSERT_TRUE(animals[i]);
      const std::string kind = animals[i]->GetGameObject().Name();
      // Points with an index below the number of kinds have a fixed animal; any later point may
      // hold whichever available kind was drawn.
      if (i < kinds)
        EXPECT_EQ(kind, available[i]) << "point " << i << " gets the kinds in order";
      else
        EXPECT_NE(std::find(available.begin(), available.end(), kind), available.end()) << "point " << i;
      const glm::vec3 point = hunt.Spawner().GetTransform().Children()[i]->Position();
      EXPECT_LT(glm::distance(animals[i]->StartPoint(), point), 0.01f) << "its home is its spawn point";
    }
    // With more kinds than points, the points run out before the order reaches the last kind, so
    // it must not appear at all.
    if (kinds > points) {
      for (const auto& animal : animals) EXPECT_NE(animal->GetGameObject().Name(), available.back());
    }
  }
}

TEST(Spawner, SpawnedAnimalsStandAtTwiceTheirTemplateScale) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  for (const auto& animal : hunt.Spawner().CurrentAnimals())
    EXPECT_NEAR(animal->GetTransform().LocalScale().x, 2.0f, 1e-4f) << animal->GetGameObject().Name();
}

TEST(Spawner, ARespawnRightAfterAShotKeepsTheDartedAnimalAndRestoresOneLivingAnimalPerPoint) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr);
  engine::Ref<Brenvik::Animal> prey(target);
  // A copy of the references, not of the animals: after the respawn each one shows whether its
  // animal was destroyed.
  std::vector<engine::Ref<Brenvik::Animal>> before(hunt.Spawner().CurrentAnimals());
  hunt.Shoot();
  // Longer than the dart's 0.2 s flight, so the animal is down before the respawn but not yet
  // handed over.
  hunt.RunSeconds(0.25f);
  ASSERT_TRUE(prey->IsDead());

  hunt.Spawner().RespawnEntities();
  hunt.Run(1);
  const auto& after = hunt.Spawner().CurrentAnimals();
  const std::size_t points = hunt.Spawner().GetTransform().Children().size();
  // For example, with four points there would be five entries: the darted animal in front, then
  // four new living ones.
  ASSERT_EQ(after.size(), points + 1) << "the darted animal stays, then a whole new population";
  EXPECT_EQ(after.front().Get(), prey.Get());
  int living = 0;
  for (const auto& animal : after) living += animal && !animal->IsDead();
  EXPECT_EQ(living, static_cast<int>(points));
  for (const auto& old : before) {
    if (old.Get() == prey.Get()) continue;
    EXPECT_FALSE(old) << "the living ones (fled or not) are replaced";
  }

  // The capture still completes: the kept animal goes to its room at the hand-over.
  hunt.RunSeconds(2.0f);
  // About 2.27 s have passed since the shot, just beyond the 2.2 s hand-over.
  EXPECT_EQ(hunt.Lab().Rooms().front()->Animal.Get(), prey.Get());
}
