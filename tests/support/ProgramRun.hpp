// Runs the paperwing program as outside checks do and collects its output lines.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.hpp"

namespace pw::test {

struct ProgramRun {
  int status = -1;
  std::vector<std::string> out;
  std::vector<std::string> err;
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Runs PAPERWING_EXE with these arguments, its output kept in the folder.
inline ProgramRun RunPaperwing(const std::string& args, const TempFolder& folder) {
  auto out = folder.Path() / "stdout.txt";
  auto err = folder.Path() / "stderr.txt";
  std::string command =
      std::string(PAPERWING_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
  int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadLines(out);
  run.err = ReadLines(err);
  return run;
}

}  // namespace pw::test
