// The zoo's stored population on the shipped main scene: what a first launch holds and when it is
// stored, what each kind of stored zoo rebuilds after a start, new dinosaurs stored at once, and stored
// zoos that cannot be rebuilt left untouched.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiImage.h"
#include "tests/zoo/ZooWorld.h"

namespace {

using Population = std::vector<std::pair<int, int>>;
using zootest::kStarterText;
using zootest::ZooWorld;

// A new dinosaur of the catalogue's `id`, made the way the DNA machine makes one, handed to the zoo.
Brenvik::Animal& CreateDino(ZooWorld& game, int id) {
  // The record is looked up by its id, so the position in the catalogue does not matter here.
  const Brenvik::Dino* record = nullptr;
  for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
    if (dino.id == id) record = &dino;
  EXPECT_TRUE(record && record->dino) << "catalogue dinosaur " << id;
  engine::GameObject* object = game.World().Instantiate(*record->dino, glm::vec3(9.0f, 4.0f, 15.0f), {});
  auto* animal = object->GetComponent<Brenvik::Animal>();
  animal->DisableBehaviour();
  // The animal was instantiated away from the enclosures; joining the zoo is this call's work, and
  // in a zoo whose data loaded it also writes the stored text before returning.
  game.Zoo().AddAnimal(id, *animal);
  return *animal;
}

TEST(Zoo, AFirstLaunchHoldsTheStarterDinosaurAndStoresItOnlyAtTheFirstSavePoint) {
  struct Case {
    const char* savePoint;
    void (*reach)(ZooWorld&);
  };
  const Case cases[] = {
      {"pause", [](ZooWorld& game) { game.Pause(); }},
      {"resume",
       [](ZooWorld& game) {
         game.Pause();
         // The pause has already stored the zoo, so its key is removed to leave the resume as the
         // one event that can bring the text back.
         game.Game().App().Store().DeleteKey(zootest::kStoredKey);
         game.Resume();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savePoint);
    // A fresh folder for each case makes each start a first launch.
    testsupport::TempFolder data;
    ZooWorld game(data.Path());
    ASSERT_TRUE(game.Game().ready);
    EXPECT_EQ(game.Population(), (Population{{0, 3}}));
    ASSERT_EQ(game.Zoo().Animals().size(), 1u);
    EXPECT_EQ(game.Zoo().Animals()[0]->GetTransform().Parent(), game.EnclosureFor(0)->spawnPos.Get())
        << "in enclosure 0";
    game.RunSeconds(2.0f);
    EXPECT_FALSE(game.Stored()) << "nothing stored while loading or playing";
    c.reach(game);
    ASSERT_TRUE(game.Stored());
    EXPECT_EQ(*game.Stored(), kStarterText);
    // The starter text is 13 characters of opening, 18 for the entry and 2 of closing. The number
    // pins the expected constant too, so a change to it cannot pass unnoticed.
    EXPECT_EQ(game.Stored()->size(), 33u);
  }
}

TEST(Zoo, QuittingStoresTheZooAndTheNextStartRebuildsIt) {
  testsupport::TempFolder data;
  {
    // Leaving this block destroys the first game, which is the quit under test; the folder is
    // declared outside so that it outlives both games.
    ZooWorld first(data.Path());
    ASSERT_TRUE(first.Game().ready);
    first.RunSeconds(1.0f);
    EXPECT_FALSE(first.Stored());
  }
  ZooWorld second(data.Path());
  ASSERT_EQ(second.Stored(), std::optional<std::string>(kStarterText)) << "written at quit";
  EXPECT_EQ(second.Population(), (Population{{0, 3}}));
}

TEST(Zoo, AStoredZooComesBackAsItsAnimalsInTheirEnclosuresWithTheirLevels) {
  struct Case {
    const char* stored;
    Population population;
  };
  // An empty list, a missing list and a null one all count as a first launch and give the starter.
  // Unknown keys are ignored, and the stored order is kept, as in the last case where dinosaur 2
  // stays ahead of 0.
  const Case cases[] = {
      {R"({"entities":[]})", {{0, 3}}},
      {R"({})", {{0, 3}}},
      {R"({"entities":null,"coins":12})", {{0, 3}}},
      {R"({"entities":[{"id":0,"level":3},{"id":4,"level":1}]})", {{0, 3}, {4, 1}}},
      {R"({"entities":[{"id":2,"level":7,"name":"Trixie"},{"id":0,"level":3}],"v":2})", {{2, 7}, {0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    testsupport::TempFolder data;
    ZooWorld game(data.Path(), c.stored);
    ASSERT_TRUE(game.Game().ready);
    EXPECT_EQ(game.Population(), c.population);
    EXPECT_TRUE(game.Zoo().DataLoaded());
    game.RunSeconds(1.1f);
    for (const auto& animal : game.Zoo().Animals()) {
      EXPECT_EQ(animal->CurrentState(), Brenvik::Animal::State::Cute);
      // Level 1 is a special case at 0.5, where the formula would give 1.0. Level 3 gives 0.5 +
      // 1.5 = 2.0, and level 7 would give 4.0 but is capped at 3.0.
      const float body = animal->Level <= 1 ? 0.5f : std::min(3.0f, 0.5f + 0.5f * animal->Level);
      EXPECT_NEAR(animal->GetTransform().LocalScale().x, body, 1e-3f) << "sized by level " << animal->Level;
    }
  }
}

TEST(Zoo, ANewDinosaurIsStoredAtOnceWithLevelOneAndTheSameSpeciesTwiceSharesItsSpawnPoint) {
  testsupport::TempFolder data;
  {
    ZooWorld game(data.Path());
    ASSERT_TRUE(game.Game().ready);
    Brenvik::Animal& made = CreateDino(game, 4);
    EXPECT_EQ(made.ID, 4);
    // No frame has run since the addition, so the text cannot come from a later save.
    EXPECT_EQ(game.Stored(),
              std::optional<std::string>(R"({"entities":[{"id":0,"level":3},{"id":4,"level":1}]})"))
        << "stored by the addition itself";
    game.Run(1);
    CreateDino(game, 4);
    // A second animal of the same species gets its own entry; entries are not merged by id.
    EXPECT_EQ(game.Stored(),
              std::optional<std::string>(
                  R"({"entities":[{"id":0,"level":3},{"id":4,"level":1},{"id":4,"level":1}]})"));
  }
  ZooWorld restarted(data.Path());
  EXPECT_EQ(restarted.Population(), (Population{{0, 3}, {4, 1}, {4, 1}}));
  const auto& animals = restarted.Zoo().Animals();
  ASSERT_EQ(animals.size(), 3u);
  EXPECT_EQ(animals[1]->GetTransform().Parent(), animals[2]->GetTransform().Parent()) << "one spawn point";
  EXPECT_EQ(restarted.Zoo().GetEnclosurePos(4), restarted.EnclosureFor(4)->spawnPos.Get());
}

TEST(Zoo, AStoredZooThatCannotBeRebuiltIsLeftAsItWasAndTheGameStillPlays) {
  struct Case {
    const char* stored;
    Population rebuilt;  // the entries before the one that stopped the rebuild
    const char* logged;
  };
  // The rebuild stops at the first entry it cannot use: dinosaur 0 stays, and dinosaur 1 is not
  // built although its entry is valid. The other texts give an empty zoo without even the starter.
  // The id 4294967296 is 2^32, which would wrap to 0 in 32 bits and pass for the starter if it
  // were not range-checked.
  const Case cases[] = {
      {R"({"entities":[{"id":0,"level":5},{"id":42,"level":2},{"id":1,"level":1}]})",
       {{0, 5}},
       "names dinosaur 42, which has no catalogue dinosaur"},
      {"garbage{", {}, "cannot be read: not JSON"},
      {R"({"entities":"lots"})", {}, "cannot be read: 'entities' is not a list"},
      {R"({"entities":[{"id":0,"level":2.5}]})", {}, "'level' is not a whole 32-bit number"},
      {R"({"entities":[{"id":4294967296,"level":1}]})", {}, "'id' is not a whole 32-bit number"},
      {R"([{"id":0,"level":3}])", {}, "cannot be read: not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    testsupport::TempFolder data;
    {
      // Declared before the game so that it captures what is logged while the scene loads.
      engine::LogCapture log;
      ZooWorld game(data.Path(), c.stored);
      ASSERT_TRUE(game.Game().ready);
      EXPECT_EQ(game.Population(), c.rebuilt);
      // This state goes with the stored text staying untouched: the addition, pause and resume
      // below would each write the zoo if its data had loaded.
      EXPECT_FALSE(game.Zoo().DataLoaded());
      EXPECT_EQ(log.Count("AnimalZoo:"), 1) << "one line";
      EXPECT_TRUE(log.Contains(c.logged));
      // The whole run: a new dinosaur, feeding levels, every save point.
      CreateDino(game, 1);
      game.Pause();
      game.Resume();
      game.RunSeconds(1.0f);
      EXPECT_EQ(game.Stored(), std::optional<std::string>(c.stored));
      game.Game().WalkTo(glm::vec3(0.0f, 0.0f, 10.0f));
      EXPECT_GT(game.Game().Hero().GetTransform().Position().z, 8.0f) << "the player still plays";
    }
    // The first game has quit at the end of the block above. No stored text is passed here, since
    // that would overwrite the very value being checked.
    ZooWorld next(data.Path());
    EXPECT_EQ(next.Stored(), std::optional<std::string>(c.stored)) << "byte-identical after quitting";
  }
}

TEST(Zoo, AnEnclosureSignShowsTheMissingPictureUntilItsDinosaurIsUnlockedAndItsOutlineFromThenOn) {
  testsupport::TempFolder data;
  // Looks the enclosure up afresh on each call, so it reports the picture the sign has at that
  // moment.
  const auto sign = [](ZooWorld& game, int id) { return game.EnclosureFor(id)->spriteDino->sprite.path; };
  {
    ZooWorld game(data.Path());
    ASSERT_TRUE(game.Game().ready);
    // Equal counts, together with an enclosure found for each catalogue id below, rule out surplus
    // enclosures.
    ASSERT_EQ(game.Zoo().zooEnclosures.size(), Brenvik::DinoManager::Instance()->dinos.size());
    for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos) {
      SCOPED_TRACE(dino.id);
      ASSERT_NE(game.EnclosureFor(dino.id), nullptr) << "one enclosure per catalogue id";
      // Dinosaur 0 is the one unlocked at a first launch, so its sign alone shows an outline.
      EXPECT_EQ(sign(game, dino.id), dino.id == 0 ? dino.iconOutline.path : "Sprites/Dinos/Missing");
    }
    const Brenvik::Dino& stegosaurus = Brenvik::DinoManager::Instance()->dinos.at(1);
    Brenvik::DinoManager::Instance()->UnlockDino(stegosaurus);
    EXPECT_EQ(sign(game, 1), "Sprites/Dinos/Missing") << "until the signs are refreshed";
    // Unlocking changes the catalogue's state but not the signs, so code that unlocks a dinosaur
    // has to call this before the new picture shows.
    game.Zoo().UpdateEnclosures();
    EXPECT_EQ(sign(game, 1), stegosaurus.iconOutline.path);
    EXPECT_EQ(sign(game, 2), "Sprites/Dinos/Missing");
  }
  // The unlock is kept in the progress folder, and this start sets the sign from it without the
  // test calling UpdateEnclosures.
  ZooWorld restarted(data.Path());
  restarted.Run(1);
  EXPECT_EQ(sign(restarted, 1), "Sprites/Dinos/Dino1Outline");
}

}  // namespace
