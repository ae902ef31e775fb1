// The UI tests' fixture: a headless game on a 1280x720 screen (two thirds of the
// 1920x1080 reference, so every test goes through the canvas scale), a root canvas,
// and helpers that place boxes by their reference-unit rectangle.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/TestGame.hpp"
#include "support/UiElements.hpp"

namespace pw::test {

class UiTest : public ::testing::Test {
 protected:
  using SceneObject = platform::core::SceneObject;
  using Vec2 = platform::math::Vec2;
  static constexpr float SCALE = 720.0f / 1080.0f;

  UiTest() { platform::ui::Canvas::SetScreenSize(1280, 720); }

  SceneObject& AddCanvas(const std::string& name, int sortOrder = 0) {
    SceneObject& o = scene.CreateObject(name);
    o.AddComponent<platform::ui::Canvas>().sortOrder = sortOrder;
    o.AddComponent<platform::ui::RectTransform>();
    return o;
  }
  /// An object with a RectTransform pinned by its lower-left corner to the parent's
  /// lower-left corner at (x, y), w by h, in reference units.
  SceneObject& AddRect(SceneObject& parent, const std::string& name, float x, float y, float w,
                       float h) {
    return test::AddRectElement(scene, parent, name, x, y, w, h);
  }
  /// AddRect with an Image, so the pointer can hit it.
  SceneObject& AddBox(SceneObject& parent, const std::string& name, float x, float y, float w,
                      float h) {
    SceneObject& o = AddRect(parent, name, x, y, w, h);
    o.AddComponent<platform::ui::Image>();
    return o;
  }
  platform::ui::Button& AddButton(SceneObject& parent, const std::string& name, float x, float y,
                                  float w, float h) {
    return AddBox(parent, name, x, y, w, h).AddComponent<platform::ui::Button>();
  }
  /// A reference-unit point of the root canvas in screen pixels.
  static Vec2 Screen(float x, float y) { return Vec2{x, y} * SCALE; }
  void Tap(Vec2 screen, int pointerId = 0) {
    router.Down(pointerId, screen.x, screen.y);
    router.Up(pointerId, screen.x, screen.y);
  }

  TestGame game;
  platform::core::Scene& scene = game.NewScene();
  SceneObject& canvas = AddCanvas("Canvas");
  platform::ui::PointerRouter router;
};

}  // namespace pw::test
