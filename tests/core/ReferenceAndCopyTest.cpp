/*
 * Checks how references behave when their targets are destroyed or copied, and how prefabs from
 * the test content turn into object trees. Live copies and prefabs both go through Instantiate,
 * and the tests then follow the references in the result to see which object they reach. The last
 * tests load content with overrides and mistakes, and capture the log to check that each problem
 * is reported while the rest is still built.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "tests/core/CoreTestComponents.h"

using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

struct CopyTest : ::testing::Test {
  std::shared_ptr<coretest::Journal> journal = std::make_shared<coretest::Journal>();
  // Resource names in these tests are relative to this folder and leave out the file extension.
  World world{{.types = coretest::Types(),
               .resources = std::make_shared<engine::Resources>(CLADEWORKS_TEST_DATA_DIR "/content")}};
};

}  // namespace

TEST_F(CopyTest, RefReadsAbsentAfterDestructionAndComparesByTarget) {
  GameObject& a = world.CreateGameObject("a");
  Recorder& recorder = a.AddComponent<Recorder>();
  Ref<Recorder> ref = &recorder;
  // Converts to the base type without a cast; going back down takes As.
  Ref<engine::Component> base = ref;
  EXPECT_TRUE(ref == base.As<Recorder>());
  // Takes effect within the call, so the reference can be checked without a step or a flush.
  world.DestroyImmediate(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(ref == Ref<Recorder>()) << "absent references are all equal";
}

TEST_F(CopyTest, CopyOfALiveObjectRemapsInnerReferencesKeepsOuterOnesAndRunsCreation) {
  GameObject& outside = world.CreateGameObject("outside");
  GameObject& root = world.CreateGameObject("root");
  GameObject& child = world.CreateGameObject("child", &root.GetTransform());
  child.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  Recorder& rootRecorder = root.AddComponent<Recorder>();
  Recorder& childRecorder = child.AddComponent<Recorder>();
  rootRecorder.label = "root";
  // These three references of different types all lead into the tree being copied, so each must be
  // redirected to the matching part of the copy. The child's target leads outside it and must stay
  // as it is.
  rootRecorder.target = &child;
  rootRecorder.partner = &childRecorder;
  rootRecorder.bone = &child.GetTransform();
  childRecorder.label = "child";
  childRecorder.target = &outside;

  // Moves the original away from the origin to show that the position passed to Instantiate
  // replaces the root's own: the copy lands at x = 1, not 6. The child keeps its local offset of 2
  // in y and so ends at (1, 2, 0).
  root.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  GameObject* copy = world.Instantiate(root, {1.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* copyRecorder = copy->GetComponent<Recorder>();
  ASSERT_NE(copyRecorder, nullptr);
  GameObject& copyChild = copy->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(copyRecorder->label, "root");
  EXPECT_EQ(copyRecorder->target.Get(), &copyChild) << "inner reference points at the copy";
  EXPECT_EQ(copyRecorder->partner.Get(), copyChild.GetComponent<Recorder>());
  EXPECT_EQ(copyRecorder->bone.Get(), &copyChild.GetTransform()) << "a reference to an inner transform too";
  EXPECT_EQ(copyChild.GetComponent<Recorder>()->target.Get(), &outside) << "outer reference kept";
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(copyChild.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 0.0f));

  // Creation steps ran on the copies, with every field already in place.
  copyRecorder->journal = journal;
  // Awake and OnEnable ran inside Instantiate, before the copy had a journal, so Start is the
  // first entry. The originals never get one, so the entry can come only from the copy.
  world.Step(0.016f);
  EXPECT_EQ(journal->front(), "root.Start");
}

TEST_F(CopyTest, TemplateFromContentBuildsTreeWithReferencesAndNestedTemplates) {
  auto prefab = world.GetResources()->Load<engine::Prefab>("Things/Pair");
  ASSERT_NE(prefab, nullptr);
  GameObject* pair = world.Instantiate(*prefab, {0.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Name(), "Pair");
  auto* recorder = pair->GetComponent<Recorder>();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->label, "left");
  // An assertion rather than an expectation, because the following lines dereference the target.
  ASSERT_TRUE(recorder->target);
  EXPECT_EQ(recorder->target->Name(), "Right");
  EXPECT_EQ(recorder->partner.Get(), recorder->target->GetComponent<Recorder>());
  // Find takes a slash-separated path of names below the transform. The result is tested for null
  // before use, so a missing object fails the assertion below instead of crashing.
  GameObject* nested = pair->GetTransform().Find("Right/Single")
                           ? &pair->GetTransform().Find("Right/Single")->GetGameObject()
                           : nullptr;
  ASSERT_NE(nested, nullptr) << "a nested template instance, renamed by the outer template";
  EXPECT_EQ(nested->GetComponent<Recorder>()->label, "single");
  // The nested instance is switched off itself, not merely hidden by an inactive parent.
  EXPECT_FALSE(nested->ActiveSelf());
  // The pair is placed at z = 3 without rotation, so its child keeps an offset of 2 in x and takes
  // z from the root.
  EXPECT_EQ(recorder->target->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 3.0f));
}

TEST_F(CopyTest, TemplateInstanceFieldsOverriddenFromTheSurroundingContent) {
  engine::LogCapture log;
  auto prefab = world.GetResources()->Load<engine::Prefab>("Placements/Outer");
  ASSERT_NE(prefab, nullptr);
  GameObject* outer = world.Instantiate(*prefab);
  ASSERT_NE(outer, nullptr);
  engine::Transform* placed = outer->GetTransform().Find("Placed");
  ASSERT_NE(placed, nullptr);
  auto* recorder = placed->GetGameObject().GetComponent<Recorder>();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->label, "single") << "fields the override does not name keep the template's values";
  ASSERT_TRUE(recorder->target) << "the override names an object outside the template";
  EXPECT_EQ(recorder->target->Name(), "Anchor");
  // An override for a component that the template's root lacks is logged and passed over; the
  // valid override beside it still applies, as the target above shows.
  EXPECT_TRUE(log.Contains("object 'Outer/Placed': the template's root has no NoSuchThing to override"));
}

TEST_F(CopyTest, BrokenTemplatesGiveLinesNamingTheFileAndTheObject) {
  engine::LogCapture log;
  // A template with an unknown component type still loads, since the JSON itself is sound; the
  // type is looked up when the template is built.
  auto unknown = world.GetResources()->Load<engine::Prefab>("Broken/UnknownType");
  ASSERT_NE(unknown, nullptr);
  GameObject* built = world.Instantiate(*unknown);
  ASSERT_NE(built, nullptr) << "the rest of the template still builds";
  EXPECT_TRUE(log.Contains("Broken/UnknownType: object 'Root': unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(log.Contains("field 'label': expected a string"));

  EXPECT_EQ(world.GetResources()->Load<engine::Prefab>("Broken/Malformed"), nullptr);
  EXPECT_TRUE(log.Contains("Malformed.prefab:3:"));
  EXPECT_TRUE(log.Contains("malformed JSON"));
}
