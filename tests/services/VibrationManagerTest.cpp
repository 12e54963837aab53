/*
 * Checks which haptic presets reach the playback facility, reading them back from its list of
 * recent plays. Each impact passes the switches and then a time guard stored under the method name
 * and key. Guards run on game time, so tests step frames to let them expire.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Haptics.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/VibrationManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::VibrationManager;
using engine::HapticPreset;
using servicestest::ServicesTestWorld;

class VibrationManagerTest : public testing::Test {
 protected:
  VibrationManagerTest() { app.Run(1); }

  // Presets in the order they were played, so back() is the latest.
  std::vector<HapticPreset> Played() {
    std::vector<HapticPreset> presets;
    for (const auto& play : vibration.Facility().RecentPlays()) presets.push_back(play.preset);
    return presets;
  }

  ServicesTestWorld app;
  VibrationManager& vibration = *app.Root()->vibrationManager;
};

TEST_F(VibrationManagerTest, TheGuardKeepsOnePresetPerKeyAndInstant) {
  // Only the repeat is swallowed: the medium impact and the "other" key have guards of their own.
  vibration.LightImpact();
  vibration.LightImpact();
  vibration.MediumImpact();
  vibration.LightImpact(0.03f, "other");
  EXPECT_EQ(Played(), (std::vector{HapticPreset::Light, HapticPreset::Medium, HapticPreset::Light}));
  EXPECT_TRUE(vibration.Guards().contains("LightImpact-"));
  EXPECT_TRUE(vibration.Guards().contains("LightImpact-other"));

  app.Run(1);  // a frame of 1/60 s is still inside the 0.03 s guard
  vibration.LightImpact();
  // Two frames make 0.033 s, just past the guard, so one more play joins the first three.
  app.Run(1);
  vibration.LightImpact();
  EXPECT_EQ(Played().size(), 4u);
}

TEST_F(VibrationManagerTest, SmartImpactThresholdsAreStrict) {
  struct Case {
    float impact;
    HapticPreset expected;
  };
  for (const Case& c :
       {Case{0.2f, HapticPreset::Light}, Case{0.33f, HapticPreset::Light}, Case{0.34f, HapticPreset::Medium},
        Case{0.66f, HapticPreset::Medium}, Case{0.67f, HapticPreset::Heavy}}) {
    // A zero guard time keeps neighbouring cases with the same preset from swallowing each other.
    vibration.SmartImpact(c.impact, 0.0f);
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played().back(), c.expected) << "impact " << c.impact;
    app.Run(1);
  }
}

TEST_F(VibrationManagerTest, EitherSwitchOffPlaysNothingAndStoresNoGuard) {
  app.Root()->dataManager->SetVibration(false);
  vibration.HeavyImpact();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(vibration.Guards().empty());

  app.Root()->dataManager->SetVibration(true);
  app.Root()->qxConfig.Vibration = false;
  vibration.Success();
  EXPECT_TRUE(Played().empty());

  app.Root()->qxConfig.Vibration = true;
  // No frame has passed since the refused Success, so a guard left behind by that call would block
  // this one.
  vibration.Success();
  EXPECT_EQ(Played(), std::vector{HapticPreset::Success});
}

TEST(Haptics, WithoutADeviceEveryPlayIsRecordedAndBounded) {
  engine::Haptics haptics(false);
  EXPECT_FALSE(haptics.HasDevice());
  // Five plays over the limit: the counter keeps the full total while the list stays at its cap.
  for (std::size_t i = 0; i < engine::Haptics::kKeptPlays + 5; ++i) haptics.Play(HapticPreset::Warning);
  EXPECT_EQ(haptics.PlayCount(), static_cast<std::int64_t>(engine::Haptics::kKeptPlays + 5));
  EXPECT_EQ(haptics.RecentPlays().size(), engine::Haptics::kKeptPlays);
  EXPECT_FALSE(haptics.RecentPlays().back().onDevice);
  EXPECT_EQ(engine::HapticPresetName(HapticPreset::Rigid), "RigidImpact");
}

}  // namespace
