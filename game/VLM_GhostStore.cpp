/*
 * Turns a recorded run into one line of JSON and back. Saving rounds the numbers in ghostJson and
 * hands the text to an atomic write. Loading looks at the file's kind and size before parsing it,
 * then readRun compares the header before it reads the two tracks. A failed check throws Refused,
 * which loadGhost turns into the refused text, so a caller can tell an absent file, a refused one
 * and a playable run apart.
 */
#include "game/VLM_GhostStore.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/app/GameDataFolder.h"
#include "platform/schema/Codec.h"

namespace qv {
namespace {

constexpr const char* kFormat = "qorva hammer ghost";
constexpr int kVersion = 1;
// A full-length run is a few MiB; anything far larger is not a ghost.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// A tenth of a millimetre is far below what a ghost shows, and keeps the files small.
// Adding 0 turns a rounded -0 into 0.
double rounded(float v, double scale) { return std::round(double(v) * scale) / scale + 0.0; }

// Four decimals per coordinate: 1.23456 is written as 1.2346.
Json vec3s(const std::vector<Vec3>& list) {
  Json out = Json::array();
  for (Vec3 v : list) out.push_back({rounded(v.x, 1e4), rounded(v.y, 1e4), rounded(v.z, 1e4)});
  return out;
}

// Six decimals, finer than positions, so rounding stays far inside the 0.01 length tolerance that
// readTrack allows.
Json quats(const std::vector<Quat>& list) {
  Json out = Json::array();
  for (Quat q : list) out.push_back({rounded(q.x, 1e6), rounded(q.y, 1e6), rounded(q.z, 1e6), rounded(q.w, 1e6)});
  return out;
}

Json track(const TransformData& t) {
  return {{"position", vec3s(t.position)}, {"rotation", quats(t.rotation)}, {"scale", vec3s(t.scale)}};
}

// The one exception loadGhost catches; a new check has to throw it for its reason to reach the
// caller.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result refers into v, so v must outlive it.
const Json& member(const Json& v, const char* key) {
  auto it = v.find(key);
  if (it == v.end()) throw Refused(std::string("no \"") + key + "\"");
  return *it;
}

// `n` finite numbers.
std::vector<float> numbers(const Json& v, size_t n, const std::string& where) {
  if (!v.is_array() || v.size() != n) throw Refused(where + " is not a list of " + std::to_string(n) + " numbers");
  std::vector<float> out;
  for (const Json& x : v) {
    if (!x.is_number() || !std::isfinite(x.get<double>())) throw Refused(where + " holds something that is not a finite number");
    out.push_back(x.get<float>());
  }
  return out;
}

// Reads one channel of N numbers per sample. The where text grows on the way down, so a bad entry
// is named exactly, as in body.position[3].
template <class T, size_t N, class Make>
std::vector<T> samples(const Json& parent, const std::string& trackName, const char* channel, int steps, Make make) {
  const Json& list = member(parent, channel);
  const std::string where = trackName + "." + channel;
  if (!list.is_array()) throw Refused(where + " is not a list");
  // VLM_GhostRun::steps() counts positions only; this check makes rotation and scale just as long,
  // so one index means the same step in all three.
  if (list.size() != size_t(steps))
    throw Refused(where + " has " + std::to_string(list.size()) + " samples, not the " + std::to_string(steps) + " steps of the run");
  std::vector<T> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) out.push_back(make(numbers(list[i], N, where + "[" + std::to_string(i) + "]")));
  return out;
}

TransformData readTrack(const Json& root, const char* name, int steps) {
  const Json& t = member(root, name);
  if (!t.is_object()) throw Refused(std::string("\"") + name + "\" is not an object");
  TransformData out;
  auto vec3 = [](const std::vector<float>& n) { return Vec3{n[0], n[1], n[2]}; };
  out.position = samples<Vec3, 3>(t, name, "position", steps, vec3);
  out.scale = samples<Vec3, 3>(t, name, "scale", steps, vec3);
  out.rotation = samples<Quat, 4>(t, name, "rotation", steps, [name](const std::vector<float>& n) {
    const double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2] + double(n[3]) * n[3]);
    // A length of 1.005 passes and 1.02 is refused. The numbers are kept as read, not normalised.
    if (std::abs(length - 1) > 0.01) throw Refused(std::string(name) + ".rotation holds a rotation that is not of unit length");
    return Quat{n[0], n[1], n[2], n[3]};
  });
  return out;
}

