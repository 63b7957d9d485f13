// An acknowledged write must survive the process being killed at any moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "TempDir.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

struct WriterRun {
  std::string output;  // everything the writer printed before it died
  int status = 0;
};

// Starts the writer, lets it run for `life`, kills it and collects what it printed.
WriterRun runAndKill(const std::string& db, long first, std::chrono::microseconds life) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::string start = std::to_string(first);
    execl(QORVA_PREFS_WRITER, "prefs_writer", db.c_str(), start.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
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
std::vector<long> acknowledged(const std::string& output) {
  std::vector<long> out;
  size_t start = 0;
  for (size_t nl; (nl = output.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(std::stol(output.substr(start, nl - start)));
  return out;
}

TEST(PrefsCrash, EveryAcknowledgedWriteSurvivesAKill) {
  test::TempDir dir;
  std::string db = dir.file("prefs.db");
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Some kills land while the store is still being created or migrated.
  std::uniform_int_distribution<int> lifeMicros(0, 30'000);

  std::vector<long> acked;
  long next = 0;
  int killedWhileWriting = 0;
  for (int run = 0; run < 60; ++run) {
    WriterRun r = runAndKill(db, next, std::chrono::microseconds(lifeMicros(random)));
    ASSERT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) << "writer ended by itself: " << r.status;
    auto these = acknowledged(r.output);
    if (!these.empty()) {
      ++killedWhileWriting;
      next = these.back() + 1;
    }
    acked.insert(acked.end(), these.begin(), these.end());
  }
  ASSERT_GT(killedWhileWriting, 10) << "too few runs got as far as writing";

  LogCapture log;
  Log::setConsole(false);
  auto store = PrefsStore::open(db);
  Log::setConsole(true);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << "the store did not open clean";
  for (long i : acked) ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i) << "lost acknowledged write " << i;
  // A write that committed just before the kill, unacknowledged, is allowed; anything else is not.
  for (const auto& e : store->entries()) EXPECT_EQ("k" + std::to_string(e.i), e.key);
  std::cout << acked.size() << " acknowledged writes over 60 kills\n";
}

}  // namespace
}  // namespace qv
