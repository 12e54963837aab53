// The syringe and chicken stocks of the shipped scene: their HUD counters, and the counts kept in the
// preferences store under their exact keys across restarts.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/ItemStack.h"
#include "lab/SyringeStack.h"
#include "lab/UI_Item.h"
#include "lab/UI_Syringe.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/MainSceneWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using Brenvik::ItemStack;
using Brenvik::SyringeStack;
using Brenvik::SyringeType;
using Brenvik::UI_Syringe;
using Chicken = std::integral_constant<ItemStack::ItemType, ItemStack::ItemType::Chicken>;

// The main scene on the store in `data`, which may hold counts written before the scene loads.
class Launch {
 public:
  explicit Launch(const std::filesystem::path& data,
                  const std::vector<std::pair<std::string, int>>& stored = {})
      : _app(data) {
    for (const auto& [key, value] : stored) _app.Store().SetInt(key, value);
    ready = _app.LoadMainScene();
    _app.Run(2);
  }

  void RunSeconds(float seconds) { _app.Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
  SyringeStack& Syringes() { return *SyringeStack::Instance(); }
  ItemStack& Items() { return *ItemStack::Instance(); }
  engine::World& World() { return _app.World(); }
  frametest::MainSceneWorld& App() { return _app; }

  // The syringe counters as the HUD lists them, top first.
  std::vector<UI_Syringe*> Counters() {
    std::vector<UI_Syringe*> shown;
    for (engine::Transform* child : Syringes().GetTransform().Children())
      if (auto* counter = child->GetComponent<UI_Syringe>()) shown.push_back(counter);
    return shown;
  }
  Brenvik::UI_Item& ChickenCounter() { return *Items().ItemDic().at(Chicken::value).uiItem; }

  bool ready = false;

 private:
  frametest::MainSceneWorld _app;
};

// What a second connection to the store file reads, as the next launch would.
int StoredOnDisk(const std::filesystem::path& data, const std::string& key) {
  return engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName)->GetInt(key, -99);
}

TEST(Inventory, AFreshInstallShowsNoSyringeCounterAndAHiddenChickenCounter) {
  testsupport::TempFolder data;
  Launch game(data.Path());
  ASSERT_TRUE(game.ready);
  EXPECT_TRUE(game.Syringes().SyringeDic().empty());
  EXPECT_TRUE(game.Counters().empty());
  ASSERT_EQ(game.Items().ItemDic().size(), 1u);
  EXPECT_EQ(game.Items().CountOf(Chicken::value), 0);
  EXPECT_FALSE(game.ChickenCounter().GetGameObject().ActiveSelf());
}

TEST(Inventory, GainsShowTintedCountersInGainOrderAndAreStoredAtOnce) {
  testsupport::TempFolder data;
  {
    Launch game(data.Path());
    ASSERT_TRUE(game.ready);
    game.Syringes().AddSyringe(SyringeType::Green, 3);
    game.Items().AddItem(Chicken::value, 3);
    game.Syringes().AddSyringe(SyringeType::Blue, 1);
    game.Syringes().AddSyringe(SyringeType::Green, 2);  // the same counter, one pulse more
    game.RunSeconds(1.0f);

    const auto counters = game.Counters();
    ASSERT_EQ(counters.size(), 2u) << "one counter per colour";
    EXPECT_EQ(counters[0], game.Syringes().SyringeDic().at(SyringeType::Green).Get()) << "in gain order";
    EXPECT_EQ(counters[0]->tSyringe->text, "x5");
    EXPECT_EQ(counters[1]->tSyringe->text, "x1");
    EXPECT_EQ(counters[0]->GetTransform().LocalScale(), glm::vec3(1.0f)) << "the pulse has settled";
    const auto* green = Brenvik::MachineController::Instance()->GetButton(SyringeType::Green);
    EXPECT_EQ(counters[0]->iSyringe->color, green->mat.color) << "tinted with the machine's material";
    EXPECT_TRUE(game.ChickenCounter().GetGameObject().ActiveSelf());
    EXPECT_EQ(game.ChickenCounter().tItem->text, "x3");

    // Written in the frame of the change, under the exact keys, without a suffix.
    EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYGreen"), 5);
    EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYBlue"), 1);
    EXPECT_EQ(StoredOnDisk(data.Path(), "ITEMChicken"), 3);
    EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYGreen1"), -99);

    // More chickens taken than held leaves none, never a negative count.
    game.Items().RemoveItem(Chicken::value, 5);
    game.RunSeconds(0.1f);
    EXPECT_EQ(game.Items().CountOf(Chicken::value), 0);
    EXPECT_FALSE(game.ChickenCounter().GetGameObject().ActiveSelf());
    EXPECT_EQ(StoredOnDisk(data.Path(), "ITEMChicken"), 0);
  }
  Launch again(data.Path());
  ASSERT_TRUE(again.ready);
  EXPECT_EQ(again.Syringes().CountOf(SyringeType::Green), 5);
  EXPECT_EQ(again.Syringes().CountOf(SyringeType::Blue), 1);
  EXPECT_EQ(again.Items().CountOf(Chicken::value), 0);
}

