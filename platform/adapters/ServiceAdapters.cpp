/*
 * Keeps the installed services in one process-wide holder that getters and setters both reach
 * through installed(). The holder shares ownership of each service, while the getters give out
 * plain pointers that own nothing. Such a pointer is null until a service is set, and can be left
 * dangling once that service is replaced or reset, so it is better fetched again than stored.
 */
#include "platform/adapters/ServiceAdapters.h"

#include "platform/runtime/Statics.h"

namespace qv {

namespace {
struct Installed {
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<AdService> ads;
  std::shared_ptr<ReviewService> review;
  std::shared_ptr<NotificationService> notifications;
  std::shared_ptr<SocialService> social;
};

Installed& installed() {
  static Installed services;
  // Initialising a static makes the registration run once, on the first call to installed(). Until
  // then there is nothing to reset.
  static const bool registered = [] {
    // Assigning an empty holder releases the services but keeps the holder itself, so new ones can
    // be installed afterwards. A static needs no capture.
    Statics::onReset("ServiceAdapters", [] { services = {}; });
    return true;
  }();
  (void)registered;
  return services;
}
}  // namespace

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached by a value outside the enumerators, such as one made by a cast; callers still get a
  // valid string.
  return "?";
}

AnalyticsService* ServiceAdapters::analytics() { return installed().analytics.get(); }
AdService* ServiceAdapters::ads() { return installed().ads.get(); }
ReviewService* ServiceAdapters::review() { return installed().review.get(); }
NotificationService* ServiceAdapters::notifications() { return installed().notifications.get(); }
SocialService* ServiceAdapters::social() { return installed().social.get(); }

void ServiceAdapters::setAnalytics(std::shared_ptr<AnalyticsService> s) { installed().analytics = std::move(s); }
void ServiceAdapters::setAds(std::shared_ptr<AdService> s) { installed().ads = std::move(s); }
void ServiceAdapters::setReview(std::shared_ptr<ReviewService> s) { installed().review = std::move(s); }
void ServiceAdapters::setNotifications(std::shared_ptr<NotificationService> s) {
  installed().notifications = std::move(s);
}
void ServiceAdapters::setSocial(std::shared_ptr<SocialService> s) { installed().social = std::move(s); }

}  // namespace qv
