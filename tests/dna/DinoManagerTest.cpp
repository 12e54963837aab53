/*
 * Runs the dinosaur catalogue on the services and checks how unlock flags, the game level and the
 * analytics events move together. A test loads the scene, usually runs its first frame, acts on
 * the catalogue and reads the outcome from the store, the data manager and the event file.
 * Creating the catalogue writes the starter's flag if needed and leaves the level alone, while
 * UnlockDino also ends the running level and starts the next. State builds up within a test, so
 * the order of its steps counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dna/DinoManager.h"
#include "dna/DnaRegistration.h"
#include "frame/DataManager.h"
#include "frame/FrameRegistration.h"
#include "frame/QXBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "services/ADataManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Dino;
using Brenvik::DinoManager;
using Brenvik::SyringeType;
using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::AnalyticsEventSink;
using servicestest::CountOf;
using servicestest::ReadEvents;

// Points the content root at the DNA fixture folder and registers the frame and DNA component
// types that the scene is built from.
servicestest::WorldSetup CatalogueSetup() {
  servicestest::WorldSetup setup;
  setup.contentRoot = std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "dna";
  setup.registerTypes = [](engine::TypeRegistry& types) {
    Brenvik::RegisterFrameComponents(types);
    Brenvik::RegisterDnaComponents(types);
  };
  return setup;
}

// The catalogue fixture (tests/data/dna/Scenes/Catalogue.scene: a game, the data manager and a
// catalogue of dinosaurs 0, 3 and 5) on the services, one launch after another on the same data.
class CatalogueTest : public ::testing::Test {
 protected:
  // Builds the scene's objects (their creation steps run) without running a frame.
  void LoadScene() {
    const auto scene = app.World().GetResources()->Load<engine::SceneAsset>("Scenes/Catalogue");
    ASSERT_TRUE(scene && app.World().LoadScene(*scene));
    ASSERT_NE(Catalogue(), nullptr);
  }
  // The scene loaded and its first frame run: the game has started its level.
  void Launch() {
    LoadScene();
    app.Run(1);
  }

  // Looked up on each call and not kept, so a test that loads the scene again after Restart
  // reaches the present catalogue.
  DinoManager* Catalogue() { return DinoManager::Instance(); }
  int Level() { return Brenvik::QXBehaviour::dataManager()->GetLevel(); }
  int GamesStarted() { return app.Root()->dataManager->GetPlayerGameCount(); }
  // Counts in the event file on disk, so it sees what was really written out.
  int LevelsFinished() { return CountOf(Analytics(), "qx_level_finished"); }
  std::vector<std::string> Analytics() { return ReadEvents(app.DataDir() / AnalyticsEventSink::kFileName); }

  servicestest::ServicesTestWorld app{CatalogueSetup()};
};

TEST_F(CatalogueTest, TheSceneGivesEveryRecordField) {
  // Must exist before the scene loads, or messages about refused fields would be missed.
  engine::LogCapture capture;
  Launch();
  EXPECT_FALSE(capture.Contains("field '")) << "no field of the catalogue is refused";
  const auto& dinos = Catalogue()->dinos;
  ASSERT_EQ(dinos.size(), 3u);
  EXPECT_EQ(dinos[0].id, 0);
  EXPECT_EQ(dinos[0].dnaPatter, (std::vector{SyringeType::Red, SyringeType::Red}));
  ASSERT_TRUE(dinos[0].dino);
  EXPECT_EQ(dinos[0].dino->name, "Raptor");
  EXPECT_EQ(dinos[0].icon.path, "Sprites/Dinos/Dino0");
  EXPECT_EQ(dinos[0].iconOutline.path, "Sprites/Dinos/Dino0Outline");
  EXPECT_FALSE(dinos[0].isReward);
  EXPECT_EQ(dinos[1].id, 3);
  EXPECT_EQ(dinos[1].dnaPatter, (std::vector{SyringeType::Blue, SyringeType::Green, SyringeType::Pink}));
  // A record may have no prefab; the reference is then empty and the other fields still load.
  EXPECT_FALSE(dinos[1].dino);
  EXPECT_TRUE(dinos[2].isReward);
  EXPECT_EQ(Catalogue()->missingDino.path, "Sprites/Dinos/Missing");
}

TEST_F(CatalogueTest, AFreshInstallHasExactlyTheStarterUnlockedAndTheLevelUntouched) {
  Launch();
  // The key for dinosaur 0 is DINO0 and the store adds a 1, giving DINO01. Dinosaur 3 is likewise
  // found under DINO31.
  EXPECT_EQ(app.Store().GetInt("DINO01", 0), 1) << "the flag goes through the keyed store's suffix";
  // The ids go past the catalogue's 0, 3 and 5, so unknown dinosaurs are shown to be locked too.
  for (int id = 0; id <= 9; ++id) EXPECT_EQ(Catalogue()->IsDinoUnlock(id), id == 0) << "dinosaur " << id;
  EXPECT_EQ(Level(), Brenvik::DataManager::DEFAULT_LEVEL);
  EXPECT_EQ(app.Root()->currentLevel(), Brenvik::DataManager::DEFAULT_LEVEL);
  EXPECT_EQ(GamesStarted(), 1) << "only the game's own start";
  EXPECT_EQ(LevelsFinished(), 0);
}

TEST_F(CatalogueTest, OnlyAMissingOrForeignStarterFlagIsWritten) {
  struct Case {
    const char* what;
    std::optional<int> storedBefore;  // DINO0 before the catalogue is created; nullopt: no entry
    bool written;
  };
  // The case without an entry has to come first: the cases share one data folder, and each leaves
  // a flag behind.
  for (const Case& c : {Case{"fresh install", std::nullopt, true}, Case{"second launch", 1, false},
                        Case{"flag not 1", 2, true}}) {
    app.Restart();
    if (c.storedBefore) ADataManager::SetInt("DINO0", *c.storedBefore);
    // Flushing clears the dirty mark left by the setup, so a dirty store afterwards means that
    // creating the catalogue wrote something. LoadScene is used instead of Launch to keep the
    // game's first frame out of this check.
    app.Store().Flush();
    LoadScene();
    EXPECT_EQ(app.Store().IsDirty(), c.written) << c.what;
    EXPECT_TRUE(Catalogue()->IsDinoUnlock(0)) << c.what;
    app.Run(1);
    EXPECT_EQ(Level(), Brenvik::DataManager::DEFAULT_LEVEL) << c.what;
    EXPECT_EQ(LevelsFinished(), 0) << c.what;
  }
}

TEST_F(CatalogueTest, EveryUnlockAdvancesTheLevelAndReportsBothLevelsEvenWhenAlreadyUnlocked) {
  Launch();
  const Dino starter = Catalogue()->dinos[0];
  ASSERT_TRUE(Catalogue()->IsDinoUnlock(starter));
  // The starter is already unlocked, yet each call counts. From level 1 with one game started, the
  // third unlock gives level 4, three finished levels and four games.
  for (int unlock = 1; unlock <= 3; ++unlock) {
    Catalogue()->UnlockDino(starter);
    EXPECT_EQ(Level(), 1 + unlock) << "unlock " << unlock;
    EXPECT_EQ(LevelsFinished(), unlock) << "unlock " << unlock;
    EXPECT_EQ(GamesStarted(), 1 + unlock) << "unlock " << unlock;
    EXPECT_TRUE(app.Root()->HasGameStarted()) << "unlock " << unlock;
    EXPECT_EQ(app.Root()->currentLevel(), Level()) << "the new level is the one started";
  }
  // The finished level reported is the one that was running: level 3 ended with the third unlock.
  EXPECT_EQ(CountOf(Analytics(), "qx_3_level_reached"), 1);

  const Dino locked = Catalogue()->dinos[1];
  ASSERT_FALSE(Catalogue()->IsDinoUnlock(locked));
  Catalogue()->UnlockDino(locked);
  EXPECT_TRUE(Catalogue()->IsDinoUnlock(locked));
  EXPECT_EQ(app.Store().GetInt("DINO31", 0), 1);
  // The three unlocks above left level 4, and this fourth one adds the last step.
  EXPECT_EQ(Level(), 5);
}

TEST_F(CatalogueTest, UnlockByIdAndByRecordAgree) {
  Launch();
  struct Case {
    int id;
    std::optional<int> stored;
    bool unlocked;
  };
  // Only a stored 1 means unlocked: 2 and 0 do not count, nor does a missing entry. Dinosaur 0
  // needs no value here because the launch wrote its flag, and 42 shows that the flag alone
  // decides, without a catalogue record.
  for (const Case& c : {Case{0, std::nullopt, true}, Case{3, 1, true}, Case{5, 2, false}, Case{5, 0, false},
                        Case{7, std::nullopt, false}, Case{42, 1, true}, Case{-1, std::nullopt, false}}) {
    if (c.stored) ADataManager::SetInt(DinoManager::Key(c.id), *c.stored);
    // Only the id is filled in, so the lookup by record can depend on nothing else.
    Dino record;
    record.id = c.id;
    EXPECT_EQ(Catalogue()->IsDinoUnlock(c.id), c.unlocked) << "dinosaur " << c.id;
    EXPECT_EQ(Catalogue()->IsDinoUnlock(record), c.unlocked) << "dinosaur " << c.id;
  }
}

}  // namespace
