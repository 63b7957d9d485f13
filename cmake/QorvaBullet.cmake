# The physics library, built from Debian's source package with its own thread support by
# scripts/bullet.sh into a cache shared by every preset (build/deps/bullet-<version>-<hash>),
# and offered as the imported target Bullet::Bullet (BulletDynamics, BulletCollision,
# LinearMath, with the definitions its headers need).
#
# QORVA_BULLET_PREFIX: an installed build to use as it is (the script is not run).
# QORVA_BULLET_TOOLCHAIN: the toolchain file the library is built with; defaults to this build's.
# QORVA_BULLET_ARCH: the target's vector instructions (see scripts/bullet.sh); empty for its default.
# QORVA_BULLET_SIMD: the library's SSE paths where the target has them (x86-64); off by default,
#   since they change the motion the game's recorded runs are made with (docs/physics.md).
set(QORVA_BULLET_PREFIX "" CACHE PATH "An installed thread-safe build of the physics library to use")
set(QORVA_BULLET_TOOLCHAIN "${CMAKE_TOOLCHAIN_FILE}" CACHE FILEPATH "Toolchain file for building the physics library")
set(QORVA_BULLET_ARCH "" CACHE STRING "Compiler flags for the physics library's vector instructions")
option(QORVA_BULLET_SIMD "Build the physics library with its SSE paths on x86-64" OFF)

if(QORVA_FINDING_PACKAGE)
  # The installed package: the build recorded the library's prefix among its dependency prefixes.
  find_path(_qv_bullet_include btBulletDynamicsCommon.h PATHS ${QORVA_DEPENDENCY_PREFIXES}
            PATH_SUFFIXES include/bullet NO_DEFAULT_PATH)
  if(NOT _qv_bullet_include)
    set(Qorva_FOUND FALSE)
    set(Qorva_NOT_FOUND_MESSAGE "the physics library the framework was built with is gone (${QORVA_DEPENDENCY_PREFIXES})")
    return()
  endif()
  get_filename_component(_qv_bullet_prefix "${_qv_bullet_include}/../.." ABSOLUTE)
elseif(QORVA_BULLET_PREFIX)
  set(_qv_bullet_prefix "${QORVA_BULLET_PREFIX}")
else()
  set(_qv_bullet_args)
  if(QORVA_BULLET_TOOLCHAIN)
    list(APPEND _qv_bullet_args --toolchain "${QORVA_BULLET_TOOLCHAIN}")
  endif()
  if(QORVA_BULLET_ARCH)
    list(APPEND _qv_bullet_args --arch "${QORVA_BULLET_ARCH}")
  endif()
  if(QORVA_BULLET_SIMD)
    list(APPEND _qv_bullet_args --simd)
  endif()
  execute_process(
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/bullet.sh" ${_qv_bullet_args}
    OUTPUT_VARIABLE _qv_bullet_prefix
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _qv_bullet_status)
  if(NOT _qv_bullet_status EQUAL 0)
    message(FATAL_ERROR "scripts/bullet.sh could not build the physics library (status ${_qv_bullet_status})")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/scripts/bullet.sh" "${PROJECT_SOURCE_DIR}/scripts/debsrc.sh")
endif()

if(NOT EXISTS "${_qv_bullet_prefix}/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "no physics library installed in '${_qv_bullet_prefix}'")
endif()
message(STATUS "Physics library: ${_qv_bullet_prefix}")
if(NOT QORVA_FINDING_PACKAGE)
  list(APPEND QORVA_DEPENDENCY_PREFIXES "${_qv_bullet_prefix}")
endif()
file(STRINGS "${_qv_bullet_prefix}/definitions.txt" _qv_bullet_definitions)

if(TARGET Bullet::Bullet)
  return()
endif()
set(_qv_bullet_deps)
foreach(_qv_lib LinearMath BulletCollision BulletDynamics)
  add_library(Bullet::${_qv_lib} STATIC IMPORTED GLOBAL)
  set_target_properties(Bullet::${_qv_lib} PROPERTIES
    IMPORTED_LOCATION "${_qv_bullet_prefix}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}${_qv_lib}${CMAKE_STATIC_LIBRARY_SUFFIX}"
    INTERFACE_INCLUDE_DIRECTORIES "${_qv_bullet_prefix}/include/bullet"
    INTERFACE_COMPILE_DEFINITIONS "${_qv_bullet_definitions}"
    INTERFACE_LINK_LIBRARIES "${_qv_bullet_deps}")
  list(PREPEND _qv_bullet_deps Bullet::${_qv_lib})
endforeach()
set_property(TARGET Bullet::LinearMath APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads)
add_library(Bullet::Bullet INTERFACE IMPORTED GLOBAL)
set_target_properties(Bullet::Bullet PROPERTIES INTERFACE_LINK_LIBRARIES "Bullet::BulletDynamics")
