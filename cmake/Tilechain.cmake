# Helpers shared by every folder's CMakeLists.txt.

set(TILECHAIN_ALL_LIBRARIES "" CACHE INTERNAL "every library target, in definition order")

# tilechain_library(<target> [DEPS <targets or imported libs>...] [EXCLUDE <subfolders>...])
# A library (static unless BUILD_SHARED_LIBS) of every .cpp below the calling folder but the excluded
# subfolders (their own targets); headers are included from the repository root ("platform/core/Log.h"). With no sources yet
# it is an interface target, so dependants still link.
function(tilechain_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${target} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set(TILECHAIN_ALL_LIBRARIES ${TILECHAIN_ALL_LIBRARIES} ${target} CACHE INTERNAL "")
endfunction()

# tilechain_platform_module(<name> [DEPS ...]): target tilechain_platform_<name>, alias tilechain::platform::<name>.
function(tilechain_platform_module name)
  tilechain_library(tilechain_platform_${name} ${ARGN})
  add_library(tilechain::platform::${name} ALIAS tilechain_platform_${name})
endfunction()

# Precompiled headers of the test programs: GoogleTest and the standard headers nearly every test file
# includes, parsed once per program instead of once per file. Not for the libraries: at -O2, GCC 12
# reports some false stringop warnings through a precompiled header that it does not report otherwise.
# ccache does not cache files built with a precompiled header unless its sloppiness allows it, so a
# ccache launcher turns them off by default.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(tilechain_pch_default OFF)
else()
  set(tilechain_pch_default ON)
endif()
option(TILECHAIN_PCH "Precompile GoogleTest and the common standard headers of each test program"
       ${tilechain_pch_default})
set(TILECHAIN_TEST_PCH_HEADERS
    <algorithm> <any> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <vector>
    <gtest/gtest.h> <gmock/gmock.h>)
