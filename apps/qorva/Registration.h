#pragma once
// The component, data and enumeration types the runner knows, registered
// once per process into Registry::global().
namespace qv::app {

void registerAllComponents();

}  // namespace qv::app
