# nlohmann/json for the browser build: the header-only library from Debian's nlohmann-json3-dev,
# copied by scripts/web.sh into the private include folder.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QORVA_WEB_PREFIX}/private-include")
endif()
