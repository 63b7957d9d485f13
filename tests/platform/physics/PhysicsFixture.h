#pragma once
// A runtime with one physics step per frame, helpers that build bodies and
// colliders, and a probe component that records the contact calls it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

// Records begin/stay/end calls, for contacts and overlaps alike.
class Probe : public Component {
 public:
  struct Call {
    std::string what;   // "contactBegin", "overlapEnd", ...
    std::string other;  // name of the other side's object
  };
  std::vector<Call> calls;
  std::vector<Call>* sink = nullptr;            // also records here, to outlive the probe
  std::function<void(const Contact&)> onBegin;  // extra work inside a contact begin
  std::function<void(Collider&)> onOverlap;     // extra work inside an overlap begin
  Contact lastBegin;                   // its points are copied to beginPoints
  std::vector<ContactPoint> beginPoints;
  Vec3 stayImpulse;                    // of the last stay
  std::vector<ContactPoint> stayPoints;

  void onContactBegin(const Contact& c) override {
    record("contactBegin", c.object);
    lastBegin = c;
    beginPoints.assign(c.points.begin(), c.points.end());  // the span lasts for the call only
    lastBegin.points = {};
    if (onBegin) onBegin(c);
  }
  void onContactStay(const Contact& c) override {
    record("contactStay", c.object);
    stayImpulse = c.impulse;
    stayPoints.assign(c.points.begin(), c.points.end());
  }
  void onContactEnd(const Contact& c) override { record("contactEnd", c.object); }
  void onOverlapBegin(Collider& c) override {
    record("overlapBegin", &c.object());
    if (onOverlap) onOverlap(c);
  }
  void onOverlapStay(Collider& c) override { record("overlapStay", &c.object()); }
  void onOverlapEnd(Collider& c) override { record("overlapEnd", &c.object()); }

  int count(const std::string& what) const {
    int n = 0;
    for (auto& c : calls) n += c.what == what;
    return n;
  }

 private:
  void record(const char* what, SceneObject* other) {
    calls.push_back({what, other ? other->name() : "?"});
    if (sink) sink->push_back({object().name() + ":" + what, calls.back().other});
  }
};

class PhysicsTest : public TestRuntime {
 public:
  PhysicsWorld& world() { return rt->system<PhysicsWorld>(); }
  float step() const { return rt->time().physicsStep; }
  // Runs n frames of exactly one physics step each.
  void steps(int n) { frames(n, step()); }

  SceneObject& staticBox(const std::string& name, Vec3 pos, Vec3 size) {
    SceneObject& o = make(name);
    o.transform().setPosition(pos);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  SceneObject& dynamicBox(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, float mass = 1) {
    SceneObject& o = staticBox(name, pos, size);
    o.addComponent<RigidBody>().setMass(mass);
    return o;
  }
  SceneObject& ball(const std::string& name, Vec3 pos, float radius = 0.5f) {
    SceneObject& o = make(name);
    o.transform().setPosition(pos);
    o.addComponent<SphereCollider>().setRadius(radius);
    o.addComponent<RigidBody>();
    return o;
  }
  // A floor whose top face is at y = 0.
  SceneObject& floor() { return staticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace qv::testing
