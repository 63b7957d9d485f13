#include "components/Behaviour_GhostTrail.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "components/Behaviour_AfterImage.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipStateMachine.h"
#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/MeshVisual.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/ObjectCopy.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {

// More would be a trail that outlives its period many times over: made as it needs them.
constexpr double kMaxPrepared = 64;

bool isAnimator(const Component& c) {
  return dynamic_cast<const ClipPlayer*>(&c) || dynamic_cast<const ClipStateMachine*>(&c);
}

// The next component not being destroyed, from `i` on; null at the end.
Component* nextLive(const std::vector<std::unique_ptr<Component>>& list, size_t& i) {
  for (; i < list.size(); ++i)
    if (!list[i]->destroyed()) return list[i++].get();
  return nullptr;
}

// The next child not being destroyed (a copy leaves those out), from `i` on; null at the end.
SceneObject* nextLive(const std::vector<Transform*>& list, size_t& i) {
  for (; i < list.size(); ++i)
    if (!list[i]->object().destroyPending()) return &list[i++]->object();
  return nullptr;
}

// Lays the pose of `from`'s parts onto a copy of it: the local placement and active flag of every
// part below the root, and the enabled flag of every component (animators stay off, so the pose
// holds). `own` is the component the copy's root carries beyond the model's. False, with the copy
// half-posed, when the copy is not shaped like the model: it cannot show the model then.
bool takePose(const SceneObject& from, SceneObject& to, const Component* own) {
  size_t i = 0;
  size_t j = 0;
  while (Component* f = nextLive(from.components(), i)) {
    Component* t = nextLive(to.components(), j);
    if (!t || &t->type() != &f->type()) return false;
    const bool on = f->enabled() && !isAnimator(*t);
    if (t->enabled() != on) t->setEnabled(on);
  }
  if (nextLive(to.components(), j) != own) return false;
  if (own && nextLive(to.components(), j)) return false;

  const std::vector<Transform*>& fromParts = from.transform().children();
  const std::vector<Transform*>& toParts = to.transform().children();
  size_t a = 0;
  size_t b = 0;
  while (SceneObject* f = nextLive(fromParts, a)) {
    SceneObject* t = nextLive(toParts, b);
    if (!t || !takePose(*f, *t, nullptr)) return false;
    const Transform& source = f->transform();
    Transform& target = t->transform();
    target.setLocalPosition(source.localPosition());
    target.setLocalRotation(source.localRotation());
    target.setLocalScale(source.localScale());
    t->setActive(f->activeSelf());
  }
  return nextLive(toParts, b) == nullptr;
}

uintptr_t word(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// What a copy of `o` took over beyond its pose: which parts and components there are, their
// names, tags and layers, and what the renderers draw.
void describePart(const SceneObject& o, std::vector<uintptr_t>& out) {
  out.push_back(word(&o));
  out.push_back(std::hash<std::string>{}(o.name()));
  out.push_back(std::hash<std::string>{}(o.tag()));
  out.push_back(uintptr_t(o.layer()));
  size_t i = 0;
  while (Component* c = nextLive(o.components(), i)) {
    out.push_back(word(c));
    if (auto* d = dynamic_cast<const Drawable*>(c)) {
      out.push_back(uintptr_t(d->materialCount()));
      for (int m = 0; m < d->materialCount(); ++m) out.push_back(word(d->sharedMaterial(m)));
    }
    if (auto* mesh = dynamic_cast<const MeshVisual*>(c)) out.push_back(word(mesh->mesh()));
  }
  const std::vector<Transform*>& parts = o.transform().children();
  size_t count = 0;
  for (size_t a = 0; nextLive(parts, a);) ++count;
  out.push_back(count);
  for (size_t a = 0; SceneObject* part = nextLive(parts, a);) describePart(*part, out);
}

}  // namespace

void Behaviour_GhostTrail::describe(Schema<Behaviour_GhostTrail>& s) {
  using T = Behaviour_GhostTrail;
  s.field("_ghostActiveTime", &T::_ghostActiveTime)
      .field("_ghostCreationTime", &T::_ghostCreationTime)
      .field("_targetModel", &T::_targetModel)
      .field("_ghostMaterial", &T::_ghostMaterial)
      .report("afterImagesMade", &T::afterImagesMade)
      .report("afterImageCopies", &T::afterImageCopies);
  s.hook("onTrailEnabled", &T::onTrailEnabled).hook("onTrailDisabled", &T::onTrailDisabled);
  s.op("StartTrail", &T::StartTrail).op("StopTrail", &T::StopTrail).op("CreateGhost", &T::CreateGhost);
}

void Behaviour_GhostTrail::StartTrail() {
  // A second start restarts the period instead of running two repetitions.
  cancelCalls("CreateGhost");
  callRepeating("CreateGhost", _ghostCreationTime, _ghostCreationTime);
  onTrailEnabled.raise();
}

void Behaviour_GhostTrail::StopTrail() {
  cancelCalls("CreateGhost");
  onTrailDisabled.raise();
}

