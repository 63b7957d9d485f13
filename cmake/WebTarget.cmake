# The page's program: the runner's play session driven by the browser's animation frames, with the
# project preloaded into the file system and the prefs store kept in IndexedDB (docs/web.md).
set(QORVA_WEB_SITE "${CMAKE_BINARY_DIR}/site")
add_executable(qorva_web ${PROJECT_SOURCE_DIR}/apps/qorva/web/WebMain.cpp)
target_link_libraries(qorva_web PRIVATE qorva_app)
set_target_properties(qorva_web PROPERTIES OUTPUT_NAME qorva SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${QORVA_WEB_SITE}")
target_link_options(qorva_web PRIVATE
  -sUSE_SDL=0                  # SDL2 is the one built from Debian's source, not Emscripten's own
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What SDL2's own JavaScript calls (its audio resumes on the first touch, click or key).
  # (read from a file: their names begin with a dollar sign, which the build's shell would expand)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web/sdl2-library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
  "--preload-file" "${PROJECT_SOURCE_DIR}/assets@/assets")
# The project is packed into the program's data when it links, so a change to any of its files
# (a level edited, a template added) must link again, or the site would keep the old ones.
file(GLOB_RECURSE QORVA_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET qorva_web APPEND PROPERTY LINK_DEPENDS ${QORVA_WEB_ASSETS})
# Emscripten's linker runs its JavaScript tools under node with Debian's node modules (node-acorn);
# a node that is not Debian's own does not look there, so the link is told, whoever starts it.
if(EXISTS /usr/share/nodejs/acorn)
  set(_node_path "/usr/share/nodejs")
  if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
    string(APPEND _node_path ":$ENV{NODE_PATH}")
  endif()
  set_target_properties(qorva_web PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${_node_path}")
endif()

file(GLOB QORVA_WEB_PAGE CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
add_custom_target(qorva_web_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QORVA_WEB_PAGE} "${QORVA_WEB_SITE}/"
  DEPENDS qorva_web ${QORVA_WEB_PAGE}
  COMMENT "The page around the game in ${QORVA_WEB_SITE}")
