// Prints the summary tables of a benchmark run from the files it left:
//   bench_summary [--suite DIR] [--peers DIR]
// --suite: a folder of Google Benchmark JSON reports, one per program.
// --peers: a folder of rounds (round-1, round-2, ...), each holding our
//          programs' JSON reports and the peer's result files (godot-CASE.json).
// Figures of several rounds are medians; a ratio is of the two medians.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using Figure = std::optional<double>;

// The suite table and the goals both loop up to this count. Set above the levels that ran, the
// shipped-level goal reads "not run"; set below, the extra levels go unseen.
constexpr int kShippedLevels = 8;  // bench_hammer's BM_HammerShippedLevel/1 ... /8

// ---- reading the reports ----

struct Reports {
  std::vector<Json> rows;              // every benchmark row of every report
  std::map<std::string, Json> peer;    // the peer's results by case
  int cpus = 0;
};

// The benchmark library writes an undefined counter (the variation of a counter whose mean is
// 0) as a bare NaN or inf, which is not JSON; it is read as null, a figure that is not there.
Json readJson(const fs::path& p) {
  // A file that cannot be opened yields empty text, which then fails to parse like any other bad
  // file.
  std::ifstream in(p);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Group 1 keeps the colon and its spaces while the sign is dropped, so `"cv": -nan,` becomes
  // `"cv": null,`.
  static const std::regex undefined(R"((:\s*)-?(NaN|nan|inf|Infinity)\b)");
  // With exceptions off, bad input gives a discarded value, which the caller must test for before
  // using it.
  return Json::parse(std::regex_replace(text, undefined, "$1null"), nullptr, false);
}

// A folder that does not exist gives empty reports, which later show as "-" and "not run" instead
// of stopping the program.
Reports readFolder(const fs::path& dir) {
  Reports r;
  if (!fs::is_directory(dir)) return r;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    Json doc = readJson(e.path());
    if (doc.is_discarded()) {
      std::fprintf(stderr, "bench_summary: %s is not JSON; skipped\n", e.path().c_str());
      continue;
    }
    const std::string stem = e.path().stem().string();
    // Peer files have their own layout, so they are stored whole and kept out of the rows.
    // Dropping the six characters of the prefix turns godot-timers into the case "timers".
    if (stem.rfind("godot-", 0) == 0) {
      r.peer[stem.substr(6)] = doc;
      continue;
    }
    if (doc.contains("context")) r.cpus = doc["context"].value("num_cpus", 0);
    for (auto& b : doc.value("benchmarks", Json::array())) r.rows.push_back(b);
  }
  return r;
}

// Each row carries its own unit, so rows must pass through here before they are compared: 2.5 with
// unit "ms" becomes 2500. A row without a unit is taken as nanoseconds, and "us" falls through to
// the last return unchanged.
double toMicros(const Json& row, const char* key) {
  const std::string unit = row.value("time_unit", "ns");
  const double v = row.value(key, 0.0);
  if (unit == "ns") return v / 1000;
  if (unit == "ms") return v * 1000;
  if (unit == "s") return v * 1e6;
  return v;
}

// Whether a run name ("BM_X/owners:1/iterations:20/manual_time") names the
// benchmark `name` ("BM_X/owners:1"), whatever options follow it.
bool names(const std::string& runName, const std::string& name) {
  // The character after the prefix must be a slash. Otherwise "BM_FrameUpdating/10000" would also
  // pick up the run "BM_FrameUpdating/100000", where the next character is a 0.
  return runName.rfind(name, 0) == 0 && (runName.size() == name.size() || runName[name.size()] == '/');
}

// The row of the benchmark `name`: the median of its repetitions when it has
// them, else its one run.
const Json* row(const Reports& r, const std::string& name) {
  // The pointer returned points into r.rows, so it holds only while those reports live and their
  // rows are not added to.
  const Json* single = nullptr;
  for (const Json& b : r.rows) {
    if (!names(b.value("run_name", ""), name)) continue;
    if (b.value("run_type", "") == "aggregate") {
      // A median wins even when a plain run was seen first; the other aggregates, such as the
      // mean, are passed over.
      if (b.value("aggregate_name", "") == "median") return &b;
    } else if (!single) {
      single = &b;
    }
  }
  return single;
}

