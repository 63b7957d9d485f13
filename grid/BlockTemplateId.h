#pragma once
// The mergeable id a block template carries, read from its checked file
// without making a copy (the layout picks templates by id).
#include <string>

namespace qv {

class ObjectTemplate;

std::string blockIdOf(const ObjectTemplate& tmpl);

}  // namespace qv
