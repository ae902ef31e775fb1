// Tilt calibration: the timeline from Play, pauses that stop its wait, a resume that
// recalibrates, one calibration at a time, the recentre control, and a missing target.
#include <gtest/gtest.h>

#include "events/UIEventsPublisher.hpp"
#include "flight/ControlsPrefs.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/TiltInputCalibration.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/TiltInput.hpp"
#include "platform/input/VirtualInput.hpp"
#include "support/DeviceFeed.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using core::Time;
using input::TiltInput;
using pw::flight::ControlsPrefs;
using pw::levelflow::PauseController;
using pw::levelflow::TiltInputCalibration;

namespace {

// A test begins with tilt on, the device held at 30 degrees and one frame run, so the calibration
// already hears Play and the tilt input has a reading.
class TiltCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlsPrefs::SetIsTiltEnabled(true);
    core::Scene& scene = game.NewScene();
    core::SceneObject& level = scene.CreateObject("Level");
    publisher = &level.AddComponent<pw::events::UIEventsPublisher>();
    pause = &level.AddComponent<PauseController>();
    tilt = &scene.CreateObject("Tilt").AddComponent<TiltInput>();
    popup = &scene.CreateObject("Popup");
    popup->SetActive(false);
    core::SceneObject& holder = scene.CreateObject("Calibration");
    // The holder stays inactive until target and popup are set: a calibration added to an active
    // object looks for its target at once and, finding none, switches itself off, as the last test
    // shows.
    holder.SetActive(false);
    calibration = &holder.AddComponent<TiltInputCalibration>();
    calibration->calibrationTarget = tilt;
    calibration->calibrationPopup = popup;
    holder.SetActive(true);
    device.Tilt({0.5f, -0.866f, 0});  // held at 30 degrees
    game.Frames(1);
  }
  /// Runs until this much more scaled time has passed.
  void Scaled(double seconds) {
    // The 1e-9 keeps a rounding error from costing one more frame. While paused, scaled time does
    // not reach the end, so the paused stretch below uses game.Seconds instead.
    const double end = Time::ScaledTimeExact() + seconds - 1e-9;
    while (Time::ScaledTimeExact() < end) game.Frames(1);
  }

  pw::test::TestGame game{pw::test::Services::Platform};
  pw::test::DeviceFeed device{game.Platform().Input()};
  pw::events::UIEventsPublisher* publisher = nullptr;
  PauseController* pause = nullptr;
  TiltInput* tilt = nullptr;
  core::SceneObject* popup = nullptr;
  TiltInputCalibration* calibration = nullptr;
};

}  // namespace

TEST_F(TiltCalibrationTest, ThePopupShowsAfterTheDelayAndTheOffsetIsSetThreeSecondsLater) {
  publisher->PublishPlay();
  Scaled(7.9);
  EXPECT_FALSE(popup->ActiveSelf());
  Scaled(0.2);
  EXPECT_TRUE(popup->ActiveSelf()) << "8 s after Play";
  EXPECT_EQ(tilt->centreAngleOffset, 0);
  // Brings the time from Play to 10.9 s, just short of 8 + 3 = 11; the next step goes to 11.1.
  Scaled(2.8);
  EXPECT_EQ(tilt->centreAngleOffset, 0);
  Scaled(0.2);
  EXPECT_NEAR(tilt->centreAngleOffset, -30, 0.01);
  EXPECT_FALSE(popup->ActiveSelf());
  game.Frames(2);
  EXPECT_NEAR(input::VirtualInput::GetAxis("Roll"), 0, 1e-4) << "the way it is held is level";
  device.Tilt({0, -1, 0});  // upright: 30 degrees to the left of the player's own level
  game.Frames(2);
  // The offset of -30 is added to the angle: 30 - 30 gave level above, and upright gives 0 - 30,
  // which over the full angle of 40 is a roll of -0.75.
  EXPECT_NEAR(input::VirtualInput::GetAxis("Roll"), -30.0f / 40.0f, 1e-3);
}

