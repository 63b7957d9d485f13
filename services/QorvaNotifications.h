#pragma once
// The one entry point through which the game asks for a local notification.
// It hands the request to the installed notification service; without one it
// does nothing, so the call is always harmless.
#include <cstdint>
#include <string>

#include "platform/runtime/DateTime.h"

namespace qv {

class QorvaNotifications {
 public:
  static void RegisterNotification(int32_t id, const std::string& title, const std::string& body,
                                   const DateTime& callTime);
};

}  // namespace qv
