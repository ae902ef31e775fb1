// Canvas groups: alpha clamping, alphas multiplied down nested groups, and interaction
// and pointer blocking switched off from above, up to a group that ignores its parents.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTest.hpp"
#include "platform/ui/CanvasGroup.hpp"

using namespace pw::platform::ui;
using pw::test::UiTest;

namespace {

// Checks how the settings of two nested groups combine when read at different places in one fixed
// object tree. Each test changes fields on outer and inner, then reads the result through a
// group's own methods or through the static functions that take an object. Row carries no group,
// so a lookup from the card up to the panel has to pass through it. Members initialise in
// declaration order, so parents must stay above their children and objects above their groups.
class CanvasGroupTest : public UiTest {
 protected:
  // Canvas > Panel (group) > Row (no group) > Card (group) > Icon (image)
  SceneObject& panel = AddBox(canvas, "Panel", 0, 0, 800, 600);
  SceneObject& row = scene.CreateObject("Row", &panel);
  SceneObject& card = AddBox(row, "Card", 0, 0, 200, 200);
  SceneObject& icon = AddBox(card, "Icon", 0, 0, 50, 50);
  CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
  CanvasGroup& inner = card.AddComponent<CanvasGroup>();
};

TEST_F(CanvasGroupTest, AlphaIsHeldToZeroToOneAndNotANumberReadsAsZero) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float set, read;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {2, 1}, {NAN, 0}, {inf, 1}, {-inf, 0}};
  for (const auto& c : cases) {
    outer.SetAlpha(c.set);
    EXPECT_EQ(outer.Alpha(), c.read) << c.set;
  }
}

TEST_F(CanvasGroupTest, AlphasMultiplyDownTheTreeUpToAGroupThatIgnoresItsParents) {
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(outer.EffectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.2f) << "through an object without a group";
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(icon), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(canvas), 1.0f);

  auto& image = *icon.GetComponent<Image>();
  // The three factors are kept apart: 0.5 from the colour, 0.5 from the render alpha and 0.5 x 0.4
  // from the groups, 0.05 in all.
  image.color.w = 0.5f;
  image.SetRenderAlpha(0.5f);
  EXPECT_FLOAT_EQ(image.VisibleAlpha(), 0.5f * 0.5f * 0.2f) << "colour x render x groups";

  inner.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(icon), 0.4f);
  // ignoreParentGroups is still true here, so a disabled group that still counted would give 0.4,
  // not the panel's 0.5.
  inner.SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(icon), 0.5f)
      << "a disabled group counts for nothing, its ignoreParentGroups included";
}

TEST_F(CanvasGroupTest, AnyGroupAboveSwitchesInteractionAndPointerBlockingOff) {
  EXPECT_TRUE(inner.IsInteractable());
  outer.interactable = false;
  EXPECT_FALSE(inner.IsInteractable());
  EXPECT_FALSE(CanvasGroup::InteractableAt(icon));
  EXPECT_TRUE(CanvasGroup::BlocksPointerAt(icon)) << "the flags are independent";
  inner.ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::InteractableAt(icon));

  // Back to the starting flags, so that blocksPointer is the one thing switched off below.
  inner.ignoreParentGroups = false;
  outer.interactable = true;
  outer.blocksPointer = false;
  EXPECT_FALSE(CanvasGroup::BlocksPointerAt(icon));
  EXPECT_TRUE(CanvasGroup::BlocksPointerAt(canvas));
  inner.ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::BlocksPointerAt(icon));
}

}  // namespace
