/*
 * Checks that a Registry turns each type's describe into a description that can find, read, write
 * and call members on a live component. Spotlight inherits from Lamp behind another base, so the
 * tests also show that inherited members are reached at the right address. Registration has
 * effects outside the registry as well: componentTypeOf<T>().schema and Registry::forData<T>()
 * answer without being given one, and the last test follows them as registries come and go.
 */
#include <gmock/gmock.h>

#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Lamp : public Component {
 public:
  bool lit = false;
  float power = 1;
  EventHook<bool> OnSwitch;
  void Toggle() { lit = !lit; }
  void SetPower(float p) { power = p; }
  // Worked out on each call and stored nowhere, so it is described as a report and not as a field.
  float brightness() const { return lit ? power * 100 : 0; }
  static void describe(Schema<Lamp>& s) {
    s.field("lit", &Lamp::lit).field("power", &Lamp::power).hook("OnSwitch", &Lamp::OnSwitch).op("Toggle", &Lamp::Toggle).op("SetPower", &Lamp::SetPower);
    s.report("brightness", &Lamp::brightness);
  }
};

// A second base first, so the Lamp part does not start at the object's address.
struct Padding {
  virtual ~Padding() = default;
  double pad[4] = {};
};
// Lists only angle in its describe; lit, power, the hook and the operations come from naming Lamp
// as the base at registration.
class Spotlight : public Padding, public Lamp {
 public:
  float angle = 30;
  static void describe(Schema<Spotlight>& s) { s.field("angle", &Spotlight::angle); }
};

struct Tune {
  std::string name;
  static void describe(Schema<Tune>& s) { s.field("name", &Tune::name); }
};

struct NoRefs : WriteContext {
  Json objectRef(const SceneObject*) override { return nullptr; }
  Json dataRef(const void*) override { return nullptr; }
  Json templateRef(const ObjectTemplate*) override { return nullptr; }
};

class RegistryTest : public TestRuntime {
 protected:
  Registry r;
};

TEST_F(RegistryTest, DescribesComponentsWithTheirFieldsHooksAndOperations) {
  r.component<Lamp>("Test_Lamp");
  r.component<Spotlight, Lamp>("Test_Spotlight");
  r.data<Tune>("Test_Tune");
  std::vector<std::string> names;
  for (const TypeDesc* t : r.all()) names.push_back(t->name);
  EXPECT_THAT(names, ::testing::ElementsAre("Test_Lamp", "Test_Spotlight", "Test_Tune"));

  const TypeDesc* spot = r.find("Test_Spotlight");
  ASSERT_TRUE(spot);
  // The component type and the description point to each other, and lookups by name and by type
  // must end at the same two objects.
  EXPECT_EQ(spot->component, &componentTypeOf<Spotlight>());
  EXPECT_EQ(findComponentType("Test_Spotlight"), &componentTypeOf<Spotlight>());
  EXPECT_EQ(r.forComponent(componentTypeOf<Spotlight>()), spot);
  EXPECT_TRUE(spot->findField("power"));  // inherited
  EXPECT_EQ(spot->findHook("OnSwitch")->arg, ArgKind::Bool);
  std::vector<std::string> fields;
  // Inherited fields come first, in the order in which Lamp describes them, followed by the type's
  // own.
  for (const FieldDesc* f : spot->allFields()) fields.push_back(f->name);
  EXPECT_THAT(fields, ::testing::ElementsAre("lit", "power", "angle"));
  EXPECT_EQ(componentTypeOf<Spotlight>().findOperation("SetPower")->arg, ArgKind::Float);

  // Reported state is inherited too and reads the running component.
  auto& lamp = make("spot").addComponent<Spotlight>();
  lamp.lit = true;
  lamp.power = 2;
  ASSERT_EQ(spot->allReports().size(), 1u);
  const ReportDesc* bright = spot->allReports()[0];
  NoRefs refs;
  // The report belongs to Lamp, so its owner's fieldsOf must find the Lamp part inside the
  // Spotlight before writing. Lit with power 2, it gives 2 * 100 = 200.
  EXPECT_EQ(bright->write(bright->owner->fieldsOf(lamp), refs), Json(200.0f));
  EXPECT_EQ(Registry::forData<Tune>(), r.find("Test_Tune"));
  EXPECT_EQ(r.find("Nope"), nullptr);
}

