# Every outside library that the framework's targets link, looked up once for the build and
# again, the same way, by a game that finds the installed package (QorvaConfig.cmake sets
# QORVA_FINDING_PACKAGE): there each lookup is a find_dependency, and a missing library makes
# find_package(Qorva) report itself not found instead of stopping the game's configure.
#
# A lookup that needs more than the system's paths records them for the package: it appends its
# prefix to QORVA_DEPENDENCY_PREFIXES (the config searches them first) and its Find module, if
# any, to QORVA_PACKAGE_MODULES (installed beside the config, which puts its folder on
# CMAKE_MODULE_PATH).
include(CMakeFindDependencyMacro)

macro(qorva_dependency)
  if(QORVA_FINDING_PACKAGE)
    find_dependency(${ARGN})
  else()
    find_package(${ARGN} REQUIRED)
  endif()
endmacro()

# pkg-config modules as PkgConfig::PREFIX targets.
macro(qorva_pkg_dependency prefix)
  if(QORVA_FINDING_PACKAGE)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
    if(NOT ${prefix}_FOUND)
      set(Qorva_FOUND FALSE)
      set(Qorva_NOT_FOUND_MESSAGE "pkg-config found no ${ARGN}")
      return()
    endif()
  else()
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
  endif()
endmacro()

qorva_dependency(PkgConfig)
qorva_dependency(Threads)
qorva_dependency(SQLite3)
qorva_dependency(nlohmann_json 3)
qorva_dependency(SDL2)
qorva_dependency(OpenSSL COMPONENTS Crypto)
qorva_pkg_dependency(VORBISFILE vorbisfile)
qorva_pkg_dependency(STB stb)
if(NOT EMSCRIPTEN)
  # The browser build has no HTTP transfers, no SDL2_mixer (its voices are mixed into the SDL2
  # device) and no video decoder (docs/web.md).
  qorva_dependency(CURL)
  qorva_pkg_dependency(SDL2_MIXER SDL2_mixer)
  qorva_pkg_dependency(FFMPEG libavformat libavcodec libswscale libavutil)
endif()

# Bullet, for platform/physics: the thread-safe build that cmake/QorvaBullet.cmake makes from the
# Debian source package (Debian's binary package has no thread support). This is the one place
# Bullet is looked up: the build makes it and records its prefix for the package; a game that
# finds the installed package uses that prefix as it is.
list(APPEND QORVA_PACKAGE_MODULES ${CMAKE_CURRENT_LIST_DIR}/QorvaBullet.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QorvaBullet.cmake)
