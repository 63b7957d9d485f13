/*
 * Prepares networking and the service adapters for one run. Limits and the on/off switch are
 * applied to Http first, then analytics with its remote config source, ads, and the recording
 * adapters are installed through ServiceAdapters. Bad settings, an unusable remote config source
 * or an analytics file that cannot be opened end in PlayRefused, so the run stops with a message
 * instead of starting half configured.
 */
#include "runner/ServiceSetup.h"

#include <filesystem>

#include "runner/OptionValues.h"
#include "runner/PlaySession.h"
#include "platform/adapters/DevAds.h"
#include "platform/adapters/JsonLinesAnalytics.h"
#include "platform/adapters/RecordingServices.h"
#include "platform/net/Http.h"
#include "platform/scenes/SceneApi.h"

namespace qv::app {

namespace {

// The fallback is used only when the key is absent; a key set to an empty string returns that
// empty string.
std::string setting(const ProjectFiles& project, const std::string& key, const std::string& fallback) {
  const auto& settings = project.settings().settings;
  auto it = settings.find(key);
  return it == settings.end() ? fallback : it->second;
}

// The option when given, else the project's setting, else the default.
std::string pick(const std::optional<std::string>& option, const ProjectFiles& project, const std::string& key,
                 const std::string& fallback) {
  // A given option wins even when it is empty.
  return option ? *option : setting(project, key, fallback);
}

// Overrides the Http limits that the project names; an absent or empty setting leaves the current
// limit alone.
void readLimits(const ProjectFiles& project) {
  HttpLimits& limits = Http::limits();
  auto number = [&](const char* key, auto& target, uint64_t most) {
    const std::string text = setting(project, key, "");
    if (text.empty()) return;
    std::optional<uint64_t> v = readUnsigned(text);
    // Zero is refused along with text that is not a number. For a timeout, "600000" is accepted
    // and "600001" is refused.
    if (!v || *v == 0 || *v > most)
      throw PlayRefused(std::string("project.json: settings.") + key + " needs a whole number from 1 to " +
                        std::to_string(most) + ", not \"" + text + "\"");
    // The limit fields may differ in type, so the value is cast to the type of the field being
    // set, after the range check.
    target = static_cast<std::decay_t<decltype(target)>>(*v);
  };
  number("net.connectTimeoutMs", limits.connectTimeoutMs, 600'000);
  number("net.totalTimeoutMs", limits.totalTimeoutMs, 600'000);
  // 64u << 20 is 67108864 bytes, or 64 MiB.
  number("net.maxBodyBytes", limits.maxBodyBytes, 64u << 20);
}

std::shared_ptr<RemoteConfigSource> remoteSource(Runtime& runtime, const ProjectFiles& project,
                                                 const PlayOptions& options) {
  // The option replaces the setting completely; if neither gives a place, an empty source is used.
  std::string where = options.remoteConfig ? *options.remoteConfig : setting(project, "services.remoteConfig", "");
  if (where.empty()) return RemoteConfigSource::empty();
  // A file named in project.json lies in the project; one on the command line is the user's path.
  if (!options.remoteConfig && where.find("://") == std::string::npos) {
    // Text with "://" is taken as a URL and skips this step. Any other setting must resolve inside
    // the project, and the resolved path replaces the relative one.
    std::optional<std::string> inside = project.resolve(where);
    if (!inside) throw PlayRefused("project.json: settings.services.remoteConfig names a file outside the project");
    where = *inside;
  }
  try {
    return RemoteConfigSource::open(runtime, where);
  } catch (const std::runtime_error& e) {
    throw PlayRefused(std::string("--remote-config: ") + e.what());
  }
}

void installAds(Runtime& runtime, const ProjectFiles& project, const PlayOptions& options) {
  const std::string mode = pick(options.ads, project, "services.ads", "earn");
  // "none" returns before an adapter is made, so it is handled here and never reaches the mode
  // parser.
  if (mode == "none") return;
  DevAdMode devMode;
  if (!parseDevAdMode(mode, devMode))
    throw PlayRefused("project.json: settings.services.ads needs earn, fail or none, not \"" + mode + "\"");
  ServiceAdapters::setAds(std::make_shared<DevAds>(runtime, devMode));
}

}  // namespace

void installServices(Runtime& runtime, const ProjectFiles& project, const PlayOptions& options, bool windowed) {
  readLimits(project);
  const std::string network = pick(options.network, project, "services.network", "on");
  if (network != "on" && network != "off")
    throw PlayRefused("project.json: settings.services.network needs on or off, not \"" + network + "\"");
  // Set on every run, for "on" as well as "off", so the switch does not keep a value from earlier
  // in the process.
  Http::setOffline(network == "off");

  // Stays empty when no analytics file was asked for; the adapter is installed either way.
  JsonLinesAnalytics::Sink sink;
  if (options.analytics) {
    try {
      sink = JsonLinesAnalytics::fileSink(*options.analytics);
    } catch (const std::runtime_error& e) {
      throw PlayRefused(e.what());
    }
  }
  ServiceAdapters::setAnalytics(std::make_shared<JsonLinesAnalytics>(remoteSource(runtime, project, options), sink, false));
  installAds(runtime, project, options);
  ServiceAdapters::setReview(std::make_shared<RecordingReview>(runtime));
  ServiceAdapters::setNotifications(std::make_shared<RecordingNotifications>(windowed));
  ServiceAdapters::setSocial(std::make_shared<RecordingSocial>(runtime));
}

}  // namespace qv::app