Figure micros(const Reports& r, const std::string& name) {
  // For a benchmark with manual timing, the library writes the manual time under real_time, so
  // this one key serves both kinds.
  if (const Json* b = row(r, name)) return toMicros(*b, "real_time");
  return std::nullopt;
}

// The library writes counters as extra fields of the row, in whatever unit the benchmark chose, so
// nothing is converted here. A null left by readJson fails the number test and counts as missing.
Figure counter(const Reports& r, const std::string& benchmark, const std::string& name) {
  const Json* b = row(r, benchmark);
  if (!b || !b->contains(name) || !(*b)[name].is_number()) return std::nullopt;
  return (*b)[name].get<double>();
}

// An absent case, an absent field and a field that is not a number all give the same missing
// figure.
Figure peerField(const Reports& r, const std::string& c, const std::string& field) {
  auto it = r.peer.find(c);
  if (it == r.peer.end() || !it->second.contains(field) || !it->second[field].is_number()) return std::nullopt;
  return it->second[field].get<double>();
}

// ---- arithmetic on figures that may be missing ----

Figure minus(Figure a, Figure b) { return a && b ? Figure(*a - *b) : std::nullopt; }
// A zero divisor gives a missing figure, so no ratio prints as infinite.
Figure over(Figure a, Figure b) { return a && b && *b != 0 ? Figure(*a / *b) : std::nullopt; }
Figure scaled(Figure a, double k) { return a ? Figure(*a * k) : std::nullopt; }

// Missing figures are left out rather than counted as zero: 4, missing and 6 give the median of 4
// and 6, which is 5.
Figure median(std::vector<Figure> v) {
  std::vector<double> xs;
  for (auto& f : v)
    if (f) xs.push_back(*f);
  if (xs.empty()) return std::nullopt;
  std::sort(xs.begin(), xs.end());
  size_t n = xs.size();
  return n % 2 ? xs[n / 2] : (xs[n / 2 - 1] + xs[n / 2]) / 2;
}

// The unit is appended as it stands, so callers include the leading space: 12.5 with " us" gives
// "12.50 us".
std::string text(Figure f, const char* unit = "", int digits = 2) {
  if (!f) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f%s", digits, *f, unit);
  return buf;
}

std::string ratioText(Figure f) {
  if (!f) return "-";
  char buf[32];
  // Ratios below 0.1 get a fourth decimal, since some goals lie as low as 0.03: 0.0314 prints in
  // full, while 1.5 prints as 1.500x.
  std::snprintf(buf, sizeof buf, *f < 0.1 ? "%.4fx" : "%.3fx", *f);
  return buf;
}

// ---- tables ----

void printTable(const std::string& title, const std::vector<std::vector<std::string>>& lines) {
  // Widths are gathered over all lines before any is printed. Lines may differ in length, so the
  // list grows as longer ones appear.
  std::vector<size_t> width;
  for (auto& l : lines)
    for (size_t i = 0; i < l.size(); ++i) {
      if (width.size() <= i) width.push_back(0);
      width[i] = std::max(width[i], l[i].size());
    }
  std::printf("\n%s\n", title.c_str());
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string out;
    for (size_t i = 0; i < lines[n].size(); ++i) {
      std::string cell = lines[n][i];
      // This only pads: the width is the largest cell of the column, so no text is cut.
      cell.resize(width[i], ' ');
      out += (i ? "  " : "") + cell;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    std::printf("%s\n", out.c_str());
    // The first line is taken as the header and underlined to its own trimmed length, so callers
    // must put it first.
    if (n == 0) std::printf("%s\n", std::string(out.size(), '-').c_str());
  }
}

using Lines = std::vector<std::vector<std::string>>;

