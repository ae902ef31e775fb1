// Camera::Main(): the first enabled main camera in creation order, never a destroyed one.
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::platform::render::Camera;
using pw::test::TestGame;

TEST(CameraTest, MainIsTheFirstEnabledMainCameraInCreationOrder) {
  TestGame game;
  Scene& scene = game.NewScene();
  EXPECT_EQ(Camera::Main(), nullptr);
  auto& first = scene.CreateObject("First").AddComponent<Camera>();
  auto& second = scene.CreateObject("Second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &first);

  // Disabling and re-enabling must not move the first camera behind the second, so the choice
  // can't depend on which was enabled last.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &first) << "creation order, not the order of enabling";

  first.isMain = false;
  EXPECT_EQ(Camera::Main(), &second);
  // This deactivates the owner, not the component. The first camera is already out because its
  // isMain is false, so no candidate is left.
  second.Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr) << "a camera on an inactive object is not enabled";
  first.isMain = true;
  EXPECT_EQ(Camera::Main(), &first);
}

TEST(CameraTest, ADestroyedCameraIsNeverMainAndAnUnloadedSceneLeavesNone) {
  TestGame game;
  Scene& scene = game.NewScene();
  auto& first = scene.CreateObject("First").AddComponent<Camera>();
  auto& second = scene.CreateObject("Second").AddComponent<Camera>();
  SceneObject& copy =
      scene.Instantiate(first.Owner(), {0, 0, 0}, pw::platform::math::QUAT_IDENTITY);
  // A Ref is used because the copy is asked about after its scene has gone: IsEmpty() then reports
  // the loss, where a plain reference would dangle.
  Ref<Camera> copied(copy.GetComponent<Camera>());

  scene.Destroy(first.Owner());
  EXPECT_EQ(Camera::Main(), &second) << "left out as soon as it is marked, before the frame ends";
  game.Frames(1);
  EXPECT_EQ(Camera::Main(), &second);

  // Here the component is destroyed rather than its object. With both originals gone, the copy's
  // camera is the only one left to be found.
  scene.Destroy(second);
  game.Frames(1);
  EXPECT_EQ(Camera::Main(), copied.Get()) << "a copy is created after the originals";

  game.NewScene("Next");
  EXPECT_TRUE(copied.IsEmpty());
  EXPECT_EQ(Camera::Main(), nullptr);
}
