#include "recorders/FingerRecordFile.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "recorders/FingerCodec.h"

namespace qv {
namespace {

// A recording of an hour at 60 frames a second is far below this.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
constexpr size_t kErrorsShown = 5;

class Collect final : public ReadContext {
 public:
  void error(const std::string& m) override { errors.push_back((place().empty() ? "" : place() + ": ") + m); }
  void deferObject(const Json&, std::function<void(SceneObject*)>) override {}
  std::shared_ptr<void> dataAsset(const Json&, std::type_index) override { return nullptr; }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override { return nullptr; }
  std::vector<std::string> errors;
};

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("the finger record " + file.string() + " is refused: " + why);
}

std::string readText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) refuse(file, "no such file");
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) refuse(file, "larger than 256 MiB");
  std::ifstream in(file, std::ios::binary);
  if (!in) refuse(file, "it cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fields are floats: written as the shortest decimal that reads back as the same float
// (0.016666668, not 0.01666666753590107), a recording is half the size and replays the same.
void shortenFloats(Json& v) {
  if (v.is_number_float()) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text - 1, v.get<float>()).ptr;
    *end = 0;
    v = std::strtod(text, nullptr);
  } else if (v.is_structured()) {
    for (Json& element : v) shortenFloats(element);
  }
}

}  // namespace

std::string fingerRecordJson(const Data_FingerRecord& record) {
  const Json defaults = fingercodec::write(Finger{});
  std::string out = "{\"type\": \"Data_FingerRecord\", \"fields\": {\"_recordedFingers\": [";
  bool first = true;
  const void* lastList = nullptr;
  for (const Finger& f : record.recordedFingers()) {
    Json written = fingercodec::write(f);
    Json kept = Json::object();
    for (auto& [key, value] : written.items())
      if (!defaults.contains(key) || defaults[key] != value) kept[key] = value;
    // Every record of a touch shares the touch's one list: it is written with the first.
    if (f.snapshots && f.snapshots.get() == lastList) kept.erase("snapshots");
    lastList = f.snapshots.get();
    shortenFloats(kept);
    out += first ? "\n" : ",\n";
    out += kept.dump();
    first = false;
  }
  out += "\n]}}\n";
  return out;
}

Data_FingerRecord readFingerRecordFile(const std::filesystem::path& file) {
  // Comments as in every other file of a project.
  Json root = Json::parse(readText(file), nullptr, false, true);
  if (root.is_discarded()) refuse(file, "it is not valid JSON (cut off or damaged)");
  if (!root.is_object() || root.value("type", Json()) != "Data_FingerRecord")
    refuse(file, "it is not a finger record (no \"type\": \"Data_FingerRecord\")");
  auto fields = root.find("fields");
  if (fields == root.end() || !fields->is_object() || !fields->contains("_recordedFingers") ||
      !(*fields)["_recordedFingers"].is_array())
    refuse(file, "it has no \"fields\": {\"_recordedFingers\": [...]}");
  Data_FingerRecord record;
  Collect ctx;
  const Json& list = (*fields)["_recordedFingers"];
  ReadContext::At at(ctx, "_recordedFingers");
  for (size_t i = 0; i < list.size(); ++i) {
    ReadContext::At element(ctx, i);
    Finger f;
    fingercodec::read(list[i], f, ctx);
    // A record that continues the previous one's touch shares its list, as recorded.
    const Finger* previous = record.recordedFingers().empty() ? nullptr : &record.recordedFingers().back();
    if (!f.snapshots && f.age >= 0 && f.lastSet && previous && previous->age >= 0) f.snapshots = previous->snapshots;
    record.AddFinger(f);
  }
  if (!ctx.errors.empty()) {
    std::string why;
    for (size_t i = 0; i < ctx.errors.size() && i < kErrorsShown; ++i) why += (i ? "; " : "") + ctx.errors[i];
    if (ctx.errors.size() > kErrorsShown) why += "; " + std::to_string(ctx.errors.size() - kErrorsShown) + " more";
    refuse(file, why);
  }
  return record;
}

}  // namespace qv
