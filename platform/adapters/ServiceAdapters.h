#pragma once
// The outside services behind the framework's facades, as the engine offers
// them: analytics with remote configuration, ads, in-app review, local
// notifications and the social network. The framework's bindings reach them
// only through these interfaces; which implementation serves each one is the
// application's choice (project.json, runner options), and tests install
// their own. Nothing is installed until someone does, and the installed
// services are dropped with the runtime's statics.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/DateTime.h"

namespace qv {

enum class ProgressionStatus { Start, Complete, Fail };
const char* progressionStatusName(ProgressionStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void initialize() = 0;
  virtual void designEvent(const std::string& eventId) = 0;
  virtual void designEvent(const std::string& eventId, float value) = 0;
  // `id2` is empty for a one-part progression.
  virtual void progressionEvent(ProgressionStatus status, const std::string& id1, const std::string& id2 = "") = 0;
  // nullopt when the remote configuration has no such key (or is not ready).
  virtual std::optional<std::string> remoteValue(const std::string& key) = 0;
  virtual bool remoteReady() const = 0;
};

enum class AdKind { Interstitial, Rewarded };

// What one show reports back; every call arrives on the main thread. A
// rewarded show calls exactly one of onEarn and onFail.
struct AdOutcome {
  std::function<void()> onShow, onClose, onFail, onEarn, onClick;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void show(AdKind kind, const std::string& placement, AdOutcome outcome) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // `done(ok, flow)` on the main thread; `flow` is what launchReviewFlow takes.
  virtual void requestReviewFlow(std::function<void(bool ok, std::string flow)> done) = 0;
  virtual void launchReviewFlow(const std::string& flow) = 0;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void schedule(int id, const std::string& title, const std::string& body, const DateTime& callTime) = 0;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool isInitialized() const = 0;
  // `done` runs on the main thread once the attempt has ended, successful or not.
  virtual void initialize(std::function<void()> done) = 0;
  virtual void activateApp() = 0;
};

class ServiceAdapters {
 public:
  static AnalyticsService* analytics();
  static AdService* ads();
  static ReviewService* review();
  static NotificationService* notifications();
  static SocialService* social();

  static void setAnalytics(std::shared_ptr<AnalyticsService> service);
  static void setAds(std::shared_ptr<AdService> service);
  static void setReview(std::shared_ptr<ReviewService> service);
  static void setNotifications(std::shared_ptr<NotificationService> service);
  static void setSocial(std::shared_ptr<SocialService> service);
};

}  // namespace qv
