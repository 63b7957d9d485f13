// Authored fields of the physics components, and their registration. Kept
// apart from the components so code that only uses them needs no schema.
#include <array>
#include <string_view>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsCodecs.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {
// The order of the entries matters. write() walks only the first six, so the single axes must stay
// in front and the combined names behind them; read() searches all nine.
constexpr std::array<std::pair<std::string_view, AxisLocks>, 9> kLockNames{{
    {"positionX", AxisLocks::PositionX},
    {"positionY", AxisLocks::PositionY},
    {"positionZ", AxisLocks::PositionZ},
    {"rotationX", AxisLocks::RotationX},
    {"rotationY", AxisLocks::RotationY},
    {"rotationZ", AxisLocks::RotationZ},
    {"position", AxisLocks::Position},
    {"rotation", AxisLocks::Rotation},
    {"all", AxisLocks::All},
}};
}  // namespace

// Also used inside read()'s message for a value that is not an array, so the text has to read well
// after "expected a".
std::string Codec<AxisLocks>::typeName() { return "list of locked axes (positionX ... rotationZ, position, rotation, all)"; }

// Gathers the locks in a local value and assigns `out` only after the last name has matched, so a
// failed read leaves `out` as the caller had it. For example, ["positionZ", "rotation"] starts
// from None and combines PositionZ with Rotation, while an empty list yields None.
void Codec<AxisLocks>::read(const Json& v, AxisLocks& out, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.error("expected a " + typeName() + ", found " + codec::describeValue(v));
    return;
  }
  AxisLocks locks = AxisLocks::None;
  for (size_t i = 0; i < v.size(); ++i) {
    // Lives for one pass of the loop, so an error about this element is reported while its index
    // is set on the context.
    ReadContext::At at(ctx, i);
    const Json& name = v[i];
    // The is_string() test comes first, so a number or null in the list matches no entry and
    // reaches the error below instead of being converted. The comparison is exact, including case:
    // "PositionX" is not found.
    auto it = std::find_if(kLockNames.begin(), kLockNames.end(),
                           [&](auto& entry) { return name.is_string() && name.get<std::string>() == entry.first; });
    if (it == kLockNames.end()) {
      ctx.error("expected an axis name (positionX ... rotationZ, position, rotation, all), found " + codec::describeValue(name));
      // One bad name rejects the whole list: with ["positionX", "foo"] the lock already gathered
      // for positionX is dropped too.
      return;
    }
    locks = locks | it->second;
  }
  out = locks;
}

// Writes single axes only. A value holding all three position locks comes out as three names, not
// as "position", and read() combines them again. With no lock held the array is empty, which reads
// back as None.
Json Codec<AxisLocks>::write(const AxisLocks& v, WriteContext&) {
  Json out = Json::array();
  // The 6 is tied to the layout of kLockNames. Going further would add the combined names next to
  // the axes they already cover.
  for (size_t i = 0; i < 6; ++i)
    if (hasLock(v, kLockNames[i].second)) out.push_back(std::string(kLockNames[i].first));
  return out;
}

// Fields are bound to data members, reports to getter methods and ops to methods that act on the
// body, so velocity and sleeping are given no member to be loaded into.
void RigidBody::describe(Schema<RigidBody>& s) {
  s.field("mass", &RigidBody::mass_)
      .field("drag", &RigidBody::drag_)
      .field("angularDrag", &RigidBody::angularDrag_)
      .field("useGravity", &RigidBody::useGravity_)
      .field("isKinematic", &RigidBody::isKinematic_)
      .field("constraints", &RigidBody::constraints_)
      .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_)
      .report("velocity", &RigidBody::velocity)
      .report("angularVelocity", &RigidBody::angularVelocity)
      .report("sleeping", &RigidBody::isSleeping)
      .op("wakeUp", &RigidBody::wakeUp)
      .op("sleep", &RigidBody::sleep);
}

// The shape colliders and CharacterMover list only their own fields; these four are described once
// here, for the type they name as their base at registration.
void Collider::describe(Schema<Collider>& s) {
  s.field("isTrigger", &Collider::isTrigger_)
      .field("center", &Collider::center_)
      .field("friction", &Collider::friction_)
      .field("bounciness", &Collider::bounciness_);
}

void BoxCollider::describe(Schema<BoxCollider>& s) { s.field("size", &BoxCollider::size_); }

void SphereCollider::describe(Schema<SphereCollider>& s) { s.field("radius", &SphereCollider::radius_); }

void CapsuleCollider::describe(Schema<CapsuleCollider>& s) {
  s.field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("direction", &CapsuleCollider::direction_);
}

// Registered on Collider, not on CapsuleCollider, so it has to list its own radius and height.
void CharacterMover::describe(Schema<CharacterMover>& s) {
  s.field("radius", &CharacterMover::radius_)
      .field("height", &CharacterMover::height_)
      .field("slopeLimit", &CharacterMover::slopeLimit_)
      .field("stepOffset", &CharacterMover::stepOffset_)
      .field("skinWidth", &CharacterMover::skinWidth_);
}

// The three linear motions have one linearLimit beside them, while each angular axis has a limit
// of its own.
void SixDofJoint::describe(Schema<SixDofJoint>& s) {
  s.field("connectedBody", &SixDofJoint::connectedBody_)
      .field("anchor", &SixDofJoint::anchor_)
      .field("connectedAnchor", &SixDofJoint::connectedAnchor_)
      .field("axis", &SixDofJoint::axis_)
      .field("secondaryAxis", &SixDofJoint::secondaryAxis_)
      .field("linearX", &SixDofJoint::linearX_)
      .field("linearY", &SixDofJoint::linearY_)
      .field("linearZ", &SixDofJoint::linearZ_)
      .field("angularX", &SixDofJoint::angularX_)
      .field("angularY", &SixDofJoint::angularY_)
      .field("angularZ", &SixDofJoint::angularZ_)
      .field("linearLimit", &SixDofJoint::linearLimit_)
      .field("angularLimitX", &SixDofJoint::angularLimitX_)
      .field("angularLimitY", &SixDofJoint::angularLimitY_)
      .field("angularLimitZ", &SixDofJoint::angularLimitZ_)
      .field("driveSpring", &SixDofJoint::driveSpring_)
      .field("driveDamper", &SixDofJoint::driveDamper_)
      .field("targetRotation", &SixDofJoint::targetRotation_)
      .field("enableCollision", &SixDofJoint::enableCollision_);
}

// A new component needs its describe() above and a line here. Collider is registered ahead of the
// four types that name it as their base.
void registerPhysicsComponents(Registry& r) {
  r.enumeration<CapsuleAxis>("CapsuleAxis", {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  r.enumeration<JointMotion>("JointMotion",
                             {{"Locked", JointMotion::Locked}, {"Limited", JointMotion::Limited}, {"Free", JointMotion::Free}});
  r.component<RigidBody>("RigidBody");
  r.component<Collider>("Collider");
  r.component<BoxCollider, Collider>("BoxCollider");
  r.component<SphereCollider, Collider>("SphereCollider");
  r.component<CapsuleCollider, Collider>("CapsuleCollider");
  r.component<CharacterMover, Collider>("CharacterMover");
  r.component<SixDofJoint>("SixDofJoint");
}

}  // namespace qv
