/*
 * Starts the qorva program for the end-to-end tests and provides the temporary folders and file
 * helpers they use. runQorvaProgram sends the child's output to two files in a TempFolder of its
 * own, waits for the child to end, then reads the files back before the folder goes. The call
 * blocks for as long as the program runs.
 */
#include "tests/apps/qorva/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qv::testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test programs apart, the counter the folders within one.
  path_ = std::filesystem::temp_directory_path() /
          ("qorva_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Process ids are reused, so an earlier process may have left a folder of this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

ProgramResult runQorvaProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
  TempFolder capture;
  std::string outPath = capture.file("out"), errPath = capture.file("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Files take output of any length, whereas a pipe nobody reads would fill up and block the
  // child.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> argStrings{QORVA_PROGRAM};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into argStrings, which must not change from here until the spawn.
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The extra entries replace inherited ones of the same name.
  std::vector<std::string> envStrings(extraEnvironment);
  // The "=" is part of the comparison, so an extra HOME= does not drop HOMEPAGE=.
  auto overridden = [&](std::string_view entry) {
    for (const auto& extra : extraEnvironment)
      if (entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1)) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, QORVA_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + std::string(QORVA_PROGRAM));
  int status = 0;
  waitpid(pid, &status, 0);
  ProgramResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = readText(outPath);
  result.err = readText(errPath);
  return result;
}

}  // namespace qv::testing
