// Helper process for the crash test: loads the store in the given folder, reports that it is
// ready by writing one byte to standard output, then saves round after round until killed.
#include <chrono>

#include <unistd.h>

#include "SaveStorm.hpp"
#include "platform/prefs/PreferencesStore.hpp"

int main(int argc, char** argv) {
  using namespace pw::platform::prefs;
  if (argc != 2) return 2;
  PreferencesStore store(argv[1]);
  int round = store.GetInt("Round");
  if (::write(STDOUT_FILENO, "r", 1) != 1) return 2;

  // Stops by itself if the test never kills it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    test::FillStormRound(store, ++round);
    if (!store.Save()) return 3;
  }
  return 4;
}
