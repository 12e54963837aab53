// The demo scene rendered headless through the executable's own start-up: lit primitives, a particle
// effect, a world-space canvas and HUD widgets all land where the scene puts them.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Application.h"
#include "platform/render/Image.h"
#include "tests/support/TempFolder.h"

namespace {

// Pairs a pixel with a colour range instead of an exact colour, so small changes in shading do not
// fail the test.
struct Expected {
  const char* what;
  int x, y;  // pixel, rows from the top of the 540 × 1170 picture
  bool (*matches)(glm::u8vec4);
};

bool Reddish(glm::u8vec4 p) {
  return p.r > 150 && p.g < 80 && p.b < 80;
}
bool Greenish(glm::u8vec4 p) {
  return p.g > 120 && p.r < 100 && p.b < 100;
}
bool Sky(glm::u8vec4 p) {
  // The upper bound on red keeps white out: WhiteText needs red above 200, this needs it below
  // 180.
  return p.b > 200 && p.g > 160 && p.r > 100 && p.r < 180;
}
bool Orange(glm::u8vec4 p) {
  return p.r > 220 && p.g > 120 && p.g < 190 && p.b < 80;
}
bool DarkBlueBar(glm::u8vec4 p) {
  // Blue must lead red by more than 20, so a dark grey such as 60, 60, 60 does not pass for the
  // bar.
  return p.b > p.r + 20 && p.r < 80 && p.g < 90;
}
bool WhiteText(glm::u8vec4 p) {
  return p.r > 200 && p.g > 200 && p.b > 200;
}
bool Magenta(glm::u8vec4 p) {
  return p.r > 150 && p.b > 150 && p.g < 140;
}

}  // namespace

TEST(DemoScene, HeadlessScreenshotShowsPrimitivesParticlesCanvasesAndHud) {
  // Has to be set before the application starts, since SDL picks its video driver at
  // initialisation; the final 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-demo");
  const std::string shot = (folder.Path() / "demo.png").string();
  cladeworks::CommandLine options;
  options.headless = true;
  // The run outlasts the screenshot asked for at frame 30.
  options.frames = 40;
  options.seed = 3;
  options.scene = "Demo/Demo";
  options.dataDir = folder.Path().string();
  options.screenshots.push_back({30, shot});
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  auto image = engine::Image::Load(shot);
  // A missing picture skips the checks below, but only after the run itself has returned 0.
  if (!image) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
  ASSERT_EQ(image->Width(), 540);
  ASSERT_EQ(image->Height(), 1170);
  const std::vector<Expected> expected = {
      {"red cube", 150, 640, Reddish},      {"green sphere", 380, 640, Greenish}, {"sky", 60, 200, Sky},
      {"action button", 180, 1040, Orange}, {"top bar", 400, 60, DarkBlueBar},
  };
  for (const Expected& e : expected) {
    const glm::u8vec4 p = image->At(e.x, e.y);
    EXPECT_TRUE(e.matches(p)) << e.what << " at " << e.x << "," << e.y << " is " << int(p.r) << " "
                              << int(p.g) << " " << int(p.b);
  }
  // The sparks and the sign's yellow letters: look for their colours in their areas.
  int magenta = 0, yellow = 0, white = 0;
  // The area is 95 by 50, or 4750 pixels, of which more than 100 must be white.
  for (int y = 25; y < 75; ++y)
    for (int x = 15; x < 110; ++x) white += WhiteText(image->At(x, y));
  for (int y = 460; y < 600; ++y)
    for (int x = 410; x < 530; ++x) magenta += Magenta(image->At(x, y));
  for (int y = 370; y < 430; ++y)
    for (int x = 120; x < 420; ++x) {
      // The ceiling on blue separates yellow letters from white, which has all three channels
      // high.
      const glm::u8vec4 p = image->At(x, y);
      yellow += p.r > 200 && p.g > 160 && p.b < 120;
    }
  EXPECT_GT(white, 100) << "HUD counter text";
  EXPECT_GT(magenta, 20) << "particles";
  EXPECT_GT(yellow, 200) << "world-space canvas text";
}
