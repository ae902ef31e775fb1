// The order of the systems in the frame, in one place. Every step of the frame (the
// frame's start, each physics step, drawing, scene loads) calls the systems in this
// order, whoever made them and whenever they were added (Engine::AddSystem's place):
//
//   INPUT            the devices, the script (a device source of input, so it plays like
//                    a player's devices), then the named axes and buttons, once: every
//                    later reader of the frame sees the same input.
//   POINTER_ROUTING  the UI's routing of the frame's pointer events, right after input
//                    has written them, so a tap reaches its button before anything else
//                    runs in the frame.
//   PLAYERS          the game's systems that play as a person would (the autopilot, the
//                    pause shortcut): they read this frame's input and click through the
//                    pointer path at the frame's start, as a player's click does, before
//                    the simulation moves.
//   SERVICES         the results of the services beyond the engine (an ad loaded, a sign-in,
//                    a reminder due) are handed to the game at the frame's start, after
//                    the players' clicks, before anything moves: never in the middle of
//                    a component's call.
//   AUDIO            every playing source advances by the frame's real time (including
//                    one a click just started, as for a player's click); at drawing time
//                    the back end hears the voices after the late per-frame calls moved
//                    the listener.
//   PHYSICS          follows the frame's time for the drawing fraction at the start, and
//                    steps the world after the components' fixed-step calls.
//   OBSERVERS        the game's systems that watch the frame once it has run (the trace):
//                    at drawing time, after the per-frame and late calls, before drawing.
//   RENDERER         the window's drawing, last: it draws what the whole frame made.
#pragma once

namespace pw::platform::app {

struct SystemOrder {
  static constexpr int INPUT = 100;
  static constexpr int POINTER_ROUTING = 200;
  static constexpr int PLAYERS = 300;
  static constexpr int SERVICES = 350;
  static constexpr int AUDIO = 400;
  static constexpr int PHYSICS = 500;
  static constexpr int OBSERVERS = 600;
  static constexpr int RENDERER = 700;
};

}  // namespace pw::platform::app
