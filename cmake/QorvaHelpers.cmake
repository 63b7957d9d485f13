include(GNUInstallDirs)

# Headers install under include/qorva so that they keep reading "platform/log/Log.h" without
# taking a top-level name such as core/ or events/ in the installed include folder.
set(QORVA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/qorva)
set(QORVA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Qorva)
set(QORVA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/qorva)

# qorva_library(NAME SOURCES... DEPS ...): one static library per folder, target qorva_NAME,
# linked as Qorva::NAME both here and by a game that finds the installed package. The include
# root is the repository top here and include/qorva once installed, so headers read
# "platform/log/Log.h" either way; the folder's own headers are installed beside it.
function(qorva_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target qorva_${name})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    # A folder whose code is all headers so far, or a group of libraries.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  add_library(Qorva::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${QORVA_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
  install(TARGETS ${target} EXPORT QorvaTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(headers)
    install(FILES ${headers} DESTINATION ${QORVA_INSTALL_INCLUDEDIR}/${folder})
  endif()
  # For the layering test (cmake/QorvaLayering.cmake).
  set_target_properties(${target} PROPERTIES QORVA_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY QORVA_LIBRARIES ${target})
endfunction()

# qorva_test(NAME SOURCES... DEPS ...): one GoogleTest program registered with CTest.
function(qorva_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The libraries' precompiled headers, set once every library is known.
include(${CMAKE_CURRENT_LIST_DIR}/QorvaPrecompiled.cmake)
