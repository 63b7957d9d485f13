/*
 * Registers the render enumerations first, then the records, the material asset type and the
 * components, each under a text name. The types describe their own fields elsewhere, in their
 * describe() functions; this list holds just the names and, for drawables, the base type.
 */
#include "platform/render/RegisterRender.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/Light.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SpriteVisual.h"
#include "platform/render/VirtualCamera.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerRenderComponents(Registry& r) {
  // Scene files refer to these names, so renaming one breaks the files that use it. A new
  // enumerator needs its own entry here, as the list is written out by hand.
  r.enumeration<BuiltinMesh>("BuiltinMesh", {{"None", BuiltinMesh::None},
                                             {"Box", BuiltinMesh::Box},
                                             {"Sphere", BuiltinMesh::Sphere},
                                             {"Capsule", BuiltinMesh::Capsule},
                                             {"Cylinder", BuiltinMesh::Cylinder},
                                             {"Plane", BuiltinMesh::Plane},
                                             {"Quad", BuiltinMesh::Quad}});
  r.enumeration<Shading>("Shading", {{"Lit", Shading::Lit}, {"Unlit", Shading::Unlit}});
  r.enumeration<CameraClear>("CameraClear",
                             {{"Color", CameraClear::Color}, {"DepthOnly", CameraClear::DepthOnly}, {"Nothing", CameraClear::Nothing}});

  r.record<CameraLens>("CameraLens");
  r.record<MaterialFloat>("MaterialFloat");
  r.record<MaterialColor>("MaterialColor");
  r.record<MaterialOffset>("MaterialOffset");
  r.record<BlendShapeRegion>("BlendShapeRegion");
  // Registered as data, not as a record, because a material is an asset of its own that several
  // renderers can share.
  r.data<Material>("Material");

  r.component<Camera>("Camera");
  r.component<Light>("Light");
  r.component<Drawable>("Drawable");
  // The second type argument names the base class. ParticleEffect goes without one below: it
  // derives straight from Component and has its own list in RenderRegistry.
  r.component<MeshVisual, Drawable>("MeshVisual");
  r.component<SkinnedMesh, Drawable>("SkinnedMesh");
  r.component<SpriteVisual, Drawable>("SpriteVisual");
  r.component<PolylineRenderer, Drawable>("PolylineRenderer");
  r.component<ParticleEffect>("ParticleEffect");
  r.component<CameraNoise>("CameraNoise");
  r.component<CameraRigExtension>("CameraRigExtension");
  r.component<VirtualCamera>("VirtualCamera");
}

}  // namespace qv
