// Programming errors stop the program with the file, the line and what to do instead;
// bad content never gets this far (it has its one error line).
#include <gtest/gtest.h>

#include "platform/core/Result.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::TestGame;

TEST(AssertDeathTest, AnEmptyRefOrOneWhoseTargetIsDestroyedStopsTheProgramWhenDereferenced) {
  Ref<SceneObject> never;
  EXPECT_DEATH(
      static_cast<void>(never->Name()),
      R"(Object\.hpp:[0-9]+: assertion failed: .*an empty Ref dereferenced.*check the Ref)");

  TestGame game;
  Scene& scene = game.NewScene();
  SceneObject& plane = scene.CreateObject("Plane");
  Ref<SceneObject> held = &plane;
  EXPECT_EQ(held->Name(), "Plane");
  scene.Destroy(plane);
  game.Frames(1);
  ASSERT_TRUE(held.IsEmpty());
  EXPECT_DEATH(static_cast<void>(*held), "an empty Ref dereferenced");
}

TEST(AssertDeathTest, ReadingTheValueOfAFailedResultOrTheErrorOfAGoodOneStopsTheProgram) {
  Result<int> failed = Fail("scenes/Level9.json: cannot read the file");
  EXPECT_DEATH(static_cast<void>(*failed),
               R"(Result\.hpp:[0-9]+: assertion failed: ok\(\): the value of a failed Result)");
  Result<void> good = Ok();
  EXPECT_DEATH(static_cast<void>(good.Error()), "the error of a good Result: check ok");
}