TEST(Inventory, TheLastSyringeOfAColourTakesItsCounterAwayForGood) {
  testsupport::TempFolder data;
  {
    Launch game(data.Path());
    ASSERT_TRUE(game.ready);
    game.Syringes().AddSyringe(SyringeType::Red, 2);
    game.Syringes().RemoveSyringe(SyringeType::Purple);  // no counter: nothing happens
    game.Syringes().RemoveSyringe(SyringeType::Red);
    game.Syringes().RemoveSyringe(SyringeType::Red);
    game.RunSeconds(0.1f);
    ASSERT_EQ(game.Counters().size(), 1u) << "still shrinking";
    EXPECT_EQ(game.Counters()[0]->tSyringe->text, "x0");
    game.RunSeconds(0.3f);
    EXPECT_TRUE(game.Counters().empty());
    EXPECT_TRUE(game.Syringes().SyringeDic().empty());
    EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYRed"), 0);
    EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYPurple"), -99);
  }
  Launch again(data.Path());
  ASSERT_TRUE(again.ready);
  EXPECT_TRUE(again.Counters().empty());
}

TEST(Inventory, AnAdditionWhileTheCounterShrinksAwayIsKept) {
  testsupport::TempFolder data;
  Launch game(data.Path());
  ASSERT_TRUE(game.ready);
  game.Syringes().AddSyringe(SyringeType::Cyan, 1);
  game.RunSeconds(1.0f);
  game.Syringes().RemoveSyringe(SyringeType::Cyan);
  game.RunSeconds(0.1f);  // half way through the shrink
  game.Syringes().AddSyringe(SyringeType::Cyan, 2);
  game.RunSeconds(1.0f);

  const auto counters = game.Counters();
  ASSERT_EQ(counters.size(), 1u) << "the counter stays, and no second one is made";
  EXPECT_EQ(counters[0], game.Syringes().SyringeDic().at(SyringeType::Cyan).Get());
  EXPECT_EQ(counters[0]->tSyringe->text, "x2");
  EXPECT_EQ(counters[0]->GetTransform().LocalScale(), glm::vec3(1.0f)) << "grown back to full size";
  EXPECT_EQ(StoredOnDisk(data.Path(), "SYRINGE_KEYCyan"), 2);
}

TEST(Inventory, StoredCountsComeBackInColourOrderAndEmptyOnesAreIgnored) {
  testsupport::TempFolder data;
  Launch game(data.Path(), {{"SYRINGE_KEYBlue", 4},
                            {"SYRINGE_KEYRed", 2},
                            {"SYRINGE_KEYPink", 0},
                            {"SYRINGE_KEYBlack", -3},
                            {"ITEMChicken", 7}});
  ASSERT_TRUE(game.ready);
  const auto counters = game.Counters();
  ASSERT_EQ(counters.size(), 2u) << "no counter for a count below 1";
  EXPECT_EQ(counters[0], game.Syringes().SyringeDic().at(SyringeType::Red).Get()) << "Red before Blue";
  EXPECT_EQ(counters[0]->tSyringe->text, "x2");
  EXPECT_EQ(counters[1]->tSyringe->text, "x4");
  EXPECT_EQ(game.ChickenCounter().tItem->text, "x7");
  EXPECT_TRUE(game.ChickenCounter().GetGameObject().ActiveSelf());
  // The machine's keys show the same stock.
  EXPECT_EQ(Brenvik::MachineController::Instance()->GetButton(SyringeType::Blue)->_tValue->text, "4");
}

// A damaged store: counts at the top of the int range stay there instead of wrapping round to negative
// ones, and an entry that holds no integer is reported and mended.
TEST(Inventory, CountsAtTheTopStayThereAndDamagedEntriesAreMended) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  testsupport::TempFolder data;
  {
    auto store = engine::PreferencesStore::Open(data.Path() / engine::PreferencesStore::kDefaultFileName);
    store->SetString("SYRINGE_KEYBlue", "lots");
    ASSERT_TRUE(store->Flush());
  }
  engine::LogCapture log;
  Launch game(data.Path(), {{"SYRINGE_KEYRed", kMax}, {"ITEMChicken", kMax}});
  ASSERT_TRUE(game.ready);

  game.Syringes().AddSyringe(SyringeType::Red, 5);
  game.Items().AddItem(Chicken::value, 3);

  EXPECT_EQ(game.Syringes().CountOf(SyringeType::Red), kMax);
  EXPECT_EQ(game.Items().CountOf(Chicken::value), kMax);
  EXPECT_TRUE(log.Contains("SYRINGE_KEYBlue does not hold an integer; it is reset to 0"));
  EXPECT_EQ(game.App().Store().KindOf("SYRINGE_KEYBlue"), engine::PreferencesStore::ValueKind::Int);
}

// The food button throws one chicken out of the stock and goes away with the last one, at the press.
TEST(Inventory, AThrownChickenLeavesTheStock) {
  struct Case {
    int held;
    bool buttonAfter;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.held);
    testsupport::TempFolder data;
    Launch game(data.Path(), {{"ITEMChicken", c.held}});
    ASSERT_TRUE(game.ready);
    engine::Button& food = *Brenvik::QXBehaviour::game()->menuGame()->bFood;
    food.GetGameObject().SetActive(true);  // as the zoo area offers it
    game.App().Tap(food);
    EXPECT_EQ(game.Items().CountOf(Chicken::value), c.held - 1);
    EXPECT_EQ(food.GetGameObject().ActiveSelf(), c.buttonAfter);
    game.RunSeconds(0.2f);
    EXPECT_EQ(StoredOnDisk(data.Path(), "ITEMChicken"), c.held - 1);
  }
}

}  // namespace
