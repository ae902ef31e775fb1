// AudioSystem: audio's part of the frame, and the owner of the back end.
//   BeforeFrame (frame step 1): every playing source advances by the frame's real time,
//     so a clip started during a frame has played that frame's length when the next one
//     begins. Audio does not follow the time scale: at time scale 0 the music goes on.
//   Render (frame step 4): the back end hears every voice's settings and position and the
//     listener's pose, after the camera rig has moved.
// Create it before the first scene loads and add it to the engine; it must outlive the
// engine (the engine's last scene stops its sources on the way out). One at a time.
// Main thread only.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Engine.hpp"

namespace pw::platform::audio {

class AudioSystem final : public core::EngineSystem {
 public:
  /// nullptr: the silent back end.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system of this process, or nullptr (then sources keep their state but
  /// nothing advances them and no back end hears them).
  static AudioSystem* Current() { return _current; }
  AudioBackend& Backend() const { return *_backend; }
  /// Hands the sound over to another back end (the window's mixer) before any source
  /// plays: it hears the listener's pause and volumes at once. nullptr: silent.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  void BeforeFrame(core::Scene& scene) override;
  void Render(core::Scene& scene) override;

 private:
  void TellListener();
  static inline AudioSystem* _current = nullptr;
  std::unique_ptr<AudioBackend> _backend;
};

}  // namespace pw::platform::audio
