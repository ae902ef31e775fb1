// The order of lifecycle calls, enabling and activation, and deferred destruction.
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.hpp"
#include "support/TestGame.hpp"

namespace pw::lifecycle_test {

using platform::core::Component;
using test::CallLog;

/// Described components overriding some of the per-frame calls: the frame loop makes only
/// those, so what a class inherits or adds without a description of its own must count.
class Ticker : public Component {
  PW_COMPONENT(Ticker)
 public:
  // Read at the moment of each call, so a test can set it after AddComponent and still see it in
  // the log. The derived classes share it, which tells several instances of one class apart.
  std::string label = "ticker";

 protected:
  void OnUpdate() override { CallLog::Add(label, "update"); }
};
/// Takes its update from Ticker and adds the late one.
class LateTicker : public Ticker {
  PW_COMPONENT(LateTicker)
 protected:
  // With the inherited OnUpdate this class makes two per-frame calls, one of them overridden only
  // in its base. Both must show up for it.
  void OnLateUpdate() override { CallLog::Add(label, "late"); }
};
/// Overrides none of them.
class Still : public Component {
  PW_COMPONENT(Still)
 protected:
  // The name is fixed because a single instance is used. Only its start is logged, so a stray
  // per-frame call would have nothing to show here.
  void OnStart() override { CallLog::Add("still", "start"); }
};
/// Derived from a described type with no description of its own: Type() answers Ticker's.
class Stepper : public Ticker {
 protected:
  // This override is invisible to anything that judges by Type() alone, since that answers
  // Ticker's. If Ticker's set of calls were used for this class, "st:fixed" would be absent from
  // the expected list.
  void OnFixedUpdate() override { CallLog::Add(label, "fixed"); }
};

PW_DEFINE_COMPONENT(Ticker)
PW_DEFINE_COMPONENT(LateTicker)
PW_DEFINE_COMPONENT(Still)

}  // namespace pw::lifecycle_test

using namespace pw::platform::core;
using pw::test::CallLog;
using pw::test::Recorder;
using pw::test::TestGame;
using Calls = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, so it is emptied before each one. The fixture's
  // members are built before SetUp, so anything logged while the game is built is dropped too.
  void SetUp() override { CallLog::Clear(); }
  // gtest builds a new fixture for each test, so every test has an engine of its own.
  TestGame game;
};

