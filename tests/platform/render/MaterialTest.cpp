/*
 * Checks two sides of materials: named values that can be set, read back and read with defaults,
 * and the sharing of one material among renderers. A renderer keeps to the shared material until
 * material() is called, which makes a private copy that later calls return; sharedMaterial()
 * reaches the asset itself.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshVisual.h"
#include "tests/platform/render/LogText.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

using MaterialTest = TestRuntime;

TEST_F(MaterialTest, NamedParametersKeepTheirValues) {
  Material m;
  EXPECT_EQ(m.getFloat("_Fill"), 0) << "missing floats read 0";
  EXPECT_FALSE(m.hasFloat("_Fill"));
  EXPECT_EQ(m.getColor("_Tint"), Color(1, 1, 1, 1)) << "missing colours read opaque white";
  EXPECT_EQ(m.getTextureOffset("_MainTex"), Vec2(0, 0));

  m.setFloat("_Fill", 0.5f);
  m.setFloat("_WobbleX", -0.03f);
  m.setFloat("_Fill", 0.75f);
  EXPECT_EQ(m.getFloat("_Fill"), 0.75f);
  EXPECT_EQ(m.getFloat("_WobbleX"), -0.03f);
  EXPECT_EQ(m.floats().size(), 2u) << "setting a name again changes it in place";

  m.setColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(m.color(), Color(1, 0, 0, 1)) << "\"_Color\" is the main colour";
  m.setColor({0, 1, 0, 0.5f});
  EXPECT_EQ(m.getColor("_Color"), Color(0, 1, 0, 0.5f));
  EXPECT_TRUE(m.isTransparent()) << "a main colour below full alpha blends";

  m.setTextureOffset("_MainTex", {0.25f, -1});
  // Reads, adds and writes back, as a scrolling texture does: (0.25, -1) + (0.25, 0) = (0.5, -1).
  m.setTextureOffset("_MainTex", m.getTextureOffset("_MainTex") + Vec2{0.25f, 0});
  EXPECT_EQ(m.getTextureOffset("_MainTex"), Vec2(0.5f, -1));
  EXPECT_EQ(m.getTextureScale("_MainTex"), Vec2(1, 1));
}

TEST_F(MaterialTest, ARendererChangesItsOwnCopyNotTheSharedOne) {
  auto shared = std::make_shared<Material>();
  shared->setColor({0.2f, 0.2f, 0.2f, 1});
  auto& a = make("A").addComponent<MeshVisual>();
  auto& b = make("B").addComponent<MeshVisual>();
  a.setMaterial(shared);
  b.setMaterial(shared);

  a.material().setColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), Color(0.2f, 0.2f, 0.2f, 1)) << "the asset stays as authored";
  // This read makes b's copy, before the shared "_Fill" is set below, which is why b still reads 0
  // there.
  EXPECT_EQ(b.material().color(), Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(&a.material(), &a.material()) << "the copy is made once";
  EXPECT_EQ(a.drawMaterial(0)->color(), Color(1, 0, 0, 1)) << "and is what is drawn";

  auto& c = make("C").addComponent<MeshVisual>();
  c.setMaterial(shared);
  // c has not called material(), so this changes the asset that a later copy starts from.
  c.sharedMaterial()->setFloat("_Fill", 1);
  EXPECT_EQ(shared->getFloat("_Fill"), 1) << "the shared material is reachable on purpose";
  EXPECT_EQ(b.material().getFloat("_Fill"), 0) << "copies made before are their own";

  // Assigning drops the private copy with its red, even though the material is the same as before.
  a.setMaterial(shared);
  EXPECT_EQ(a.material().color(), Color(0.2f, 0.2f, 0.2f, 1)) << "a newly assigned material is copied again";
  EXPECT_NE(&a.material(), shared.get());

  auto& none = make("D").addComponent<MeshVisual>();
  EXPECT_EQ(none.materialCount(), 0);
  EXPECT_EQ(none.material().color(), Color(1, 1, 1, 1)) << "without a material, a white one of its own";
  // Index 3 is out of range for a renderer without materials; the call logs an error.
  none.material(3);
  EXPECT_TRUE(loggedPart(log, LogLevel::Error, "there is no material 3"));
}

}  // namespace
}  // namespace qv::testing
