/*
 * Checks that physics components can be filled from JSON through their registered field
 * descriptions. The fixture registers the component types in a registry of its own, and `read`
 * finds a field by name and parses a value into a live component, with errors gathered in `ctx`.
 * Those errors add up over a whole test. Values that parse but make no sense are a separate
 * matter, reported when the object wakes.
 */
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/schema/Schema.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

// Keeps each error with the place it came from. The object and asset hooks do nothing, as the
// fields read here hold only numbers, lists and names.
class Collect : public ReadContext {
 public:
  void error(const std::string& m) override { errors.push_back(place() + ": " + m); }
  void deferObject(const Json&, std::function<void(SceneObject*)>) override {}
  std::shared_ptr<void> dataAsset(const Json&, std::type_index) override { return nullptr; }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override { return nullptr; }
  std::vector<std::string> errors;
};

class PhysicsSchemaTest : public PhysicsTest {
 public:
  PhysicsSchemaTest() { registerPhysicsComponents(registry); }
  // Reads one authored field into a component, as a scene loader would.
  void read(Component& c, const std::string& field, const char* json) {
    // Looked up by the component's runtime type. A failed ASSERT in this helper leaves only the
    // helper; the calling test runs on.
    const TypeDesc* desc = registry.forComponent(c.type());
    ASSERT_NE(desc, nullptr);
    const FieldDesc* f = desc->findField(field);
    ASSERT_NE(f, nullptr) << field;
    // Names the place for as long as it lives, so an error in the second list entry reads
    // "constraints[1]: ...".
    ReadContext::At at(ctx, field);
    // A field can be inherited, as `isTrigger` is from Collider, so its owner type rather than
    // `desc` locates the storage inside the component.
    f->read(f->owner->fieldsOf(c), Json::parse(json), ctx);
  }
  Registry registry;
  Collect ctx;
};

TEST_F(PhysicsSchemaTest, ComponentsAreAuthoredByTheirFieldNames) {
  for (const char* type : {"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterMover", "SixDofJoint"})
    EXPECT_NE(registry.find(type), nullptr) << type;
  const TypeDesc* box = registry.find("BoxCollider");
  EXPECT_NE(box->findField("isTrigger"), nullptr) << "inherited from Collider";
  EXPECT_NE(box->findField("size"), nullptr);

  SceneObject& o = make("Body");
  RigidBody& rb = o.addComponent<RigidBody>();
  read(rb, "mass", "2.5");
  read(rb, "constraints", R"(["positionZ", "rotationX", "rotationY"])");
  EXPECT_EQ(rb.mass(), 2.5f);
  EXPECT_EQ(rb.constraints(), AxisLocks::PositionZ | AxisLocks::RotationX | AxisLocks::RotationY);
  CapsuleCollider& capsule = o.addComponent<CapsuleCollider>();
  read(capsule, "direction", R"("Z")");
  EXPECT_EQ(capsule.direction(), CapsuleAxis::Z);
  SixDofJoint& joint = o.addComponent<SixDofJoint>();
  read(joint, "angularZ", R"("Limited")");
  EXPECT_EQ(joint.angularMotion(2), JointMotion::Limited);
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
}

TEST_F(PhysicsSchemaTest, UnknownAxisNamesAreRefusedWithThePlace) {
  SceneObject& o = make("Body");
  RigidBody& rb = o.addComponent<RigidBody>();
  // A starting value that is not in the list: if the valid "positionZ" were applied before
  // "sideways" is refused, the check below would show it.
  rb.setConstraints(AxisLocks::PositionX);
  read(rb, "constraints", R"(["positionZ", "sideways"])");
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("constraints[1]"), std::string::npos) << ctx.errors[0];
  EXPECT_NE(ctx.errors[0].find("sideways"), std::string::npos) << ctx.errors[0];
  EXPECT_EQ(rb.constraints(), AxisLocks::PositionX) << "a refused value changes nothing";
  read(rb, "constraints", "3");
  // One error from the list above and one for a number where a list belongs.
  EXPECT_EQ(ctx.errors.size(), 2u);
}

TEST_F(PhysicsSchemaTest, ImpossibleAuthoredValuesAreReportedWhenCreated) {
  // Created asleep, so the bad values are in place before the components start and are judged
  // together by `wake`.
  SceneObject& o = scene().createAsleep("Loaded");
  RigidBody& rb = o.addComponent<RigidBody>();
  BoxCollider& box = o.addComponent<BoxCollider>();
  read(rb, "mass", "-2");
  read(box, "size", "[1, -1, 1]");
  scene().wake(o);
  // The bad mass is replaced by 1, not turned into 2, and each bad field logs one error. The body
  // still joins the world.
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_EQ(box.size(), Vec3(1, 1, 1));
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  steps(1);
  EXPECT_TRUE(rb.isInWorld());
}

}  // namespace
}  // namespace qv::testing
