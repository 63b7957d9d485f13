#pragma once
// Checks of the runtime's own bookkeeping (a component's place in a hook list, an object's place
// among its parent's children or its scene's roots, a handle released once). They hold whatever a
// game does, so a failure is a fault of the runtime: checked in every build with assertions (the
// debug, sanitizer and test builds), compiled out where NDEBUG is set (release, benchmarks).
#include <cassert>

#define QV_INVARIANT(condition, what) assert((condition) && what)