TEST_F(TiltCalibrationTest, PausedTimeDoesNotCountAndTheResumeCalibratesOnce) {
  publisher->PublishPlay();
  Scaled(9);  // popup up, 1 s into the wait
  ASSERT_TRUE(popup->ActiveSelf());
  pause->SetEnabled(true);
  pause->Pause();
  game.Seconds(10);  // real time; the scaled wait stands still
  EXPECT_EQ(tilt->centreAngleOffset, 0);
  device.Tilt({0, -1, 0});  // the player holds it upright now
  pause->Unpause();         // WaitSeconds 0: the resume is raised in the next frames
  game.Frames(2);
  EXPECT_TRUE(popup->ActiveSelf()) << "the resume's calibration shows the popup at once";
  Scaled(2.5);
  EXPECT_EQ(tilt->centreAngleOffset, 0) << "the replaced calibration never measures";
  // The calibration cut off by the pause had 2 s left and would have hidden the popup by now.
  EXPECT_TRUE(popup->ActiveSelf());
  Scaled(0.6);
  EXPECT_NEAR(tilt->centreAngleOffset, 0, 0.01) << "measured upright, 3 s after the resume";
  // An upright hold measures 0, the value the offset already had, so the hidden popup and the flag
  // are what show that the calibration finished.
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_FALSE(calibration->IsCalibrating());
}

TEST_F(TiltCalibrationTest, RecentreSetsTheOffsetAtOnceAndDropsARunningCalibration) {
  calibration->Calibrate();
  EXPECT_TRUE(popup->ActiveSelf());
  // Measures in the call itself, with no frame run in between, and must also end the calibration
  // begun above, which would otherwise measure again 3 s later.
  calibration->Recentre();
  EXPECT_NEAR(tilt->centreAngleOffset, -30, 0.01);
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_FALSE(calibration->IsCalibrating());
}

TEST_F(TiltCalibrationTest, ADisableHidesThePopupOfACalibrationItCutShort) {
  calibration->Calibrate();
  ASSERT_TRUE(popup->ActiveSelf());
  calibration->SetEnabled(false);
  EXPECT_FALSE(popup->ActiveSelf());
  // Outlasts the 3 s wait, so a measurement still pending would have moved the offset to -30.
  Scaled(4);
  EXPECT_EQ(tilt->centreAngleOffset, 0);
}

TEST_F(TiltCalibrationTest, WithTiltOffNothingCalibrates) {
  ControlsPrefs::SetIsTiltEnabled(false);
  publisher->PublishPlay();
  calibration->Calibrate();
  calibration->Recentre();
  // Past the 11 s at which a calibration begun by Play would have measured.
  Scaled(12);
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_EQ(tilt->centreAngleOffset, 0);
}

TEST_F(TiltCalibrationTest, TheTiltInputTakesThePlayersSensitivity) {
  // Less than the 30 degrees of the hold, so the axis has to stop at 1: 30 / 20 would be 1.5.
  ControlsPrefs::SetTiltFullAngle(20);
  game.Frames(3);  // given in a frame, used the next, read from the frame after
  EXPECT_EQ(tilt->fullTiltAngle, 20);
  EXPECT_NEAR(input::VirtualInput::GetAxis("Roll"), 1, 1e-4) << "30 degrees of 20: full";
  ControlsPrefs::SetTiltFullAngle(500);
  EXPECT_EQ(ControlsPrefs::TiltFullAngle(), ControlsPrefs::MAX_TILT_FULL_ANGLE);
}

TEST(TiltCalibration, WithoutATargetItLogsOneLineAndSwitchesItselfOff) {
  pw::test::TestGame game;
  core::LogCapture log;
  core::SceneObject& holder = game.NewScene().CreateObject("Calibration");
  auto& calibration = holder.AddComponent<TiltInputCalibration>();
  EXPECT_FALSE(calibration.Enabled());
  EXPECT_EQ(log.Count(core::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(core::LogLevel::Error, "Calibration: TiltInputCalibration needs"));
  // The event is shared by the whole program, so a component that gives up must leave no
  // subscription behind.
  EXPECT_FALSE(pw::events::UIEventsPublisher::OnPlayEvent.HasSubscribers());
}
