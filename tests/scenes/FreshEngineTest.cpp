// A new engine is a clean process: after a level has been played (Play pressed, the
// aeroplane flown, settings changed on the way), the next game starts from start-up
// values everywhere the game keeps process-wide data, with no reset call in between.
#include <gtest/gtest.h>

#include <string>

#include "events/UIEventsPublisher.hpp"
#include "flight/ControlsPrefs.hpp"
#include "levelflow/StartLevelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

namespace pw {
namespace {

namespace audio = platform::audio;
namespace core = platform::core;
namespace input = platform::input;
namespace physics = platform::physics;
namespace prefs = platform::prefs;
namespace render = platform::render;
namespace ui = platform::ui;
using test::Services;
using test::TestGame;

// Plays a level in one game, pushes process-wide values of many subsystems away from their
// defaults, then builds a second game and reads them back. The inner block is what makes this
// work: the first game is destroyed at its closing brace, before the second is constructed. The
// assertions inside the block show that the level really ran and that some of the changes took
// hold, since the checks at the end would prove little if nothing had been altered.
TEST(FreshEngineTest, TheNextGameStartsFromStartUpValuesAfterALevelWasPlayed) {
  test::TempFolder folder;
  // Folder and store are declared outside the block, so they outlive the first game, which is
  // handed a pointer to the store.
  prefs::PreferencesStore store(folder.Path());
  {
    TestGame game{Services::Platform};
    // Comes after the game is built, because a new game starts with a store of its own, and before
    // the load, so that the level already uses the temporary one.
    prefs::PreferencesStore::SetCurrent(&store);
    ASSERT_TRUE(game.Load("Level1"));
    game.Seconds(2.2);  // the menu reveals Play
    core::SceneObject* play = game.Scene().Find("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(ui::PointerRouter::Main().ClickObject(*play), play);
    TestGame::Axis("Pitch", -0.3f);
    game.Seconds(3);
    ASSERT_TRUE(game.Scene().FindFirst<levelflow::StartLevelController>()->levelStarted());
    ASSERT_NE(render::Camera::Main(), nullptr);
    // Shows that the level's objects subscribed to this static event, which gives the zero count
    // at the end its meaning.
    ASSERT_GT(events::UIEventsPublisher::OnPlayEvent.SubscriptionCount(), 0u);

    // No frame runs from here to the end of the block, so the game has no chance to change these
    // values back.
    pickups::PickupSphere::growingEnabled = true;
    core::Time::SetTimeScale(0.5f);
    input::DeviceInput::Current().KeyEvent("A", true);
    // Pressed without a matching release, so the pointer is still held when the game ends.
    ui::PointerRouter::Main().Down(0, 10, 10);
    ui::Canvas::SetScreenSize(800, 600);
    render::Screen::SetResolution(1280, 720, true);
    render::QualitySettings::SetQualityLevel(render::QualitySettings::LOW);
    audio::AudioListener::SetPaused(true);
    audio::AudioListener::SetVolume(0.25f);
    physics::Physics::SetGravity({0, -1, 0});
    physics::Physics::SetLayerCollision(5, 0, false);
    physics::Physics::queriesHitTriggers = false;
    flight::ControlsPrefs::SetIsInversePitch(true);
    ASSERT_TRUE(ui::PointerRouter::Main().IsPressed(0));
    // The preference has reached the temporary store, which keeps its 1 after the game is gone.
    ASSERT_EQ(store.GetInt(flight::ControlsPrefs::PREF_KEY_INVERSE_PITCH), 1);
  }

  TestGame next{Services::Platform};
  // The second game has not run a frame yet, so its clock can be compared with exact zeros.
  EXPECT_EQ(core::Time::FrameCount(), 0);
  EXPECT_EQ(core::Time::RealTimeExact(), 0.0);
  EXPECT_EQ(core::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(input::VirtualInput::IsVirtualAxisRegistered("Pitch"));
  EXPECT_FALSE(input::DeviceInput::Current().GetKey("A"));
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(0));
  EXPECT_EQ(ui::Canvas::ScreenWidth(), ui::Canvas::DEFAULT_SCREEN_WIDTH);
  EXPECT_EQ(ui::Canvas::ScreenHeight(), ui::Canvas::DEFAULT_SCREEN_HEIGHT);
  EXPECT_EQ(render::Screen::Width(), render::Screen::DEFAULT_WIDTH);
  EXPECT_FALSE(render::Screen::FullScreen());
  EXPECT_EQ(render::QualitySettings::QualityLevel(), render::QualitySettings::DEFAULT_LEVEL);
  EXPECT_EQ(render::Camera::Main(), nullptr);
  EXPECT_FALSE(audio::AudioListener::IsPaused());
  EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
  EXPECT_TRUE(audio::AudioLog::Entries().empty());
  EXPECT_EQ(physics::Physics::Gravity().y, -9.81f);
  EXPECT_TRUE(physics::Physics::LayersCollide(5, 0));
  EXPECT_TRUE(physics::Physics::queriesHitTriggers);
  EXPECT_FALSE(pickups::PickupSphere::growingEnabled);
  EXPECT_EQ(events::UIEventsPublisher::OnPlayEvent.SubscriptionCount(), 0u);
  EXPECT_TRUE(prefs::PreferencesStore::Current().FilePath().empty())
      << "the store set for the last game is not this one's";
  // The old store still says 1, so this fails if either that store or a value read from it
  // survives into the new game.
  EXPECT_FALSE(flight::ControlsPrefs::IsInversePitch()) << "read afresh, from this game's store";
}

}  // namespace
}  // namespace pw
