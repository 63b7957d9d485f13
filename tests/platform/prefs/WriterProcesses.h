#pragma once
// Runs the prefs_writer helper as child processes: killed at a random moment, or several at once.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace qv::test {

struct WriterRun {
  std::string output;  // everything the writer printed before it died
  int status = 0;
};

inline pid_t startWriter(const std::vector<std::string>& args, int stdoutFd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>("prefs_writer")};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(QORVA_PREFS_WRITER, argv.data());
  _exit(127);
}

// Starts the writer, lets it run for `life`, kills it and collects what it printed.
inline WriterRun runAndKill(const std::string& db, long first, std::chrono::microseconds life) {
  using Clock = std::chrono::steady_clock;
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = startWriter({db, std::to_string(first)}, fds[1]);
  close(fds[1]);
  WriterRun run;
  char buf[4096];
  auto deadline = Clock::now() + life;
  // Drain while it runs so a full pipe never stalls the writer.
  while (Clock::now() < deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, int(left)) > 0) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      run.output.append(buf, size_t(n));
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, &run.status, 0);
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, size_t(n));
  close(fds[0]);
  return run;
}

// The indices on complete lines; a line cut short was never acknowledged.
inline std::vector<long> acknowledged(const std::string& output) {
  std::vector<long> out;
  size_t start = 0;
  for (size_t nl; (nl = output.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(std::stol(output.substr(start, nl - start)));
  return out;
}

struct KillFigures {
  int kills = 0;
  int killedWhileWriting = 0;
  size_t acknowledgedWrites = 0;
  std::vector<std::string> problems;
};

// Kills writers at random moments, some while the store is still being created, then checks
// that every acknowledged write is there and no write is there in part.
inline KillFigures killWriters(const std::string& db, int kills, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifeMicros(0, 30'000);
  KillFigures f;
  std::vector<long> acked;
  long next = 0;
  for (; f.kills < kills; ++f.kills) {
    WriterRun r = runAndKill(db, next, std::chrono::microseconds(lifeMicros(random)));
    if (!(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL))
      f.problems.push_back("writer ended by itself: " + std::to_string(r.status));
    auto these = acknowledged(r.output);
    if (!these.empty()) {
      ++f.killedWhileWriting;
      next = these.back() + 1;
    }
    acked.insert(acked.end(), these.begin(), these.end());
  }
  f.acknowledgedWrites = acked.size();
  auto store = PrefsStore::open(db);
  for (long i : acked) {
    std::string k = "k" + std::to_string(i);
    if (store->getInt(k + "_a", -1) != i || store->getInt(k + "_b", -1) != i)
      f.problems.push_back("lost acknowledged write " + std::to_string(i));
  }
  std::map<std::string, int32_t> values;
  for (const auto& e : store->entries()) values[e.key] = e.i;
  // A write that committed just before the kill, unacknowledged, is allowed; half of one is not.
  for (const auto& [key, v] : values) {
    std::string other = key;
    if (key.ends_with("_a")) other.back() = 'b';
    else if (key.ends_with("_b")) other.back() = 'a';
    if (!values.count(other) || values[other] != v) f.problems.push_back("half a write under " + key);
  }
  if (!acked.empty() && values["last_a"] < acked.back()) f.problems.push_back("last_a is older than the last acknowledged write");
  return f;
}

// Starts `count` writers of "key<j> = 1" on one store at once; true when all of them succeeded.
inline bool raceWriters(const std::string& db, int count) {
  std::vector<pid_t> pids;
  for (int j = 0; j < count; ++j) pids.push_back(startWriter({db, "key" + std::to_string(j), "once"}, -1));
  bool all = true;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return all;
}

}  // namespace qv::test
