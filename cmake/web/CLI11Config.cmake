# CLI11 for the browser build: the header-only library from Debian's libcli11-dev, copied by
# scripts/web.sh into the private include folder.
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QORVA_WEB_PREFIX}/private-include")
endif()