// Without a baseName the last two cells stay empty. With one, the base is printed in the same unit
// and digits as the value: 30 against a heap time of 20 gives "binary heap 20.00 us" and "1.500x".
// For times, a ratio below 1 means ours is faster.
void add(Lines& t, const std::string& what, Figure value, const char* unit, Figure base = {},
         const std::string& baseName = "", int digits = 2) {
  t.push_back({what, text(value, unit, digits), baseName.empty() ? "" : baseName + " " + text(base, unit, digits),
               baseName.empty() ? "" : ratioText(over(value, base))});
}

// Rows are fixed, and a benchmark that did not run shows "-" in its place. The strings looked up
// here must match the registered benchmark names with their arguments; a renamed benchmark turns
// into "-" without any error.
Lines suiteTable(const Reports& s) {
  Lines t{{"benchmark", "ours", "baseline", "ours / baseline"}};
  auto plain = [&](const std::string& n) { return micros(s, "BM_PlainVirtualContiguous/" + n); };
  auto scattered = [&](const std::string& n) { return micros(s, "BM_PlainVirtualScattered/" + n); };
  for (const char* n : {"10000", "100000"}) {
    Figure ours = micros(s, std::string("BM_FrameUpdating/") + n);
    add(t, std::string("frame, ") + n + " updating components", ours, " us", plain(n), "contiguous virtual loop");
    // The same time again, under a blank name, set against the second baseline.
    add(t, "", ours, " us", scattered(n), "scattered virtual loop");
  }
  add(t, "frame, 100000 idle components", micros(s, "BM_FrameIdle/100000"), " us", micros(s, "BM_FrameIdle/0"),
      "empty frame", 3);
  add(t, "allocations per frame, 100000 updating", counter(s, "BM_FrameUpdating/100000", "allocs/frame"), "");
  add(t, "allocations per frame, 100000 idle", counter(s, "BM_FrameIdle/100000", "allocs/frame"), "");

  // One baseline serves all four rows of firing and resuming, so their ratios can be compared with
  // each other.
  Figure heap = micros(s, "BM_PlainTimerHeapFiring");
  add(t, "timed calls firing, 10000 owners (per frame)", micros(s, "BM_TimedCallsFiring/owners:10000"), " us", heap,
      "binary heap");
  add(t, "timed calls firing, 1 owner (per frame)", micros(s, "BM_TimedCallsFiring/owners:1"), " us", heap, "binary heap");
  add(t, "routines resuming, 10000 owners (per frame)", micros(s, "BM_RoutinesFiring/owners:10000"), " us", heap,
      "binary heap");
  add(t, "routines resuming, 1 owner (per frame)", micros(s, "BM_RoutinesFiring/owners:1"), " us", heap, "binary heap");
  add(t, "making 10000 timed calls", counter(s, "BM_TimedCallsFiring/owners:10000", "setup_us"), " us",
      counter(s, "BM_PlainTimerHeapFiring", "setup_us"), "binary heap", 0);
  add(t, "starting 10000 routines", counter(s, "BM_RoutinesFiring/owners:10000", "setup_us"), " us",
      counter(s, "BM_PlainTimerHeapFiring", "setup_us"), "binary heap", 0);

  Figure list = micros(s, "BM_PlainFunctionListRaise");
  add(t, "raise, callback slot, 1000 listeners", micros(s, "BM_CallbackSlotRaise"), " us", list, "std::function list");
  add(t, "raise, event hook from code, 1000 listeners", micros(s, "BM_EventHookRaise"), " us", list, "std::function list");
  add(t, "raise, event hook authored, 1000 listeners", micros(s, "BM_EventHookAuthoredRaise"), " us", list,
      "std::function list");

  const std::string phys = "BM_BoxDropModuleVsRawBullet";
  add(t, "physics step, 1000 boxes (median of runs)", counter(s, phys, "step_us"), " us", counter(s, phys, "raw_step_us"),
      "raw Bullet");
  // The row above divides one step time by the other, while this prints the benchmark's own ratio
  // counter. The two can differ: pairs 1/1, 2/4 and 6/3 have a median ratio of 1, but their
  // medians 2 and 3 give 0.667. The Bullet goal uses this one.
  t.push_back({"  median of the paired ratios", "", "", ratioText(counter(s, phys, "ratio"))});
  add(t, "physics allocations per step (last 200)", counter(s, phys, "allocs/step"), "", counter(s, phys, "raw_allocs/step"),
      "raw Bullet");

  for (const char* refs : {"1", "0"}) {
    const std::string tag = std::string(refs) == "1" ? "with references" : "no references";
    Figure parse = micros(s, std::string("BM_SceneParse/references:") + refs);
    Figure load = micros(s, std::string("BM_SceneLoad/references:") + refs);
    add(t, "scene 10000 x 3 components, parse, " + tag, scaled(parse, 1e-3), " ms", std::nullopt, "", 1);
    // Instantiating has no benchmark of its own: with a load of 90000 us and a parse of 50000 us,
    // it is 40.0 ms. It is missing if either run is.
    add(t, "scene 10000 x 3 components, instantiate, " + tag, scaled(minus(load, parse), 1e-3), " ms", std::nullopt, "", 1);
    add(t, "scene 10000 x 3 components, load, " + tag, scaled(load, 1e-3), " ms", std::nullopt, "", 1);
  }

  // The run name ends in "/iterations:10000", which names() accepts because a slash follows the
  // name.
  add(t, "prefs durable write", micros(s, "BM_PrefsDurableWrite"), " us", std::nullopt, "", 1);
  add(t, "prefs read", micros(s, "BM_PrefsRead"), " us");
  add(t, "string array of 100, encode", micros(s, "BM_StringArrayEncode"), " us");
  add(t, "string array of 100, decode", micros(s, "BM_StringArrayDecode"), " us");

  add(t, "hammer level headless, game s per wall s", counter(s, "BM_HammerLevelHeadless", "game_s_per_wall_s"), "x",
      std::nullopt, "", 0);
  add(t, "hammer level headless, frame", counter(s, "BM_HammerLevelHeadless", "us/frame"), " us");
  // Three digits keep a rare allocation visible: one in 1000 frames prints as 0.001, where two
  // digits would show 0.00.
  add(t, "hammer level allocations per frame (steady)", counter(s, "BM_HammerLevelHeadless", "allocs/frame"), "",
      std::nullopt, "", 3);
  add(t, "touch course allocations per frame (steady)", counter(s, "BM_HammerCourseTouch", "allocs/frame"), "",
      std::nullopt, "", 3);
  for (int level = 1; level <= kShippedLevels; ++level)
    add(t, "Level" + std::to_string(level) + " allocations per frame (steady)",
        counter(s, "BM_HammerShippedLevel/" + std::to_string(level), "allocs/frame"), "", std::nullopt, "", 3);

  add(t, "render: build frame, null renderer", micros(s, "BM_BuildFrameNullRenderer"), " us", std::nullopt, "", 0);
  // Only the larger of the two screen sizes is shown.
  add(t, "render: offscreen 1080x1920", micros(s, "BM_RenderOffscreen/1080/1920"), " us", std::nullopt, "", 0);
  add(t, "render allocations per frame", counter(s, "BM_BuildFrameNullRenderer", "allocs/frame"), "");
  return t;
}

