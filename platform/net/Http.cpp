/*
 * Runs each GET on its own thread and brings the answer back through the runtime's posted work.
 * Http::get finds the HttpSystem of the runtime, which either posts a failure or starts a worker.
 * The worker leaves its result in the Mailbox, and onUpdate collects it and joins the thread. Only
 * the mailbox and the finished flags are shared with workers; the State has no lock, so Http's
 * functions belong on one thread.
 */
#include "platform/net/Http.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/HttpTransfer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {

namespace {

// Results cross from the workers to the main thread here.
struct Mailbox {
  // Guards done and running; cancel is atomic because a transfer polls it without the lock.
  std::mutex mutex;
  std::vector<std::pair<Http::Done, HttpResult>> done;
  size_t running = 0;
  std::atomic<bool> cancel{false};
};

// Hands finished results to the runtime's posted work once a frame, and
// waits for its workers when it goes (their transfers end by the timeouts).
class HttpSystem final : public RuntimeSystem {
 public:
  explicit HttpSystem(Runtime& runtime) : runtime_(runtime) { runtime_.addSystem(*this); }
  ~HttpSystem() override {
    runtime_.removeSystem(*this);
    // Set before the joins, so that they wait for an aborted transfer rather than a full one.
    mailbox_->cancel = true;  // nobody is left to hear the answers
    for (Worker& w : workers_)
      if (w.thread.joinable()) w.thread.join();
  }

  Runtime& runtime() const { return runtime_; }

  void start(HttpRequest request, HttpLimits limits, Http::Done done) {
    {
      std::lock_guard lock(mailbox_->mutex);
      // Counted before the thread exists, so pending() cannot miss a request that has just
      // started.
      ++mailbox_->running;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Worker worker{finished, {}};
    // The worker owns copies of all it uses, so later changes to the limits do not reach a running
    // transfer.
    worker.thread = std::thread([mailbox = mailbox_, finished, request = std::move(request),
                                 limits = std::move(limits), done = std::move(done)]() mutable {
      HttpResult result = performGet(request, limits, &mailbox->cancel);
      std::lock_guard lock(mailbox->mutex);
      // Stored and counted down under one lock, so pending() sees the request as either running or
      // done, with no gap between.
      mailbox->done.emplace_back(std::move(done), std::move(result));
      --mailbox->running;
      // Comes last, so the join in onUpdate waits only for the thread to return.
      finished->store(true);
    });
    workers_.push_back(std::move(worker));
  }

  void fail(Http::Done done, std::string why) {
    HttpResult result;
    result.error = std::move(why);
    // Posted rather than called, so the callback does not run inside Http::get.
    runtime_.post([done = std::move(done), result = std::move(result)] { done(result); });
  }

  size_t pending() {
    std::lock_guard lock(mailbox_->mutex);
    return mailbox_->running + mailbox_->done.size();
  }

  void onUpdate() override {
    std::vector<std::pair<Http::Done, HttpResult>> ready;
    {
      std::lock_guard lock(mailbox_->mutex);
      // Swapping keeps the lock short; posting happens after it is released.
      ready.swap(mailbox_->done);
    }
    for (auto& [done, result] : ready)
      runtime_.post([done = std::move(done), result = std::move(result)] { done(result); });
    // A game that probes every second must not pile up finished threads.
    std::erase_if(workers_, [](Worker& w) {
      if (!w.finished->load()) return false;
      // A std::thread destroyed while still joinable ends the program, so the join must precede
      // the erase.
      w.thread.join();
      return true;
    });
  }

 private:
  Runtime& runtime_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::thread thread;
  };
  std::list<Worker> workers_;
};

struct State {
  HttpSystem* system = nullptr;
  bool offline = false;
  HttpLimits limits;
};

State& state() {
  static State s;
  // The static makes the reset hook register once, on first use. Deleting the system in it waits
  // for the workers.
  static const bool registered = [] {
    Statics::onReset("Http", [] {
      delete s.system;
      s.system = nullptr;
      s.offline = false;
      s.limits = {};
    });
    return true;
  }();
  (void)registered;
  return s;
}

HttpSystem& systemOf(Runtime& runtime) {
  State& s = state();
  if (s.system && &s.system->runtime() == &runtime) return *s.system;
  // One system exists at a time: switching runtimes cancels the old one's transfers, and callbacks
  // not yet posted are dropped.
  delete s.system;  // left by another runtime that is still alive
  s.system = new HttpSystem(runtime);
  return *s.system;
}

}  // namespace

void Http::get(Runtime& runtime, HttpRequest request, Done done) {
  HttpSystem& system = systemOf(runtime);
  // Tested before the address, so with the network off even a refused address gets this error.
  if (state().offline) return system.fail(std::move(done), "the network is off");
  if (std::string why = refusedAddress(request); !why.empty()) return system.fail(std::move(done), why);
  system.start(std::move(request), state().limits, std::move(done));
}

void Http::setOffline(bool offline) { state().offline = offline; }
bool Http::offline() { return state().offline; }
HttpLimits& Http::limits() { return state().limits; }
size_t Http::pending() { return state().system ? state().system->pending() : 0; }

}  // namespace qv
