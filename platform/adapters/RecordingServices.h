#pragma once
// Review, notification and social-network services that serve nothing but
// record what was asked and say so in the log; tests and the runner read the
// records. A notification may also go to the desktop's notification service
// (notify-send) when one exists and it was asked for.
#include <memory>
#include <string>
#include <vector>

#include "platform/adapters/ServiceAdapters.h"

namespace qv {

class Runtime;

class RecordingReview final : public ReviewService {
 public:
  explicit RecordingReview(Runtime& runtime, bool requestsSucceed = true)
      : runtime_(runtime), succeed_(requestsSucceed) {}
  void requestReviewFlow(std::function<void(bool ok, std::string flow)> done) override;
  void launchReviewFlow(const std::string& flow) override;
  void setRequestsSucceed(bool on) { succeed_ = on; }

  int requests = 0;
  int launches = 0;

 private:
  Runtime& runtime_;
  bool succeed_;
};

class RecordingNotifications final : public NotificationService {
 public:
  struct Request {
    int id;
    std::string title, body;
    DateTime callTime;
  };
  explicit RecordingNotifications(bool toDesktop = false) : toDesktop_(toDesktop) {}
  void schedule(int id, const std::string& title, const std::string& body, const DateTime& callTime) override;
  std::vector<Request> requests;

 private:
  bool toDesktop_;
};

class RecordingSocial final : public SocialService, public std::enable_shared_from_this<RecordingSocial> {
 public:
  explicit RecordingSocial(Runtime& runtime, bool initialiseSucceeds = true)
      : runtime_(runtime), succeed_(initialiseSucceeds) {}
  bool isInitialized() const override { return initialized_; }
  void initialize(std::function<void()> done) override;
  void activateApp() override;
  int activations = 0;

 private:
  Runtime& runtime_;
  bool succeed_;
  bool initialized_ = false;
};

}  // namespace qv
