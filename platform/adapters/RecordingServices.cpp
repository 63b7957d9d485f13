/*
 * Records review, notification and social requests, logs them and answers with a preset result.
 * Callbacks are posted to the runtime, so they do not run inside the request itself. A
 * notification can also be passed to the desktop by running another program.
 */
#include "platform/adapters/RecordingServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

// POSIX leaves this declaration to the program; it hands the child the same environment.
extern char** environ;

namespace qv {

namespace {
// Started without a shell, the texts as plain arguments; a missing program
// only means the desktop shows nothing.
#ifdef __EMSCRIPTEN__
// A page starts no programs: as with notify-send missing, the notification is only logged.
void desktopNotification(const std::string&, const std::string&) {}
#else
void desktopNotification(const std::string& title, const std::string& body) {
  // The "--" ends the options, so a title that starts with a dash is still read as text. The list
  // must end with a null pointer.
  const char* argv[] = {"notify-send", "--", title.c_str(), body.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
    int status = 0;
    // Collects the child so that it does not remain as a zombie. The caller is blocked until
    // notify-send exits, and its status is not used.
    waitpid(pid, &status, 0);
  }
}
#endif
}  // namespace

void RecordingReview::requestReviewFlow(std::function<void(bool ok, std::string flow)> done) {
  ++requests;
  Log::info("Review: a review flow was requested.");
  // Copied now, so a later setRequestsSucceed does not change an answer already on its way.
  const bool ok = succeed_;
  runtime_.post([done = std::move(done), ok] { done(ok, ok ? "review-flow" : ""); });
}

void RecordingReview::launchReviewFlow(const std::string&) {
  ++launches;
  Log::info("Review: the review flow was launched.");
}

void RecordingNotifications::schedule(int id, const std::string& title, const std::string& body,
                                      const DateTime& callTime) {
  requests.push_back({id, title, body, callTime});
  Log::info("Notifications: #" + std::to_string(id) + " \"" + title + "\" at " + callTime.toIso8601() + ".");
  // Sent to the desktop at once; callTime is recorded and logged but delays nothing.
  if (toDesktop_) desktopNotification(title, body);
}

void RecordingSocial::initialize(std::function<void()> done) {
  Log::info("Social: initialising.");
  const bool ok = succeed_;
  // Holds the service weakly, yet runs done even if the service is gone by then. The flag is set
  // first so that done can already read it through isInitialized.
  runtime_.post([weak = weak_from_this(), ok, done = std::move(done)] {
    if (auto self = weak.lock()) self->initialized_ = ok;
    if (done) done();
  });
}

void RecordingSocial::activateApp() {
  ++activations;
  Log::info("Social: app activation reported.");
}

}  // namespace qv