TEST_F(LifecycleTest, FirstFramesRunCreateEnableStartThenFixedUpdateLateInOrder) {
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  // A Recorder lists its fixed calls only when this is set. Tests that leave it off can run
  // several frames without physics steps appearing in their expected lists.
  a.AddComponent<Recorder>("a").listFixed = true;
  a.AddComponent<Recorder>("b").listFixed = true;
  // Both calls are made inside AddComponent, before any frame runs, and one component's pair is
  // complete before the next component is added.
  EXPECT_EQ(CallLog::Calls(), (Calls{"a:create", "a:enable", "b:create", "b:enable"}));

  CallLog::Clear();
  game.Frames(2);  // 1/60 s frames: the first 0.02 s physics step comes in frame 2
  // Each phase goes through all components before the next phase begins. Two frames make 0.033 s,
  // which holds one step of 0.02 s but not a second at 0.04 s, so fixed appears once, ahead of the
  // second update.
  EXPECT_EQ(CallLog::Calls(),
            (Calls{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late", "a:fixed",
                   "b:fixed", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  scene.CreateObject("Other");
  a.SetActive(false);
  auto& r = a.AddComponent<Recorder>("r");
  EXPECT_TRUE(CallLog::Calls().empty()) << "an inactive object's component is not created yet";

  // Must come before the activation below: activating creates the component in any case, but
  // enables it only if its own flag is still on.
  r.SetEnabled(false);
  a.SetActive(true);
  game.Frames(3);
  // Three frames pass without a start, because start waits for the component to be enabled, not
  // merely created.
  EXPECT_EQ(CallLog::Calls(), (Calls{"r:create"}));

  r.SetEnabled(true);
  game.Frames(1);
  EXPECT_EQ(CallLog::Calls(), (Calls{"r:create", "r:enable", "r:start", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesWithoutNewStart) {
  Scene& scene = game.NewScene();
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Child", &parent);
  child.AddComponent<Recorder>("c");
  game.Frames(1);
  CallLog::Clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  game.Frames(2);
  child.SetActive(false);  // no change in hierarchy: no calls
  // The child's own flag is off by now, so the parent coming back changes nothing for it. The
  // single enable in the list comes from the child's SetActive(true) on the next line.
  parent.SetActive(true);
  child.SetActive(true);
  game.Frames(1);
  // No "c:start" follows the second enable, because the component already started in the frame
  // before the log was cleared.
  EXPECT_EQ(CallLog::Calls(), (Calls{"c:disable", "c:enable", "c:update", "c:late"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndEmptiesReferences) {
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  SceneObject& child = scene.CreateObject("Child", &a);
  auto& r = child.AddComponent<Recorder>("r");
  Ref<SceneObject> objectRef(a);
  Ref<Recorder> componentRef(r);
  game.Frames(1);
  CallLog::Clear();

  scene.Destroy(a);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  EXPECT_EQ(scene.Find("A"), nullptr) << "but no longer found";
  game.Frames(1);
  // No update or late call precedes the disable, although a whole frame was run after Destroy.
  EXPECT_EQ(CallLog::Calls(), (Calls{"r:disable", "r:destroy"}))
      << "a destroyed component gets no more per-frame calls";
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // Only the parent was passed to Destroy; the child goes with it, so nothing is left in the
  // scene.
  EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  auto& doomed = a.AddComponent<Recorder>("x");
  a.AddComponent<Recorder>("y");
  game.Frames(1);
  CallLog::Clear();
  scene.Destroy(doomed);
  game.Frames(1);
  // The order shows when destruction happens: y's update and late calls come first, then x is
  // disabled and destroyed. x is earlier in creation order, yet gets no update once it is marked.
  EXPECT_EQ(CallLog::Calls(), (Calls{"y:update", "y:late", "x:disable", "x:destroy"}));
  EXPECT_EQ(a.Components().size(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void OnUpdate() override {
      // Without this guard a new Recorder would be added in every frame, and the second frame's
      // list would hold further create and enable calls.
      if (spawned) return;
      spawned = true;
      Owner().AddComponent<Recorder>("late-comer");
    }
  };
  Scene& scene = game.NewScene();
  scene.CreateObject("A").AddComponent<Spawner>();
  game.Frames(1);
  // Create and enable run at once, inside the spawner's update. The same frame's late phase still
  // leaves the newcomer out, since it has not started.
  EXPECT_EQ(CallLog::Calls(), (Calls{"late-comer:create", "late-comer:enable"}));
  game.Frames(1);
  EXPECT_EQ(CallLog::Calls(), (Calls{"late-comer:create", "late-comer:enable", "late-comer:start",
                                     "late-comer:update", "late-comer:late"}));
}

// The components are added alternately to A and B, so the expected lists tell creation order over
// the whole scene from an order that goes object by object.
TEST_F(LifecycleTest, EachPerFrameCallReachesTheClassesThatMakeItInCreationOrder) {
  using namespace pw::lifecycle_test;
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  SceneObject& b = scene.CreateObject("B");
  a.AddComponent<Ticker>().label = "t1";
  b.AddComponent<Still>();
  a.AddComponent<LateTicker>().label = "lt";
  b.AddComponent<Stepper>().label = "st";
  b.AddComponent<Recorder>("r").listFixed = true;
  a.AddComponent<Ticker>().label = "t2";
  game.Frames(2);  // the physics step comes in the second frame
  // Only the Recorder logs its create and enable. Frame 1 then gives the two starts, five updates
  // (t1, lt, st, r, t2) and two late calls (lt, r). Frame 2 puts the fixed calls of st and r
  // before the same updates and late calls.
  EXPECT_EQ(CallLog::Calls(),
            (Calls{"r:create",  "r:enable",  "still:start", "r:start",   "t1:update",
                   "lt:update", "st:update", "r:update",    "t2:update", "lt:late",
                   "r:late",    "st:fixed",  "r:fixed",     "t1:update", "lt:update",
                   "st:update", "r:update",  "t2:update",   "lt:late",   "r:late"}));

  // Disabled, destroyed within the frame, or added in it: the lists follow.
  CallLog::Clear();
  struct Wrecker : Component {
    Component* victim = nullptr;
    void OnUpdate() override {
      // Nothing happens until the test has set a victim, and clearing it at the end makes this run
      // once, so exactly one "new" Ticker is added.
      if (victim == nullptr) return;
      GetScene().Destroy(*victim);
      Owner().AddComponent<Ticker>().label = "new";
      victim = nullptr;
    }
  };
  a.GetComponent<LateTicker>()->SetEnabled(false);
  // Created before the victim, so its update runs first and t3 is destroyed before its own turn
  // comes in that same frame.
  Wrecker& wrecker = a.AddComponent<Wrecker>();
  Ticker& victim = a.AddComponent<Ticker>();
  victim.label = "t3";
  wrecker.victim = &victim;
  game.Frames(2);
  // First frame: t1, st, r and t2 update, t3 is skipped as already marked, and "new" waits since
  // it was added during the phase. Second frame: the same four, then "new" at the end. lt is
  // missing from both because it is disabled.
  EXPECT_EQ(CallLog::Only(":update"),
            (Calls{"t1:update", "st:update", "r:update", "t2:update", "t1:update", "st:update",
                   "r:update", "t2:update", "new:update"}));
  // One call from r in each of the two frames. lt, the other class with a late update, is
  // disabled.
  EXPECT_EQ(CallLog::Only(":late"), (Calls{"r:late", "r:late"}));
}

TEST_F(LifecycleTest, UnloadingASceneDisablesAndDestroysEverything) {
  Scene& scene = game.NewScene();
  scene.CreateObject("A").AddComponent<Recorder>("a");
  SceneObject& off = scene.CreateObject("Off");
  off.SetActive(false);
  off.AddComponent<Recorder>("never-created");
  game.Frames(1);
  CallLog::Clear();
  // Loading the next scene unloads the current one within this call; no frame is needed for the
  // calls to arrive. The component on the inactive object was never created, so it gets neither
  // disable nor destroy.
  game.NewScene("Next");
  EXPECT_EQ(CallLog::Calls(), (Calls{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, FocusReachesEnabledComponents) {
  Scene& scene = game.NewScene();
  scene.CreateObject("A").AddComponent<Recorder>("a");
  scene.CreateObject("B").AddComponent<Recorder>("b").SetEnabled(false);
  // Drops the calls made while setting up, including those from disabling b, so only the focus
  // changes are compared.
  CallLog::Clear();
  game.engine.SetFocus(false);
  game.engine.SetFocus(true);
  EXPECT_EQ(CallLog::Calls(), (Calls{"a:blur", "a:focus"}));
}

TEST_F(LifecycleTest, LookUpsFindComponentsOnSelfAncestorsChildrenAndInTheScene) {
  struct Marker : Component {};
  Scene& scene = game.NewScene();
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& mid = scene.CreateObject("Mid", &root);
  SceneObject& leaf = scene.CreateObject("Leaf", &mid);
  auto& onRoot = root.AddComponent<Marker>();
  auto& onLeaf = leaf.AddComponent<Marker>();

  EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(mid.GetComponentInParent<Marker>(), &onRoot);
  // The search upwards begins at the object itself, so the leaf's own marker is found before the
  // root's.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &onLeaf);
  EXPECT_EQ(scene.FindFirst<Marker>(), &onRoot);
  EXPECT_EQ(scene.Find("Leaf"), &leaf);
  EXPECT_EQ(scene.Find("Root/Mid/Leaf"), &leaf);

  root.SetActive(false);
  EXPECT_EQ(scene.FindFirst<Marker>(), nullptr) << "only active objects are searched";
  EXPECT_EQ(scene.Find("Leaf"), nullptr);
  // Unlike Find, a look-up by path also reaches inactive objects.
  EXPECT_EQ(scene.FindByPath("Root/Mid/Leaf"), &leaf);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
  // The argument includes inactive objects. Mid and Leaf have their own flags on and are inactive
  // only through the root.
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(true), &onLeaf);

  root.SetActive(true);
  onRoot.SetEnabled(false);
  EXPECT_EQ(scene.FindFirst<Marker>(), &onRoot) << "disabled components are found";
}

TEST_F(LifecycleTest, LayersOutsideTheThirtyTwoAreRefused) {
  LogCapture log;
  Scene& scene = game.NewScene();
  SceneObject& a = scene.CreateObject("A");
  // A valid layer is set first, so the check below can tell a refused value that leaves the layer
  // alone from one that resets it.
  a.SetLayer(SceneObject::IGNORE_RAYCAST_LAYER);
  // Layers run from 0 to 31, so 32 and -1 are the nearest values outside at either end. Each
  // leaves the layer at 2 and logs one warning.
  a.SetLayer(32);
  a.SetLayer(-1);
  EXPECT_EQ(a.Layer(), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}
