/*
 * Checks the layout and sprite helpers on values small enough to work out by hand. One test moves
 * the edges of a stretched child one at a time, each step building on the offsets left by the
 * last; the other duplicates a sprite and then changes its source.
 */
#include <gtest/gtest.h>

#include "frame/QxRectTransformExtensions.h"
#include "frame/QxSpriteExtensions.h"
#include "frame/QxTexture2DExtensions.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace {

using Brenvik::QxRectTransformExtensions;

TEST(QxRectTransformExtensions, EachEdgeMovesOneOffsetCoordinateAndKeepsTheOther) {
  engine::World world;
  engine::RectTransform& parent = engine::RectTransform::CreateObject(world, "Parent");
  parent.SetSizeDelta({400.0f, 300.0f});
  engine::RectTransform& rt = engine::RectTransform::CreateObject(world, "Child", &parent);
  // Anchored to the parent's opposite corners, the child's size is the parent's less its insets,
  // so the final check expects 340 by 220.
  rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt.SetOffsetMin({5.0f, 6.0f});
  rt.SetOffsetMax({-7.0f, -8.0f});

  EXPECT_EQ(&QxRectTransformExtensions::SetLeft(rt, 20.0f), &rt);
  EXPECT_EQ(rt.OffsetMin(), glm::vec2(20.0f, 6.0f));
  QxRectTransformExtensions::SetBottom(rt, 30.0f);
  EXPECT_EQ(rt.OffsetMin(), glm::vec2(20.0f, 30.0f));
  // Right and top insets are stored negated: 40 from the right edge becomes an offset maximum of
  // -40.
  QxRectTransformExtensions::SetRight(rt, 40.0f);
  EXPECT_EQ(rt.OffsetMax(), glm::vec2(-40.0f, -8.0f));
  QxRectTransformExtensions::SetTop(rt, 50.0f);
  EXPECT_EQ(rt.OffsetMax(), glm::vec2(-40.0f, -50.0f));
  EXPECT_EQ(rt.Size(), glm::vec2(400.0f - 20.0f - 40.0f, 300.0f - 30.0f - 50.0f));
}

TEST(QxSpriteExtensions, ADuplicateOwnsACopyOfThePixelsCoversItAllAndPivotsOnTheCentre) {
  auto source = std::make_shared<engine::Image>(4, 2);
  source->Set(1, 1, {10, 20, 30, 255});
  // The rect covers only part of the 4 by 2 image and the pivot is off centre, so a duplicate that
  // merely kept either would fail.
  const Brenvik::QxSprite sprite{source, {1.0f, 0.0f, 2.0f, 2.0f}, {0.0f, 1.0f}};
  const Brenvik::QxSprite copy = Brenvik::QxSpriteExtensions::Duplicate(sprite);
  ASSERT_TRUE(copy.texture);
  EXPECT_NE(copy.texture.get(), source.get());
  EXPECT_EQ(copy.texture->Pixels(), source->Pixels());
  EXPECT_EQ(copy.rect, glm::vec4(0.0f, 0.0f, 4.0f, 2.0f));
  EXPECT_EQ(copy.pivot, glm::vec2(0.5f));
  source->Set(1, 1, {0, 0, 0, 0});
  EXPECT_EQ(copy.texture->At(1, 1), glm::u8vec4(10, 20, 30, 255)) << "a copy, not a view";
  EXPECT_FALSE(Brenvik::QxSpriteExtensions::Duplicate({}).texture);
}

}  // namespace
