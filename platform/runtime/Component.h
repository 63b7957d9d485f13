#pragma once
// A component and the object it sits on: the class lives in ComponentBase.h, and SceneObject.h
// (which includes it) defines the lookups that need both.
#include "platform/runtime/ComponentBase.h"
#include "platform/runtime/SceneObject.h"
