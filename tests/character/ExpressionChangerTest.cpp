/*
 * Tests the two ways a face can change expression: by fading blend shapes on skinned heads, and by
 * switching whole face objects on and off while tinting materials. The fixture prepares a changer
 * for the first way, with two heads that must stay in step; the object test builds a second
 * changer of its own. Changes run as timed fades, so the tests request an expression, advance past
 * or partway into its duration, and read weights, colours and active flags.
 */
#include <gtest/gtest.h>

#include "character/Behaviour_ExpressionChanger.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/runtime/SceneObject.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class ExpressionChangerTest : public TestRuntime {
 protected:
  ExpressionChangerTest() {
    // Both heads get the shapes in the same order, which makes Smile index 0 and Angry index 1.
    // The expression list below refers to them by these indices, so the order of the two calls
    // matters.
    for (auto* head : {&headA, &headB}) {
      *head = &make("Head").addComponent<SkinnedMesh>();
      (*head)->setBaseShape(BuiltinMesh::Quad);
      (*head)->addBlendShape("Smile", {{0, 1, 0}, {}, {}, {}});
      (*head)->addBlendShape("Angry", {{1, 0, 0}, {}, {}, {}});
    }
    changer = &make("Face").addComponent<Behaviour_ExpressionChanger>();
    changer->_headSkinnedMeshs = {headA, headB};
    changer->_blenshapeAnimAnimDuration = 0.5f;
    changer->_expressionsBlendShape = {{"Smile", 0, {1, 1, 0, 1}}, {"Angry", 1, {1, 0, 0, 1}}};
    // Lets the changer start before a test asks it for an expression.
    frames(1);
  }
  SkinnedMesh* headA = nullptr;
  SkinnedMesh* headB = nullptr;
  Behaviour_ExpressionChanger* changer = nullptr;
};

TEST_F(ExpressionChangerTest, ABlendShapeFadesInOnEveryHeadWhileTheOthersFadeOut) {
  int changes = 0;
  changer->ExpressionChange += Delegate<void()>::lambda([&] { ++changes; });
  changer->ChangeExpressionBlendShape("Smile");
  advance(0.6);
  EXPECT_FLOAT_EQ(headA->blendShapeWeight(0), 100);
  EXPECT_FLOAT_EQ(headB->blendShapeWeight(0), 100);
  changer->ChangeExpressionBlendShape("Angry");
  // Half of the 0.5 s fade, so Smile must be strictly between 0 and 100. The further 0.35 s brings
  // the total to 0.6 s, past the end.
  advance(0.25);
  EXPECT_GT(headA->blendShapeWeight(0), 0);
  EXPECT_LT(headA->blendShapeWeight(0), 100);
  advance(0.35);
  EXPECT_FLOAT_EQ(headA->blendShapeWeight(0), 0);
  EXPECT_FLOAT_EQ(headB->blendShapeWeight(1), 100);
  // One notification per request, although each request changes two heads.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(changer->activeExpression(), "Angry");
}

TEST_F(ExpressionChangerTest, TheSameShapeTwiceRestartsItsFadeAndAHalfShapeFadesFromFull) {
  // A fade-out starting from the current weight could only go below 50, so a reading above 50 one
  // frame later proves that it starts from 100.
  headA->setBlendShapeWeight(1, 50);  // half shown
  changer->ChangeExpressionBlendShape("Smile");
  frames(1);
  EXPECT_GT(headA->blendShapeWeight(1), 50);  // the fade-out starts from 100
  advance(0.6);
  changer->ChangeExpressionBlendShape("Smile");
  frames(1);
  EXPECT_LT(headA->blendShapeWeight(0), 50);  // dropped, climbing again
  advance(0.6);
  EXPECT_FLOAT_EQ(headA->blendShapeWeight(0), 100);
}

TEST_F(ExpressionChangerTest, AnUnknownShapeNameFadesTheOthersOutAndWarnsWithoutTouchingShapeZero) {
  changer->ChangeExpressionBlendShape("Angry");
  advance(0.6);
  // The name is misspelt on purpose. Smile sits at index 0, so a failed lookup that fell back to
  // index 0 would show up as a rising Smile weight.
  changer->ChangeExpressionBlendShape("Smlie");
  advance(0.6);
  EXPECT_FLOAT_EQ(headA->blendShapeWeight(1), 0);
  EXPECT_FLOAT_EQ(headA->blendShapeWeight(0), 0);
  EXPECT_EQ(log.count(LogLevel::Warning, "Behaviour_ExpressionChanger on 'Face': no blend-shape expression \"Smlie\"; the others fade out and none fades in"), 1);
}

TEST_F(ExpressionChangerTest, ObjectStyleShowsOneFaceTintsAndTheDefaultHidesEveryListedFace) {
  SceneObject& defaultFace = make("DefaultFace");
  SceneObject& happy = make("Happy");
  SceneObject& sad = make("Sad");
  auto& body = make("Body").addComponent<MeshVisual>();
  body.material().setColor({0.2f, 0.4f, 0.6f, 1});
  auto& happyRenderer = happy.addComponent<MeshVisual>();
  auto& faces = make("Faces").addComponent<Behaviour_ExpressionChanger>();
  faces._changeMaterialColor = true;
  faces._materialColorAnimDuration = 0.2f;
  faces._defaultColor = {9, 9, 9, 1};  // replaced on the first frame
  faces._defaultExpression = &defaultFace;
  faces._characterDefaultRenderer = &body;
  // Sad has no renderer of its own, so hiding it and resetting colours must cope with a null one.
  faces._expressionsObject = {{"Happy", &happy, &happyRenderer, {1, 0.5f, 0, 1}}, {"Sad", &sad, nullptr, {0, 0, 1, 1}}};
  frames(1);
  EXPECT_FLOAT_EQ(faces._defaultColor.b, 0.6f);

  faces.ChangeExpressionObject("Happy");
  EXPECT_FALSE(defaultFace.activeSelf());
  EXPECT_FALSE(sad.activeSelf());
  EXPECT_TRUE(happy.activeSelf());
  EXPECT_FLOAT_EQ(body.material().color().g, 0.5f);  // at once
  // Longer than the 0.2 s colour duration, so the tween on the face's own renderer has finished.
  advance(0.3);
  EXPECT_FLOAT_EQ(happyRenderer.material().color().r, 1);  // by its tween

  // An unknown name does not bring the default face back; that takes the separate call below.
  faces.ChangeExpressionObject("Nobody");  // hides everything and stops there
  EXPECT_FALSE(happy.activeSelf());
  EXPECT_FALSE(defaultFace.activeSelf());
  EXPECT_FLOAT_EQ(happyRenderer.material().color().b, 0.6f);  // reset to the default colour

  faces.ChangeExpressionObjectDefault();
  advance(0.3);
  EXPECT_TRUE(defaultFace.activeSelf());
  EXPECT_FALSE(happy.activeSelf());
  EXPECT_FALSE(sad.activeSelf());
  EXPECT_FLOAT_EQ(body.material().color().b, 0.6f);
  EXPECT_EQ(faces.activeExpression(), "Default");
}

}  // namespace
}  // namespace qv::testing