// ---- the peer comparison ----

// One round's payload costs, ours and the peer's, in microseconds.
struct PeerCase {
  // The name is also the key in PeerFigures and in the goal lookups, so it must be unique, and a
  // change here must be made in goalTable too.
  std::string name;
  // Both functions work on the reports of a single round and give a missing figure when something
  // they need is absent.
  std::function<Figure(const Reports&)> ours, peer;
};

// Taking off the same statistic of the "empty" case leaves the payload: a mean of 950 us against
// an empty 50 us gives 900 us.
Figure peerFrame(const Reports& r, const std::string& c, const char* stat) {
  return minus(peerField(r, c, stat), peerField(r, "empty", stat));
}

std::vector<PeerCase> peerCases() {
  // The returned functions outlive this call. They capture the pointer by value, which holds
  // because the callers pass string literals.
  auto ourFrame = [](const char* n) {
    return [n](const Reports& r) { return minus(micros(r, std::string("BM_FrameUpdating/") + n), micros(r, "BM_FrameIdle/0")); };
  };
  // Timers are measured against BM_EmptyFrame, not the BM_FrameIdle/0 used for the frame cases.
  auto ourTimers = [](const char* owners) {
    return [owners](const Reports& r) {
      return minus(micros(r, std::string("BM_TimedCallsFiring/owners:") + owners), micros(r, "BM_EmptyFrame"));
    };
  };
  // The peer has one timers case, so both of our owner counts are set against the same figure.
  auto godotTimers = [](const Reports& r) { return peerFrame(r, "timers", "mean_us"); };
  return {
      {"frame, 10000 updating (per frame)", ourFrame("10000"), [](const Reports& r) { return peerFrame(r, "frame10k", "median_us"); }},
      {"frame, 100000 updating (per frame)", ourFrame("100000"), [](const Reports& r) { return peerFrame(r, "frame100k", "median_us"); }},
      {"frame, 100000 idle (per frame)",
       [](const Reports& r) { return minus(micros(r, "BM_FrameIdle/100000"), micros(r, "BM_FrameIdle/0")); },
       [](const Reports& r) { return peerFrame(r, "idle100k", "median_us"); }},
      {"timers firing, 10000 owners (per frame)", ourTimers("10000"), godotTimers},
      {"timers firing, 1 owner (per frame)", ourTimers("1"), godotTimers},
      {"raise with 1000 listeners (per raise)", [](const Reports& r) { return micros(r, "BM_CallbackSlotRaise"); },
       [](const Reports& r) {
         // The peer's payload is per frame, while ours is per raise. With 6000 raises in 300
         // frames there are 20 a frame, so a payload of 500 us becomes 25 us per raise.
         return over(peerFrame(r, "signals", "mean_us"),
                     over(peerField(r, "signals", "raises"), peerField(r, "signals", "frames")));
       }},
      {"physics step, 1000 boxes", [](const Reports& r) { return counter(r, "BM_BoxDropModuleVsRawBullet", "step_us"); },
       [](const Reports& r) { return peerFrame(r, "physics", "mean_us"); }},
      {"  raw Bullet step, same scene", [](const Reports& r) { return counter(r, "BM_BoxDropModuleVsRawBullet", "raw_step_us"); },
       [](const Reports& r) { return peerFrame(r, "physics", "mean_us"); }},
  };
}

