#pragma once
// Facts about the running application and the frame pacing a window follows.
// Headless, the pacing values are only kept (tests and the framework read
// them); a Window applies them every frame.
#include <string>

namespace qv {

enum class BuildKind { Development, Release };

class Application {
 public:
  // From the project: "applicationId" and "version".
  static std::string identifier();
  static std::string version();
  // From the project's settings "buildKind": "development" or "release". Without it a build is a
  // release build, so debug tools stay hidden unless asked for; another value is a warning (once).
  static BuildKind buildKind();
  static bool isDevelopmentBuild() { return buildKind() == BuildKind::Development; }

  // Frames per second to aim for when vertical sync is off or not granted; 0 or less (the default)
  // aims for the display's refresh rate.
  static void setTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();
  // 0: off; 1: wait for every refresh of the display; 2: every second one. Other values are refused (logged).
  static void setVSyncCount(int count);
  static int vSyncCount();
  // The display's refresh rate in Hz; 60 when it is not known (headless).
  static int screenRefreshRate();
  static void setScreenRefreshRate(int hertz);
};

}  // namespace qv
