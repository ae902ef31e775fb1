// A level built in code (MiniLevel) with the silent audio system, the menu's Play event,
// the pause controller and the music: "Music" holds the controller and its "Menu"
// (volume 0.8) and "Gameplay" (volume 0.6) tracks. Revive requests wait for the test
// to grant them.
#pragma once

#include "audio/MusicController.hpp"
#include "events/UIEventsPublisher.hpp"
#include "levelflow/PauseController.hpp"
#include "outcome/AbstractAdsProvider.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Scene.hpp"
#include "support/MiniLevel.hpp"
#include "support/TestGame.hpp"

namespace pw::test {

/// Never answers: a revive is granted when the test says so.
class WaitingAds : public outcome::AbstractAdsProvider {};

inline platform::audio::AudioClipPtr Track(const char* name) {
  auto clip = std::make_shared<platform::audio::AudioClip>();
  clip->name = name;
  clip->length = 30;
  return clip;
}

class MusicTestLevel {
 public:
  explicit MusicTestLevel(bool changeOnTakeOff = true, float fadeSpeed = 1) {
    game.engine.AddSystem(audio);
    using namespace platform::core;
    Scene& scene = game.Scene();
    SceneObject& levelObject = scene.CreateObject("Level");
    play = &levelObject.AddComponent<events::UIEventsPublisher>();
    pause = &levelObject.AddComponent<levelflow::PauseController>();
    pause->pausePanelObject = &scene.CreateObject("PausePanel");
    level.revive->bypassAdsProvider = false;
    level.revive->adsProvider = &levelObject.AddComponent<WaitingAds>();
    SceneObject& musicObject = scene.CreateObject("Music");
    menu = &scene.CreateObject("Menu", &musicObject).AddComponent<platform::audio::AudioSource>();
    menu->clip = Track("menu_music");
    menu->loop = true;
    menu->SetVolume(0.8f);
    gameplay =
        &scene.CreateObject("Gameplay", &musicObject).AddComponent<platform::audio::AudioSource>();
    gameplay->clip = Track("gameplay_music");
    gameplay->loop = true;
    gameplay->SetVolume(0.6f);
    // Set up before it is created, as a scene file would.
    musicObject.SetActive(false);
    music = &musicObject.AddComponent<audio::MusicController>();
    music->menu = menu;
    music->gameplay = gameplay;
    music->changeMusicOnTakeOff = changeOnTakeOff;
    music->menuMusicFadeOutSpeed = fadeSpeed;
    musicObject.SetActive(true);
    game.Frames(1);
  }

  // The system outlives the engine.
  platform::audio::AudioSystem audio;
  TestGame game;
  MiniLevel level{game};
  events::UIEventsPublisher* play = nullptr;
  levelflow::PauseController* pause = nullptr;
  platform::audio::AudioSource* menu = nullptr;
  platform::audio::AudioSource* gameplay = nullptr;
  audio::MusicController* music = nullptr;
};

}  // namespace pw::test