struct PeerFigures {
  // Each case has an entry in both maps even when its figure is missing, so lookups with at() find
  // it.
  std::map<std::string, Figure> ours, peer;
  int rounds = 0;
  std::string peerVersion, peerPhysics;
  std::vector<std::string> warnings;
};

// Each case is worked out inside its own round first, and only then is the median taken across
// rounds. A payload is therefore a difference between two runs of the same round, never of
// different ones.
PeerFigures peerFigures(const fs::path& dir) {
  PeerFigures f;
  std::vector<Reports> rounds;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_directory() && e.path().filename().string().rfind("round-", 0) == 0) rounds.push_back(readFolder(e.path()));
  f.rounds = int(rounds.size());
  // Each peer frame must hold exactly one physics step, or the frames do not compare.
  for (const Reports& r : rounds)
    for (const auto& [name, result] : r.peer)
      if (result.contains("physics_steps") && result.value("physics_steps", 0) != result.value("frames", 0))
        f.warnings.push_back("Godot case " + name + " ran " + std::to_string(result.value("physics_steps", 0)) +
                             " physics steps in " + std::to_string(result.value("frames", 0)) + " frames");
  for (const PeerCase& c : peerCases()) {
    std::vector<Figure> ours, peer;
    for (const Reports& r : rounds) {
      // Missing figures are pushed as well; median() drops them, so a round lacking one case still
      // counts for the others.
      ours.push_back(c.ours(r));
      peer.push_back(c.peer(r));
    }
    f.ours[c.name] = median(ours);
    f.peer[c.name] = median(peer);
  }
  // The last round visited that has an "empty" result supplies the version text, so the rounds are
  // expected to come from one peer build.
  for (const Reports& r : rounds)
    if (auto it = r.peer.find("empty"); it != r.peer.end()) {
      f.peerVersion = it->second.value("version", "");
      f.peerPhysics = it->second.value("physics_server", "");
    }
  return f;
}

