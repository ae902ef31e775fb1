// The leaderboard button's side of the games service: it signs the player in and opens
// the leaderboard screen, reports the lifetime sphere count (the preferences key "Sphere",
// read once per physics step) to the game's leaderboard, and signs the player out. The
// games service does the work; Tap only calls it.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::services {

class Tap : public platform::core::Component {
  PW_COMPONENT(Tap)
 public:
  /// The score last read from "Sphere".
  int sphere = 0;

  /// The leaderboard that receives the score: leaderboardId of content/services.json.
  static std::string LeaderBoard();

  void ShowLeaderBoard();
  /// Reports `sphere` as the score.
  void AddCoins();
  void ExitFromGPS();

  static void Describe(platform::core::TypeBuilder<Tap>& t) {
    t.Field("sphere", &Tap::sphere)
        .Method<&Tap::ShowLeaderBoard>("ShowLeaderBoard")
        .Method<&Tap::AddCoins>("AddCoins")
        .Method<&Tap::ExitFromGPS>("ExitFromGPS");
  }

 protected:
  void OnFixedUpdate() override;
};

}  // namespace pw::services
