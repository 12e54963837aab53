// The DNA machine's colour keys in the shipped scene: the one table from a syringe colour to the
// material that shows it.

#include <gtest/gtest.h>

#include <set>

#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::MachineController;
using Brenvik::SyringeType;
using Brenvik::UI_MachineButton;

TEST(MachineColourTable, EveryColourHasOneKeyWithItsOwnMaterial) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(2);
  const MachineController* machine = MachineController::Instance();
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->MachineButtons().size(), static_cast<std::size_t>(Brenvik::kSyringeTypeCount));

  std::set<std::uint32_t> colours;
  for (int i = 0; i < Brenvik::kSyringeTypeCount; ++i) {
    const auto type = static_cast<SyringeType>(i);
    const UI_MachineButton* key = machine->GetButton(type);
    ASSERT_NE(key, nullptr) << Brenvik::SyringeTypeName(type);
    EXPECT_EQ(key, machine->MachineButtons()[static_cast<std::size_t>(i)].Get()) << "keys in colour order";
    EXPECT_EQ(key->syringeType, type);
    EXPECT_NE(key->Button(), nullptr);
    EXPECT_NE(key->Image(), nullptr);
    ASSERT_TRUE(key->_tValue);
    EXPECT_EQ(key->_tValue->text, "0") << "an empty stock";
    const glm::u8vec4 rgba(key->mat.color * 255.0f + 0.5f);
    colours.insert(rgba.r << 16 | rgba.g << 8 | rgba.b);
  }
  EXPECT_EQ(colours.size(), static_cast<std::size_t>(Brenvik::kSyringeTypeCount)) << "nine distinct colours";
  // Red is red and Black is dark: the table is not shuffled by the content.
  const glm::vec4 red = machine->GetButton(SyringeType::Red)->mat.color;
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f);
  EXPECT_LT(glm::length(glm::vec3(machine->GetButton(SyringeType::Black)->mat.color)), 0.3f);
}

}  // namespace
