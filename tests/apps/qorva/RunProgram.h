#pragma once
// Runs the built qorva program as a child process (no shell) and collects its
// exit status and output, for the end-to-end tests.
#include <filesystem>
#include <string>
#include <vector>

namespace qv::testing {

struct ProgramResult {
  int status = -1;  // exit status; 128 + signal when killed by one
  std::string out, err;
};

ProgramResult runQorvaProgram(const std::vector<std::string>& args,
                              const std::vector<std::string>& extraEnvironment = {});

// A fresh folder below the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);

}  // namespace qv::testing
