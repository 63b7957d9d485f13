// Scene, template, data and project files from arbitrary bytes: read, checked and, when accepted,
// built into a runtime and removed again. Whatever the JSON reader accepts must read back the same
// from its own written form. The first byte picks the kind of file; a small project on disk
// gives references to a data asset and a template something to find. Run it with -entropic=0:
// with this target's many coverage features the default scheduler runs about 50 inputs a second
// instead of about 1,100.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/scenes/FileChecker.h"
#include "platform/scenes/ProjectReader.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneReader.h"
#include "platform/schema/JsonText.h"

namespace {

using namespace qv;

enum class Kind { A, B };

struct Item {
  std::string id;
  int32_t n = 0;
  static void describe(Schema<Item>& s) { s.field("id", &Item::id).field("n", &Item::n); }
};

struct Settings {
  float scale = 1;
  std::vector<Item> items;
  std::shared_ptr<Settings> next;
  static void describe(Schema<Settings>& s) {
    s.field("scale", &Settings::scale).field("items", &Settings::items).field("next", &Settings::next);
  }
};

class Box : public Component {
 public:
  float f = 0;
  int32_t i = 0;
  std::string s;
  Vec3 v{};
  Quat q{};
  Color c{};
  Kind k = Kind::A;
  std::vector<int32_t> list;
  Item item;
  Ref<SceneObject> object;
  Ref<Transform> transform;
  Ref<Box> box;
  std::shared_ptr<Settings> settings;
  std::shared_ptr<ObjectTemplate> spawn;
  EventHook<> OnHit;
  EventHook<int> OnCount;
  void Add(int n) { i += n; }
  void Clear() { i = 0; }
  static void describe(Schema<Box>& s) {
    s.field("f", &Box::f).field("i", &Box::i).field("s", &Box::s).field("v", &Box::v).field("q", &Box::q)
        .field("c", &Box::c).field("k", &Box::k).field("list", &Box::list).field("item", &Box::item)
        .field("object", &Box::object).field("transform", &Box::transform).field("box", &Box::box)
        .field("settings", &Box::settings).field("spawn", &Box::spawn)
        .hook("OnHit", &Box::OnHit).hook("OnCount", &Box::OnCount)
        .op("Add", &Box::Add).op("Clear", &Box::Clear);
  }
};

class Tagged : public Box {
 public:
  bool flag = false;
  static void describe(Schema<Tagged>& s) { s.field("flag", &Tagged::flag); }
};

struct World {
  Registry registry;
  std::shared_ptr<ProjectFiles> files;
  std::unique_ptr<Runtime> runtime;

  World() {
    Log::setConsole(false);
    registry.enumeration<Kind>("Kind", {{"A", Kind::A}, {"B", Kind::B}});
    registry.record<Item>("Item");
    registry.data<Settings>("Settings");
    registry.component<Box>("Box");
    registry.component<Tagged, Box>("Tagged");
    auto dir = std::filesystem::temp_directory_path() / ("qorva_scene_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "data/s.json") << R"({"type": "Settings", "fields": {"scale": 2, "items": [{"id": "a", "n": 1}]}})";
    std::ofstream(dir / "templates/t.json")
        << R"({"name": "T", "components": [{"type": "Box", "fields": {"object": {"ref": "."}, "spawn": {"template": "templates/t.json"}}}], "children": [{"name": "C"}]})";
    files = ProjectFiles::bare(dir.string());
    runtime = std::make_unique<Runtime>(files->settings());
  }
};

World& world() {
  static World w;
  return w;
}

void buildAndRemove(const ParsedScene& parsed) {
  Runtime& rt = *world().runtime;
  Scene& scene = rt.createScene("Fuzz");
  try {
    wakeRoots(rt, buildSceneObjects(parsed, scene));
    rt.frame(0.02);
  } catch (const FileRefused&) {
    // The checks passed but building did not: a finding for the fuzzer to report by crashing.
    std::abort();
  }
  rt.unloadScene(scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  World& w = world();
  const int kind = data[0] % 4;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  JsonTextError error;
  auto doc = parseJsonText(text, error);
  if (!doc) return 0;
  auto again = parseJsonText(doc->dump(), error);
  if (!again || *again != *doc) std::abort();
  AssetCache cache(w.files, w.registry);  // fresh: a file read from one input never serves the next
  if (kind == 0) {
    SceneReadResult r = readSceneJson(cache, *doc, "Fuzz", "scenes/Fuzz.json", -1);
    if (r.scene) buildAndRemove(*r.scene);
  } else if (kind == 1) {
    auto t = std::make_shared<ObjectTemplate>();
    t->path_ = "templates/fuzz.json";
    auto links = std::make_shared<FileLinks>();
    FileChecker checker(t->path_, cache, *links, 0, t->path_);
    ObjectSpec root = checker.readTemplate(*doc);
    if (checker.errors.empty()) {
      t->root_ = std::make_shared<ObjectSpec>(std::move(root));
      t->links_ = links;
      Runtime& rt = *w.runtime;
      Scene& scene = rt.createScene("Fuzz");
      try {
        t->instantiate(scene);
        rt.frame(0.02);
      } catch (const FileRefused&) {
        std::abort();
      }
      rt.unloadScene(scene);
    }
  } else if (kind == 2) {
    FileContext ctx("project.json");
    readProjectSettings(*doc, ctx);
  } else {
    // A data asset is read by path, as references reach it.
    std::ofstream(w.files->folder() + "/data/fuzz.json", std::ios::binary | std::ios::trunc) << text;
    AssetCache::Data d = cache.data("data/fuzz.json");
    if (!d.asset && d.errors.empty() && !d.cycle) std::abort();  // refused without a reason
  }
  return 0;
}
