// Component look-ups by the types' look-up numbers answer what dynamic_cast answers: a
// base finds its derived types, an interface finds the components that take it on (at
// whatever place in them it lies), a class deriving from a described type without a
// description of its own is still told apart, and a second look-up answers as the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::TestGame;

namespace pw::lookup_test {

/// An interface some components take on; not a component itself.
class Steerable {
 public:
  virtual ~Steerable() = default;
  int steer = 7;
};
/// Another, so the interfaces lie at different places in a component.
class Noisy {
 public:
  virtual ~Noisy() = default;
  double volume = 0.5;
};

class Vehicle : public Component {
  PW_COMPONENT(Vehicle)
};
class Plane : public Vehicle {
  PW_COMPONENT(Plane)
};
/// Derived from a described type, with no description of its own: Type() answers Plane's.
class Glider : public Plane {};
/// The interfaces before the Component part: both at non-zero places from it.
class Kite : public Noisy, public Steerable, public Vehicle {
  PW_COMPONENT(Kite)
};
class Rock : public Component {
  PW_COMPONENT(Rock)
};
/// A component with no description at all.
class Cloud : public Component, public Steerable {};

PW_DEFINE_COMPONENT(Vehicle)
PW_DEFINE_COMPONENT(Plane)
PW_DEFINE_COMPONENT(Kite)
PW_DEFINE_COMPONENT(Rock)

}  // namespace pw::lookup_test

using namespace pw::lookup_test;

namespace {

template <class T>
void ExpectAsDynamicCast(Component& c, const std::string& what) {
  SCOPED_TRACE(what);
  for (int round = 0; round < 3; ++round) {  // the first asks the runtime, the rest are kept
    EXPECT_EQ(ComponentAs<T>(c), dynamic_cast<T*>(&c)) << "round " << round;
    EXPECT_EQ(ComponentAs<const T>(static_cast<const Component*>(&c)), dynamic_cast<const T*>(&c));
  }
}

}  // namespace

TEST(ComponentLookupTest, EveryKindOfComponentAnswersAsDynamicCastForEveryKindOfType) {
  TestGame game;
  Scene& scene = game.NewScene();
  SceneObject& o = scene.CreateObject("Hangar");
  std::vector<std::pair<std::string, Component*>> components = {
      {"Vehicle", &o.AddComponent<Vehicle>()}, {"Plane", &o.AddComponent<Plane>()},
      {"Glider", &o.AddComponent<Glider>()},   {"Kite", &o.AddComponent<Kite>()},
      {"Rock", &o.AddComponent<Rock>()},       {"Cloud", &o.AddComponent<Cloud>()},
  };
  for (auto& [name, c] : components) {
    ExpectAsDynamicCast<Component>(*c, name + " as Component");
    ExpectAsDynamicCast<Vehicle>(*c, name + " as Vehicle");
    ExpectAsDynamicCast<Plane>(*c, name + " as Plane");
    ExpectAsDynamicCast<Glider>(*c, name + " as Glider");
    ExpectAsDynamicCast<Kite>(*c, name + " as Kite");
    ExpectAsDynamicCast<Rock>(*c, name + " as Rock");
    ExpectAsDynamicCast<Cloud>(*c, name + " as Cloud");
    ExpectAsDynamicCast<Steerable>(*c, name + " as Steerable");
    ExpectAsDynamicCast<Noisy>(*c, name + " as Noisy");
  }
  // The interface parts found are the right ones, not only the right addresses.
  auto* kite = o.GetComponent<Kite>();
  ASSERT_NE(kite, nullptr);
  EXPECT_EQ(ComponentAs<Steerable>(*kite)->steer, 7);
  EXPECT_EQ(ComponentAs<Noisy>(*kite)->volume, 0.5);
  EXPECT_NE(static_cast<void*>(ComponentAs<Steerable>(*kite)), static_cast<void*>(kite));
}

TEST(ComponentLookupTest, LookUpsFindTheFirstOfADerivedTypeAndSkipWhatIsBeingDestroyed) {
  TestGame game;
  Scene& scene = game.NewScene();
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& child = scene.CreateObject("Child", &root);
  root.AddComponent<Rock>();
  Kite& kite = child.AddComponent<Kite>();
  Glider& glider = child.AddComponent<Glider>();

  EXPECT_EQ(child.GetComponent<Vehicle>(), &kite) << "the first that is one, in order";
  EXPECT_EQ(child.GetComponent<Plane>(), &glider);
  EXPECT_EQ(child.GetComponent<Glider>(), &glider);
  EXPECT_EQ(root.GetComponentInChildren<Steerable>(), static_cast<Steerable*>(&kite));
  EXPECT_EQ(child.GetComponentInParent<Rock>(), root.GetComponent<Rock>());
  std::vector<Vehicle*> vehicles;
  scene.FindAll(vehicles);
  EXPECT_EQ(vehicles, (std::vector<Vehicle*>{&kite, &glider}));

  scene.Destroy(kite);
  EXPECT_EQ(child.GetComponent<Vehicle>(), &glider) << "destroyed at the frame's end, skipped now";
  game.Frames(1);
  EXPECT_EQ(child.GetComponent<Steerable>(), nullptr);
  EXPECT_EQ(scene.FindFirst<Plane>(), &glider);
}
