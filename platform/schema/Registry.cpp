/*
 * Keeps descriptions of types and finds them by name, by C++ type or along a base chain. Each
 * registry owns its descriptions, while two process-wide claim maps, shared by all registries,
 * stack the descriptions of one type with the newest last. Registration goes through add() and a
 * claim; the destructor releases the claims, so an older registry's description answers again.
 * Nothing here takes a lock, so registering must not overlap with lookups on another thread.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/schema/Schema.h"

namespace qv {

// Resolved on every call, because the base's schema changes as registries claim and release it. It
// is null once the last claim is gone, which ends the walk.
const TypeDesc* TypeDesc::baseDesc() const {
  if (base) return base;
  if (component && component->base) return static_cast<const TypeDesc*>(component->base->schema);
  return nullptr;
}

// The type's own fields come before those of its bases, so a field declared again in a derived
// type hides the base's field of that name.
const FieldDesc* TypeDesc::findField(std::string_view n) const {
  // A bounded walk: a base chain longer than this can only be a registration loop.
  int hops = 0;
  for (const TypeDesc* t = this; t && hops < 64; t = t->baseDesc(), ++hops)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const HookDesc* TypeDesc::findHook(std::string_view n) const {
  int hops = 0;
  for (const TypeDesc* t = this; t && hops < 64; t = t->baseDesc(), ++hops)
    for (auto& h : t->hooks)
      if (h.name == n) return &h;
  return nullptr;
}

namespace {
std::vector<const TypeDesc*> chainBaseFirst(const TypeDesc* t) {
  std::vector<const TypeDesc*> chain;
  // Inserting at the front reverses the walk: for C on B on A the chain grows as [C], [B, C], [A,
  // B, C].
  for (; t && chain.size() < 64; t = t->baseDesc()) chain.insert(chain.begin(), t);
  return chain;
}
}  // namespace

// The pointers lead into the fields vectors and dangle once one of those types is described
// afresh. A name declared in both base and derived type appears twice here.
std::vector<const FieldDesc*> TypeDesc::allFields() const {
  std::vector<const FieldDesc*> out;
  for (const TypeDesc* t : chainBaseFirst(this))
    for (auto& f : t->fields) out.push_back(&f);
  return out;
}

std::vector<const ReportDesc*> TypeDesc::allReports() const {
  std::vector<const ReportDesc*> out;
  for (const TypeDesc* t : chainBaseFirst(this))
    for (auto& r : t->reports) out.push_back(&r);
  return out;
}

std::vector<const HookDesc*> TypeDesc::allHooks() const {
  std::vector<const HookDesc*> out;
  for (const TypeDesc* t : chainBaseFirst(this))
    for (auto& h : t->hooks) out.push_back(&h);
  return out;
}

Registry::Registry() {
  // Files are checked on a loading thread, which asks whether a type is a Component; the type's
  // descriptor is made here, on the main thread, so that thread only ever reads it.
  (void)componentTypeOf<Component>();
}

namespace {
// Never destroyed: the global registry's destructor uses them at exit.
std::map<std::type_index, std::vector<const TypeDesc*>>& dataClaims() {
  static auto* m = new std::map<std::type_index, std::vector<const TypeDesc*>>();
  return *m;
}
std::map<ComponentType*, std::vector<const TypeDesc*>>& componentClaims() {
  static auto* m = new std::map<ComponentType*, std::vector<const TypeDesc*>>();
  return *m;
}
template <class K>
void claim(std::map<K, std::vector<const TypeDesc*>>& claims, K key, const TypeDesc& desc) {
  auto& stack = claims[key];
  // Removing first keeps a description in the stack at most once: claiming A again in [A, B] gives
  // [B, A].
  stack.erase(std::remove(stack.begin(), stack.end(), &desc), stack.end());
  stack.push_back(&desc);
}
template <class K>
const TypeDesc* release(std::map<K, std::vector<const TypeDesc*>>& claims, K key, const TypeDesc& desc) {
  auto it = claims.find(key);
  if (it == claims.end()) return nullptr;
  auto& stack = it->second;
  stack.erase(std::remove(stack.begin(), stack.end(), &desc), stack.end());
  // Taken before the erase below, which destroys the stack. Releasing A from [A, B] still answers
  // B; releasing B answers A.
  const TypeDesc* now = stack.empty() ? nullptr : stack.back();
  if (stack.empty()) claims.erase(it);
  return now;
}
}  // namespace

void Registry::claimComponent(ComponentType& type, const TypeDesc& desc) {
  claim(componentClaims(), &type, desc);
  // The schema pointer mirrors the top of the claim stack, so forComponent() needs no map lookup.
  type.schema = &desc;
}

void Registry::claimData(std::type_index type, const TypeDesc& desc) { claim(dataClaims(), type, desc); }

Registry::~Registry() {
  // Component types outlive a registry (tests make their own): hand them back to an older one.
  for (auto& d : types_) {
    if (d->component) {
      const TypeDesc* previous = release(componentClaims(), d->component, *d);
      d->component->schema = previous;
      // The surviving description may carry another name, so its name is registered again along
      // with the schema.
      if (previous) registerComponentTypeName(*d->component, previous->name);
    }
    // createData marks a data type; components have a cppType too but no data claim.
    if (d->cppType && d->createData) release(dataClaims(), std::type_index(*d->cppType), *d);
  }
}

TypeDesc& Registry::add(const std::string& name, const std::type_info& type) {
  if (name.empty()) throw std::logic_error("A described type needs a name");
  for (auto& d : types_) {
    if (d->name != name) continue;
    if (d->cppType && *d->cppType != type)
      throw std::logic_error("The type name " + name + " is registered twice for different types");
    // Described afresh: pointers to the description stay valid.
    d->fields.clear();
    d->hooks.clear();
    d->operations.clear();
    return *d;
  }
  // Held by pointer so that growth of types_ never moves a description: claims, schemas and owner
  // fields keep its address.
  auto d = std::make_unique<TypeDesc>();
  d->name = name;
  d->cppType = &type;
  types_.push_back(std::move(d));
  return *types_.back();
}

const TypeDesc* Registry::find(std::string_view name) const {
  for (auto& d : types_)
    if (d->name == name) return d.get();
  return nullptr;
}

std::vector<const TypeDesc*> Registry::all() const {
  std::vector<const TypeDesc*> out;
  for (auto& d : types_) out.push_back(d.get());
  return out;
}

// Searches the shared claims, so the answer may come from any living registry; null when none
// describes the type.
const TypeDesc* Registry::forData(std::type_index type) {
  auto it = dataClaims().find(type);
  return it == dataClaims().end() || it->second.empty() ? nullptr : it->second.back();
}

Registry& Registry::global() {
  static Registry r;
  return r;
}

}  // namespace qv
