/*
 * Looks up the notification service on each call instead of keeping a pointer, so a request uses
 * whichever service is installed then.
 */
#include "services/QorvaNotifications.h"

#include "platform/adapters/ServiceAdapters.h"

namespace qv {

void QorvaNotifications::RegisterNotification(int32_t id, const std::string& title, const std::string& body,
                                              const DateTime& callTime) {
  if (NotificationService* service = ServiceAdapters::notifications()) service->schedule(id, title, body, callTime);
}

}  // namespace qv
