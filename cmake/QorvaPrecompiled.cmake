# Precompiled headers for the framework's libraries. Nearly every source includes the schema's
# headers, and with them the whole JSON library and a good part of the standard library; parsing
# those once per library instead of once per source is most of a clean build's time.
#
# Each library that links the JSON library (the ones that describe types) gets the headers below.
# GCC and Clang only accept a precompiled header built with the same definitions and options, so
# the libraries are grouped by what they are compiled with; the first of a group builds the header
# and the rest reuse it (REUSE_FROM). The headers are PRIVATE: nothing reaches the exported
# targets, and a game built on the installed package compiles its sources as they are.
#
# QORVA_PRECOMPILE_HEADERS=OFF builds without them (to time a build, or to check that every source
# includes what it uses). It is off by default in the browser build, whose compiler is given a
# forced include of its own.
set(_qv_pch_default ON)
if(EMSCRIPTEN)
  set(_qv_pch_default OFF)
endif()
option(QORVA_PRECOMPILE_HEADERS "Precompile the JSON and standard headers of the framework's libraries" ${_qv_pch_default})

set(QORVA_PRECOMPILED_HEADERS
  <nlohmann/json.hpp>
  <algorithm> <chrono> <functional> <map> <memory> <optional> <sstream> <string> <string_view>
  <unordered_map> <variant> <vector>)

# Appends to out_var, once each, the link items reached from target through its dependencies'
# interfaces, and to the global "seen" list the targets already walked.
function(_qv_link_closure target out_var)
  set(items ${${out_var}})
  get_property(seen GLOBAL PROPERTY _QV_PCH_SEEN)
  if(target IN_LIST seen)
    set(${out_var} ${items} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _QV_PCH_SEEN ${target})
  get_target_property(type ${target} TYPE)
  set(deps)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND deps ${own})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND deps ${iface})
  endif()
  foreach(dep IN LISTS deps)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(TARGET "${dep}")
      get_target_property(real "${dep}" ALIASED_TARGET)
      if(real)
        set(dep ${real})
      endif()
      list(APPEND items ${dep})
      _qv_link_closure(${dep} items)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES items)
  set(${out_var} ${items} PARENT_SCOPE)
endfunction()

# What target's sources are compiled with, as one string: two targets with the same one can
# share a precompiled header.
function(_qv_compile_signature target closure out_var)
  set(parts)
  foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS COMPILE_FEATURES CXX_STANDARD
            POSITION_INDEPENDENT_CODE)
    get_target_property(v ${target} ${p})
    if(v)
      list(APPEND parts "${p}=${v}")
    endif()
  endforeach()
  foreach(dep IN LISTS closure)
    foreach(p INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES
              INTERFACE_POSITION_INDEPENDENT_CODE)
      get_target_property(v ${dep} ${p})
      if(v)
        list(APPEND parts "${p}=${v}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES parts)
  list(SORT parts)
  string(SHA1 hash "${parts}")
  set(${out_var} ${hash} PARENT_SCOPE)
endfunction()

# Runs once every library is defined (deferred to the end of the top directory).
function(qorva_precompile_headers)
  if(NOT QORVA_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY QORVA_LIBRARIES)
  foreach(target IN LISTS libraries)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    set_property(GLOBAL PROPERTY _QV_PCH_SEEN "")
    set(closure)
    _qv_link_closure(${target} closure)
    if(NOT "nlohmann_json::nlohmann_json" IN_LIST closure)
      continue()
    endif()
    _qv_compile_signature(${target} "${closure}" signature)
    get_property(host GLOBAL PROPERTY _QV_PCH_HOST_${signature})
    if(host)
      target_precompile_headers(${target} REUSE_FROM ${host})
    else()
      target_precompile_headers(${target} PRIVATE ${QORVA_PRECOMPILED_HEADERS})
      set_property(GLOBAL PROPERTY _QV_PCH_HOST_${signature} ${target})
    endif()
  endforeach()
endfunction()

cmake_language(DEFER CALL qorva_precompile_headers)
