#pragma once
namespace qv::app {

// In sanitizer builds, keeps the GL driver's libraries loaded until the process ends, so that the
// leak check at exit can name them and leave their leaks out; elsewhere it does nothing.
void keepGlDriverLoaded();

}  // namespace qv::app
