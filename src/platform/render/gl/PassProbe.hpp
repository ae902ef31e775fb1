// PassProbe: where the window's frame goes, pass by pass. The renderers mark the end of
// each pass they submit (the shadow map, the opaque meshes, the ground, ...); nothing
// happens unless a listener is set, which the render benchmark does to finish the GL
// work after each pass and time it. Main thread only.
#pragma once

namespace pw::platform::render::gl {

class PassProbe {
 public:
  /// Called with the name of the pass just submitted (a string literal).
  using Listener = void (*)(const char* pass);

  static void SetListener(Listener listener) { _listener = listener; }
  static void Mark(const char* pass) {
    if (_listener != nullptr) _listener(pass);
  }

 private:
  static inline Listener _listener = nullptr;
};

}  // namespace pw::platform::render::gl
