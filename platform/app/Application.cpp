/*
 * Answers questions about the application from the current project and keeps the frame pacing
 * values. Identity and build kind are read from the Runtime on each call, while the pacing lives
 * in one shared Pacing object that the setters only store into.
 */
#include "platform/app/Application.h"

#include <set>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {
struct Pacing {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int refreshRate = 60;
  std::set<std::string> warnedKinds;
};

// Created on first use and never freed. The reset assigns defaults in place, so the pointer stays
// valid and values already warned about may be warned about again.
Pacing& pacing() {
  static Pacing* p = [] {
    auto* made = new Pacing();
    Statics::onReset("app.pacing", [made] { *made = {}; });
    return made;
  }();
  return *p;
}

// Null while no Runtime is current; callers then fall back to defaults.
const ProjectSettings* project() { return Runtime::current() ? &Runtime::current()->project() : nullptr; }
}  // namespace

std::string Application::identifier() { return project() ? project()->appId : ProjectSettings{}.appId; }
std::string Application::version() { return project() ? project()->version : ProjectSettings{}.version; }

BuildKind Application::buildKind() {
  const ProjectSettings* p = project();
  if (!p) return BuildKind::Release;
  auto it = p->settings.find("buildKind");
  if (it == p->settings.end() || it->second == "release") return BuildKind::Release;
  if (it->second == "development") return BuildKind::Development;
  // insert reports true only for a value not seen before, so each wrong value is logged once.
  if (pacing().warnedKinds.insert(it->second).second)
    Log::warning("The setting buildKind is \"" + it->second + "\"; it must be \"development\" or \"release\". This is a release build");
  return BuildKind::Release;
}

void Application::setTargetFrameRate(int fps) { pacing().targetFrameRate = fps; }
int Application::targetFrameRate() { return pacing().targetFrameRate; }

void Application::setVSyncCount(int count) {
  if (count < 0 || count > 2) {
    Log::error("The vertical sync count must be 0, 1 or 2, not " + std::to_string(count));
    return;
  }
  pacing().vSyncCount = count;
}
int Application::vSyncCount() { return pacing().vSyncCount; }

int Application::screenRefreshRate() { return pacing().refreshRate; }
void Application::setScreenRefreshRate(int hz) { pacing().refreshRate = hz > 0 ? hz : 60; }

}  // namespace qv