TEST_F(RegistryTest, FieldsAndOperationsReachABaseThatIsNotFirst) {
  r.component<Lamp>("Test_Lamp");
  r.component<Spotlight, Lamp>("Test_Spotlight");
  auto& spot = make("s").addComponent<Spotlight>();
  const TypeDesc* d = r.find("Test_Spotlight");
  const FieldDesc* power = d->findField("power");
  // Any read error fails the test straight away, so a refused value cannot pass for one that was
  // merely stored in the wrong place.
  struct Reader : ReadContext {
    void error(const std::string& m) override { ADD_FAILURE() << m; }
    void deferObject(const Json&, std::function<void(SceneObject*)>) override {}
    std::shared_ptr<void> dataAsset(const Json&, std::type_index) override { return nullptr; }
    std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override { return nullptr; }
  } ctx;
  // The address must come from the field's owner, Lamp. Counting from the start of the Spotlight
  // would write into the Padding part and leave power at 1.
  power->read(power->owner->fieldsOf(spot), Json(2.5), ctx);
  EXPECT_FLOAT_EQ(spot.power, 2.5f);
  componentTypeOf<Spotlight>().findOperation("Toggle")->call(spot, Arg{});
  EXPECT_TRUE(spot.lit);
  // Compares addresses to show that get returns the component's own hook; handlers added to a copy
  // would never be called by OnSwitch.
  EventHookBase& hook = d->findHook("OnSwitch")->get(d->findHook("OnSwitch")->owner->fieldsOf(spot));
  EXPECT_EQ(&hook, static_cast<EventHookBase*>(&spot.OnSwitch));
}

TEST_F(RegistryTest, RegisteringAgainIsHarmlessAndANameIsOneTypeOnly) {
  r.component<Lamp>("Test_Lamp");
  const TypeDesc* first = r.find("Test_Lamp");
  r.component<Lamp>("Test_Lamp");
  EXPECT_EQ(r.find("Test_Lamp"), first);
  // Still lit and power: a second registration must not append them again and make four. The
  // pointer compared above shows that descriptions already handed out stay in use.
  EXPECT_EQ(first->fields.size(), 2u);
  // The name is taken by a component, so using it for a different type throws and does not replace
  // the first.
  EXPECT_THROW(r.data<Tune>("Test_Lamp"), std::logic_error);
}

TEST_F(RegistryTest, AGoneRegistryHandsItsTypesBackToTheOlderOne) {
  {
    // With no older registry holding these types, both lookups must become null when this one is
    // destroyed, or they would point to freed descriptions.
    Registry local;
    local.component<Lamp>("Test_Lamp");
    local.data<Tune>("Test_Tune");
  }
  EXPECT_EQ(componentTypeOf<Lamp>().schema, nullptr);
  EXPECT_EQ(Registry::forData<Tune>(), nullptr);
  r.component<Lamp>("Test_Lamp");
  r.data<Tune>("Test_Tune");
  {
    // The newer registry takes over while it lives, although r already describes the same types.
    // When it goes, the lookups must return to r's descriptions instead of becoming null.
    Registry local;
    local.component<Lamp>("Test_Lamp");
    local.data<Tune>("Test_Tune");
    EXPECT_EQ(componentTypeOf<Lamp>().schema, local.find("Test_Lamp"));
  }
  EXPECT_EQ(componentTypeOf<Lamp>().schema, r.find("Test_Lamp"));
  EXPECT_EQ(Registry::forData<Tune>(), r.find("Test_Tune"));
}

}  // namespace
}  // namespace qv::testing
