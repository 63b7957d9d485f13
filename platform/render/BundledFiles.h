#pragma once
// The framework's own files (the bundled font and its licence), found where they were installed
// rather than where the sources were: in the folder the program named, else in share/qorva/
// beside or above the running program (an installed bin/ next to share/, or a build tree, which
// keeps its own copy in share/qorva/).
#include <string>

namespace qv {

// The folder that holds fonts/ and the rest; the entry point passes the one the package config
// names. Empty: look beside the program only.
void setBundledFolder(std::string folder);

// The path of `relative` (such as "fonts/DejaVuSans.ttf"), or empty when it is nowhere.
std::string bundledFile(const std::string& relative);

}  // namespace qv