Lines peerTable(const PeerFigures& f) {
  Lines t{{"case (payload only)", "ours", "Godot 3", "ours / Godot"}};
  // Walking the case list again keeps its order in the table; the maps would give the names in
  // alphabetical order.
  for (const PeerCase& c : peerCases()) {
    Figure o = f.ours.at(c.name), p = f.peer.at(c.name);
    t.push_back({c.name, text(o, " us", 3), text(p, " us", 1), ratioText(over(o, p))});
  }
  return t;
}

// ---- goals ----

std::string verdict(Figure value, double limit, bool atMost = true) {
  // A missing figure is neither met nor missed, so a partial run does not report false failures.
  if (!value) return "not run";
  // The limit itself passes in both directions: a ratio of exactly 3 meets a goal of at most 3.
  return (atMost ? *value <= limit : *value >= limit) ? "met" : "MISSED";
}

// p is null when no peer folder was given; the goals against Godot then read "not run".
Lines goalTable(const Reports& s, const PeerFigures* p) {
  Lines t{{"goal", "measured", "verdict"}};
  // This is our median over the peer's median. at() throws on an unknown case, so the text passed
  // in must equal a name from peerCases().
  auto peerRatio = [&](const std::string& c) -> Figure { return p ? over(p->ours.at(c), p->peer.at(c)) : std::nullopt; };
  // The verdict uses the unrounded figure, so 0.0004 against a limit of 0 prints as 0.000 and is
  // still MISSED. The limit appears both in the goal's text and as a number, and the two must be
  // changed together.
  auto goal = [&](const std::string& what, Figure v, double limit, bool atMost = true, bool ratio = true) {
    t.push_back({what, ratio ? ratioText(v) : text(v, "", 3), verdict(v, limit, atMost)});
  };
  goal("frame, 100000 updating <= 0.05x Godot", peerRatio("frame, 100000 updating (per frame)"), 0.05);
  goal("frame, 100000 updating <= 3x contiguous virtual loop",
       over(micros(s, "BM_FrameUpdating/100000"), micros(s, "BM_PlainVirtualContiguous/100000")), 3);
  goal("frame, 1000000 updating <= 3x contiguous virtual loop",
       over(micros(s, "BM_FrameUpdating/1000000"), micros(s, "BM_PlainVirtualContiguous/1000000")), 3);
  // Linear: the time per component at 1,000,000 within twice the time at 10,000.
  for (const char* kind : {"Updating", "Idle"}) {
    const std::string name = std::string("BM_Unload") + kind;
    // One side of the comparison is made a std::string so that the characters are compared, not
    // two pointers. With 20 ns per component at 10000 and 30 ns at 1000000, the ratio is 1.5 and
    // the goal is met.
    goal("unload, " + std::string(kind == std::string("Idle") ? "idle" : "updating") +
             ": per component at 1000000 <= 2x at 10000",
         over(counter(s, name + "/1000000", "ns/component"), counter(s, name + "/10000", "ns/component")), 2);
  }
  // "No measurable cost": within 0.05 us of the empty frame, far below what
  // visiting 100,000 components would cost at even 1 ns each (100 us).
  Figure idle = minus(micros(s, "BM_FrameIdle/100000"), micros(s, "BM_FrameIdle/0"));
  // Built by hand because the test is on the distance from zero: noise can make the idle frame the
  // faster one, so -0.03 us is met while -0.2 us is MISSED.
  t.push_back({"frame, 100000 idle: no cost over an empty frame", text(idle, " us", 3),
               idle ? (std::fabs(*idle) <= 0.05 ? "met" : "MISSED") : "not run"});
  goal("physics step <= 1.15x raw Bullet (median paired ratio)", counter(s, "BM_BoxDropModuleVsRawBullet", "ratio"), 1.15);
  goal("physics step <= 0.35x Godot", peerRatio("physics step, 1000 boxes"), 0.35);
  Figure heap = micros(s, "BM_PlainTimerHeapFiring");
  goal("timers firing <= 2x binary heap, 10000 owners", over(micros(s, "BM_TimedCallsFiring/owners:10000"), heap), 2);
  goal("timers firing <= 2x binary heap, 1 owner", over(micros(s, "BM_TimedCallsFiring/owners:1"), heap), 2);
  goal("timers firing <= 0.1x Godot, 10000 owners", peerRatio("timers firing, 10000 owners (per frame)"), 0.1);
  goal("timers firing <= 0.1x Godot, 1 owner", peerRatio("timers firing, 1 owner (per frame)"), 0.1);
  goal("raise, 1000 listeners <= 2x std::function list",
       over(micros(s, "BM_CallbackSlotRaise"), micros(s, "BM_PlainFunctionListRaise")), 2);
  goal("raise, 1000 listeners <= 0.03x Godot", peerRatio("raise with 1000 listeners (per raise)"), 0.03);
  // With a limit of 0 at most, a single allocation in the measured frames is enough to miss the
  // goal.
  goal("allocations per frame, frame loop = 0", counter(s, "BM_FrameUpdating/100000", "allocs/frame"), 0, true, false);
  goal("allocations per frame, hammer level = 0", counter(s, "BM_HammerLevelHeadless", "allocs/frame"), 0, true, false);
  goal("allocations per frame, touch course = 0", counter(s, "BM_HammerCourseTouch", "allocs/frame"), 0, true, false);
  // Every shipped level at once: the most any of them allocates, missing when one did not run.
  Figure worst = 0.0;
  // The loop stops at the first level without a figure, so later levels cannot hide the gap. With
  // 0, 0.002 and 0 the worst stays 0.002.
  for (int level = 1; level <= kShippedLevels && worst; ++level) {
    Figure f = counter(s, "BM_HammerShippedLevel/" + std::to_string(level), "allocs/frame");
    worst = f ? Figure(std::max(*worst, *f)) : std::nullopt;
  }
  goal("allocations per frame, every shipped level = 0", worst, 0, true, false);
  // The one goal where more is better, so the comparison is turned round.
  goal("hammer level headless >= 200x real time", counter(s, "BM_HammerLevelHeadless", "game_s_per_wall_s"), 200, false,
       false);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> suiteDir, peersDir;
  // Arguments are read in pairs. An option at the end without a value is ignored, and so is an
  // unknown option together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--suite") suiteDir = argv[i + 1];
    else if (a == "--peers") peersDir = argv[i + 1];
  }
  if (!suiteDir && !peersDir) {
    std::fprintf(stderr, "usage: bench_summary [--suite DIR] [--peers DIR]\n");
    return 2;
  }
  // Without a suite folder the reports stay empty, and neither table that reads them is printed.
  Reports suite = suiteDir ? readFolder(*suiteDir) : Reports{};
  std::optional<PeerFigures> peers;
  if (peersDir) peers = peerFigures(*peersDir);
  if (suiteDir) printTable("Benchmarks (" + std::to_string(suite.cpus) + " cores)", suiteTable(suite));
  if (peers) {
    std::string title = "Peer comparison: medians of " + std::to_string(peers->rounds) + " alternating rounds";
    if (!peers->peerVersion.empty()) title += " (Godot " + peers->peerVersion + ", " + peers->peerPhysics + ")";
    printTable(title, peerTable(*peers));
    for (const std::string& w : peers->warnings) std::printf("warning: %s\n", w.c_str());
  }
  // Goals need the suite; the peer figures only fill in the rows against Godot.
  if (suiteDir) printTable("Goals", goalTable(suite, peers ? &*peers : nullptr));
  // A missed goal does not change the exit code, so a script has to read the verdicts from the
  // table.
  return 0;
}