void Behaviour_GhostTrail::onDisable() { StopTrail(); }

// The images on show end on their own time and, finding no trail, go then.
void Behaviour_GhostTrail::onDestroy() { releaseKept(); }

void Behaviour_GhostTrail::CreateGhost() {
  SceneObject* model = _targetModel.get();
  if (!model) {
    Log::error("Behaviour_GhostTrail on '" + object().name() + "' has no target model to copy");
    return;
  }
  checkModel(*model);
  Behaviour_AfterImage* image = takeKept(*model);
  if (!image) image = &copyModel(*model);
  ++made_;
  if (!image->object().getComponentInChildren<Drawable>(true))
    Log::warning("Behaviour_GhostTrail on '" + object().name() + "': the copy of '" + model->name() + "' has no renderer");
  image->show(*this, _ghostActiveTime);
}

void Behaviour_GhostTrail::prepareCopies() {
  SceneObject* model = _targetModel.get();
  if (!model || _ghostCreationTime <= 0) return;
  checkModel(*model);
  // One more than fit in an image's life, for an end and a new image that fall due together.
  const double perLife = std::floor(double(_ghostActiveTime) / double(_ghostCreationTime) + 1e-3);
  const size_t wanted = size_t(std::clamp(perLife + 2, 1.0, kMaxPrepared));
  // Those on show count: they come back to be kept.
  while (batchCopies_ < wanted) {
    Behaviour_AfterImage& image = copyModel(*model);
    if (image.batch() != batch_) {
      runtime().destroy(image.object());
      return;
    }
    image.reserveCalls(1);  // room for its timed end, so that showing it allocates nothing
    image.object().setActive(false);
    kept_.emplace_back(&image);
  }
}

void Behaviour_GhostTrail::checkModel(const SceneObject& model) {
  describeModel(model, scratchPrint_);
  if (scratchPrint_ == modelPrint_) return;
  releaseKept();
  modelPrint_ = scratchPrint_;
  ++batch_;
  batchCopies_ = 0;
}

Behaviour_AfterImage* Behaviour_GhostTrail::takeKept(SceneObject& model) {
  while (!kept_.empty()) {
    Behaviour_AfterImage* image = kept_.back().get();
    kept_.pop_back();
    if (!image || image->destroyed() || image->object().destroyPending()) continue;
    if (image->batch() == batch_ && takePose(model, image->object(), image)) {
      dress(model, *image);
      image->object().setActive(model.activeSelf());
      return image;
    }
    runtime().destroy(image->object());
  }
  return nullptr;
}

Behaviour_AfterImage& Behaviour_GhostTrail::copyModel(SceneObject& model) {
  SceneObject& ghost = ObjectCopy::copy(model, nullptr);
  ++copies_;
  auto& image = ghost.addComponent<Behaviour_AfterImage>();
  // A copy that did not come out shaped like the model (a part it could not take over) is shown
  // once and not kept: a later pose could not be laid onto it.
  if (takePose(model, ghost, &image)) {
    image.setBatch(batch_);
    ++batchCopies_;
    // Its place among the kept ones is made now, with the copy, not when it first comes back.
    kept_.reserve(batchCopies_);
  } else {
    for (ClipPlayer* p : ghost.getComponentsInChildren<ClipPlayer>(true)) p->setEnabled(false);
    for (ClipStateMachine* m : ghost.getComponentsInChildren<ClipStateMachine>(true)) m->setEnabled(false);
  }
  dress(model, image);
  return image;
}

void Behaviour_GhostTrail::dress(SceneObject& model, Behaviour_AfterImage& image) {
  Transform& from = model.transform();
  Transform& to = image.object().transform();
  to.setPositionAndRotation(from.position(), from.rotation());
  to.setLocalScale(from.lossyScale());
  if (Drawable* renderer = image.object().getComponentInChildren<Drawable>(true))
    if (_ghostMaterial && renderer->sharedMaterial(0) != _ghostMaterial.get()) renderer->setMaterial(_ghostMaterial);
}

void Behaviour_GhostTrail::takeBack(Behaviour_AfterImage& image) {
  SceneObject& ghost = image.object();
  const bool keep = image.batch() == batch_ && batch_ != 0 && !destroyed() && !object().destroyPending() &&
                    !ghost.destroyPending();
  if (!keep) {
    runtime().destroy(ghost);
    return;
  }
  ghost.setActive(false);
  kept_.emplace_back(&image);
}

void Behaviour_GhostTrail::describeModel(const SceneObject& model, std::vector<uintptr_t>& out) const {
  out.clear();
  out.push_back(word(&model.scene()));
  out.push_back(word(_ghostMaterial.get()));
  describePart(model, out);
}

void Behaviour_GhostTrail::releaseKept() {
  for (Ref<Behaviour_AfterImage>& kept : kept_)
    if (Behaviour_AfterImage* image = kept.get()) runtime().destroy(image->object());
  kept_.clear();
}

}  // namespace qv
