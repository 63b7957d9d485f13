/*
 * Checks blend shapes: offsets per vertex that are added to a base mesh, each scaled by its weight
 * from 0 to 100. Weights are set on the component and the result is read from blendedMesh(), while
 * baseMesh() stays the unchanged reference. Shapes come either as a list of offsets or as a region
 * with a centre, a radius and an offset.
 */
#include <gtest/gtest.h>

#include "platform/render/SkinnedMesh.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class SkinnedMeshTest : public TestRuntime {
 protected:
  // A quad of four vertices with two shapes: "Smile" lifts vertex 0, "Open" pushes vertices 0 and 2 forward.
  SkinnedMesh& face() {
    auto& m = make("Face").addComponent<SkinnedMesh>();
    m.setBaseShape(BuiltinMesh::Quad);
    EXPECT_EQ(m.baseMesh().vertices().size(), 4u);
    // One offset for each of the four vertices; {} is a zero offset.
    m.addBlendShape("Smile", {{0, 1, 0}, {}, {}, {}});
    m.addBlendShape("Open", {{0, 0, 2}, {}, {0, 0, 2}, {}});
    return m;
  }
  static Vec3 at(const SkinnedMesh& m, size_t v) { return m.blendedMesh().vertices()[v].position; }
};

TEST_F(SkinnedMeshTest, WeightsMixOffsetsIntoTheBase) {
  SkinnedMesh& m = face();
  const Vec3 base0 = m.baseMesh().vertices()[0].position, base2 = m.baseMesh().vertices()[2].position;
  EXPECT_EQ(m.blendShapeIndex("Open"), 1);
  EXPECT_EQ(m.blendShapeIndex("Frown"), -1);
  EXPECT_EQ(at(m, 0), base0) << "all weights 0: the base";

  m.setBlendShapeWeight(0, 100);
  EXPECT_EQ(at(m, 0), base0 + Vec3(0, 1, 0));
  m.setBlendShapeWeight(1, 50);
  // 100 / 100 * (0, 1, 0) + 50 / 100 * (0, 0, 2) = (0, 1, 1).
  EXPECT_EQ(at(m, 0), base0 + Vec3(0, 1, 1)) << "shapes add, each by weight / 100";
  EXPECT_EQ(at(m, 2), base2 + Vec3(0, 0, 1));
  EXPECT_EQ(at(m, 1), m.baseMesh().vertices()[1].position) << "vertices without offsets stay";

  m.setBlendShapeWeight(1, 250);
  EXPECT_EQ(m.blendShapeWeight(1), 100) << "clamped to 0..100";
  m.setBlendShapeWeight(0, 0);
  // "Open" was clamped from 250 to 100, so its full offset of 2 is left, not 5.
  EXPECT_EQ(at(m, 0), base0 + Vec3(0, 0, 2));
  EXPECT_GT(m.blendedMesh().version(), 1u);
}

TEST_F(SkinnedMeshTest, BadIndicesAndOffsetsAreRefused) {
  SkinnedMesh& m = face();
  m.setBlendShapeWeight(5, 40);
  EXPECT_EQ(m.blendShapeWeight(5), 0);
  // One error from the setter and one from the getter; the count is taken before the short shape
  // below is tried.
  EXPECT_EQ(log.count(LogLevel::Error), 2) << "both calls are errors";
  EXPECT_EQ(m.addBlendShape("Short", {{0, 1, 0}}), -1);
  EXPECT_EQ(m.blendShapeCount(), 2);
}

TEST_F(SkinnedMeshTest, RegionShapesPushNearbyVerticesSmoothly) {
  auto& m = make("Head").addComponent<SkinnedMesh>();  // a sphere of diameter 1
  // The centre (0.5, 0, 0) lies on the sphere's surface, whose radius is 0.5.
  int i = m.addBlendShape(BlendShapeRegion{"Cheek", {0.5f, 0, 0}, 0.3f, {0.2f, 0, 0}});
  m.setBlendShapeWeight(i, 100);
  const auto& base = m.baseMesh().vertices();
  const auto& out = m.blendedMesh().vertices();
  float maxMove = 0;
  for (size_t v = 0; v < base.size(); ++v) {
    float moved = distance(out[v].position, base[v].position);
    float d = distance(base[v].position, {0.5f, 0, 0});
    if (d >= 0.3f) {
      EXPECT_EQ(moved, 0) << "outside the radius nothing moves";
    }
    maxMove = std::max(maxMove, moved);
  }
  EXPECT_NEAR(maxMove, 0.2f, 0.02f) << "the vertex at the centre moves by the whole offset";
}

}  // namespace
}  // namespace qv::testing
