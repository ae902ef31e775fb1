// Replays fuzz corpora without libFuzzer, so every build's tests run the seeds and the
// regression cases a fuzz run found:
//   pw_fuzz_replay TARGET FOLDER...   (every file of each folder through TARGET)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pw_fuzz_replay TARGET FOLDER...\n");
    return 2;
  }
  const pw::fuzz::NamedTarget* target = nullptr;
  for (const auto& t : pw::fuzz::TARGETS) {
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  }
  if (target == nullptr) {
    std::fprintf(stderr, "pw_fuzz_replay: no target '%s'\n", argv[1]);
    return 2;
  }
  pw::fuzz::SetUp();
  std::vector<std::filesystem::path> files;
  for (int i = 2; i < argc; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("pw_fuzz_replay %s: %zu inputs\n", target->name, files.size());
  return files.empty() ? 1 : 0;
}