// Format and version come first, so a foreign file is refused for what it is before its other
// members are interpreted.
VLM_GhostRun readRun(const Json& root, const std::string& level, float physicsStep) {
  if (!root.is_object()) throw Refused("not a JSON object");
  const Json& format = member(root, "format");
  if (format != kFormat) throw Refused("not a ghost file (format " + format.dump() + ")");
  const Json& version = member(root, "version");
  if (version != kVersion) throw Refused("version " + version.dump() + ", this game reads version 1");
  const Json& name = member(root, "level");
  if (name != level) throw Refused("the ghost of " + name.dump() + ", not of \"" + level + "\"");
  const Json& step = member(root, "physicsStep");
  // The file holds the step rounded to six decimals, so an exact comparison would fail: 1/60 s is
  // stored as 0.016667, about 3e-7 off.
  if (!step.is_number() || std::abs(step.get<double>() - physicsStep) > 1e-6)
    throw Refused("recorded at a physics step of " + step.dump() + " s, the game steps every " + std::to_string(physicsStep) + " s");
  const Json& steps = member(root, "steps");
  // The range is checked in 64 bits, before the count is narrowed to int below.
  if (!steps.is_number_integer() || steps.get<int64_t>() < 1 || steps.get<int64_t>() > kMaxGhostSteps)
    throw Refused("\"steps\" is not a whole number from 1 to " + std::to_string(kMaxGhostSteps));
  VLM_GhostRun run;
  run.level = level;
  // Takes the game's own step rather than the rounded one from the file, so seconds() carries no
  // rounding from storage.
  run.physicsStep = physicsStep;
  run.body = readTrack(root, "body", int(steps.get<int64_t>()));
  run.hammer = readTrack(root, "hammer", int(steps.get<int64_t>()));
  return run;
}

}  // namespace

// Letters, digits, '-' and '_' only, so "Level_1" passes and "Level 1" does not. ghostFile joins
// the name as it stands, so ask this first.
bool isGhostLevelName(const std::string& level) {
  if (level.empty() || level.size() > 100) return false;
  for (char c : level) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path ghostFile(const std::filesystem::path& dataFolder, const std::string& level) {
  return dataFolder / "ghosts" / (level + ".json");
}

std::string ghostJson(const VLM_GhostRun& run) {
  // The reader does not use "seconds"; it follows from the other two values, as 774 steps of 0.02
  // s make 15.48.
  Json root = {{"format", kFormat},
               {"version", kVersion},
               {"level", run.level},
               {"physicsStep", rounded(run.physicsStep, 1e6)},
               {"steps", run.steps()},
               {"seconds", rounded(float(run.seconds()), 1e3)},
               {"body", track(run.body)},
               {"hammer", track(run.hammer)}};
  return root.dump() + "\n";
}

VLM_GhostLoad loadGhost(const std::filesystem::path& file, const std::string& level, float physicsStep) {
  VLM_GhostLoad out;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out.missing = true;
    return out;
  }
  try {
    if (!std::filesystem::is_regular_file(file, ec)) throw Refused("not a file");
    // When the size cannot be found, file_size returns the largest possible value, so that case is
    // refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) throw Refused("larger than any ghost");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Refused("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // and takes the Refused path.
    Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded()) throw Refused("not valid JSON (a cut-off or damaged file)");
    out.run = readRun(root, level, physicsStep);
  } catch (const Refused& e) {
    out.refused = e.what();
  }
  return out;
}

void saveGhost(const std::filesystem::path& file, const VLM_GhostRun& run) { writeFileAtomically(file, ghostJson(run)); }

}  // namespace qv
