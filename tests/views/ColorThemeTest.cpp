// Colour themes: handed out without repetition, given back by index, objects
// painted by label according to their own kind.
#include <gmock/gmock.h>

#include <set>

#include "platform/render/Material.h"
#include "platform/render/MeshVisual.h"
#include "platform/ui/UiImage.h"
#include "tests/views/ViewsFixture.h"
#include "views/Manager_ColorChanger.h"
#include "views/View_ColorChanger.h"

namespace qv::testing {
namespace {

class ColorTheme : public ViewsFixture {
 protected:
  static std::shared_ptr<Data_ColorData> theme(Color ui) {
    auto t = std::make_shared<Data_ColorData>();
    SerializableColorData entry;
    entry._label = "ui";
    entry._color = ui;
    // The entry holds both a colour and a material but is marked as material, so the tests can
    // tell whether painting follows this mark or the kind of the painted object.
    entry._colorTypeColor = SerializableColorData::colorType::material;
    entry._material = std::make_shared<Material>();
    t->colorDataList.push_back(entry);
    return t;
  }
  Manager_ColorChanger& manager(int themes) {
    auto& m = make("Themes").addComponent<Manager_ColorChanger>();
    std::vector<std::shared_ptr<Data_ColorData>> list;
    // Each theme gets its own shade of red: 0, 0.1 and 0.2 for three themes.
    for (int i = 0; i < themes; ++i) list.push_back(theme({float(i) / 10, 0, 0, 1}));
    m.setColorsData(list);
    return m;
  }
  View_ColorChanger& painter(bool random, std::shared_ptr<Data_ColorData> own, std::vector<ColoObject> objects) {
    // Created asleep so that the configuration is in place before the component wakes.
    SceneObject& o = scene().createAsleep("Painter");
    o.addComponent<View_ColorChanger>().configure(random, own, objects);
    scene().wake(o);
    return *o.getComponent<View_ColorChanger>();
  }
  static ColoObject paint(const std::string& label, ColoObject::Type type, SceneObject& o) {
    ColoObject c;
    c._label = label;
    c._typeColor = type;
    c.setObjectReference(&o);
    return c;
  }
};

TEST_F(ColorTheme, ThemesAreHandedOutOnceEachUntilOneIsGivenBack) {
  Manager_ColorChanger& m = manager(3);
  auto own = theme({0, 1, 0, 1});
  std::vector<View_ColorChanger*> views;
  // Four painters compete for three themes, so the last one has to fall back to its own.
  for (int i = 0; i < 4; ++i) views.push_back(&painter(true, own, {}));
  frames(1);
  std::set<const Data_ColorData*> drawn;
  for (int i = 0; i < 3; ++i) drawn.insert(views[size_t(i)]->colorData().get());
  // The set holds pointers, so a size of three means that no theme was handed out twice.
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_FALSE(drawn.count(own.get()));
  EXPECT_EQ(views[3]->colorData(), own);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "No Colors Available!!!"));

  // All three themes are out, so the one given back is the only possible draw and the random
  // result is certain: index 1, then -1 once the pool is empty. Had index 7 entered the pool, one
  // of these draws could have returned it.
  m.OpenID(1);
  m.OpenID(7);  // never handed out: nothing
  EXPECT_EQ(m.GetRandomColorDataID(), 1);
  EXPECT_EQ(m.GetRandomColorDataID(), -1);
  // A theme can also be given back by its data; again it is the only one free, so the draw must
  // return it.
  m.OpenColorData(m.colorsData()[2]);
  EXPECT_EQ(m.GetRandomColorData(), m.colorsData()[2]);
}

TEST_F(ColorTheme, ObjectsArePaintedByTheirOwnKindAndAMissingLabelIsMagenta) {
  SceneObject& canvas = makeCanvas().object();
  SceneObject& img = box("Image", canvas, {0, 0}, {10, 10});
  img.addComponent<UiImage>();
  SceneObject& missing = box("Missing", canvas, {0, 0}, {10, 10});
  missing.addComponent<UiImage>();
  SceneObject& model = make("Model");
  model.addComponent<MeshVisual>();
  auto data = theme({0.2f, 0.4f, 0.6f, 1});
  // The theme has only the label "ui", so "nope" takes the missing-label path while the other two
  // objects share one entry.
  painter(false, data,
          {paint("ui", ColoObject::Type::image, img), paint("nope", ColoObject::Type::image, missing),
           paint("ui", ColoObject::Type::model, model)});
  frames(1);
  EXPECT_EQ(img.getComponent<UiImage>()->color, (Color{0.2f, 0.4f, 0.6f, 1})) << "the entry says material";
  // A missing label still paints the image, in a colour that stands out, and logs one error.
  EXPECT_EQ(missing.getComponent<UiImage>()->color, (Color{1, 0, 0.97f, 1}));
  EXPECT_EQ(log.count(LogLevel::Error, "Label not found or incorrect"), 1);
  // Compared by address: the model uses the theme's material itself, not a copy.
  EXPECT_EQ(model.getComponent<MeshVisual>()->sharedMaterial(), data->colorDataList[0]._material.get());
}

}  // namespace
}  // namespace qv::testing
