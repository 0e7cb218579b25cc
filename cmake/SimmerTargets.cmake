# Sources under a web/ folder are the browser's implementations of a platform service; the files
# in SIMMER_DESKTOP_ONLY_SOURCES are the desktop's, with no browser counterpart to build against.
set(SIMMER_DESKTOP_ONLY_SOURCES
  platform/net/CurlHttpClient.cpp platform/net/CurlTransfer.cpp platform/net/DesktopReachability.cpp)
function(simmer_platform_sources var)
  set(kept)
  foreach(source ${${var}})
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/src" "${source}")
    if(EMSCRIPTEN)
      if(relative IN_LIST SIMMER_DESKTOP_ONLY_SOURCES)
        continue()
      endif()
    elseif(relative MATCHES "(^|/)web/")
      continue()
    endif()
    list(APPEND kept "${source}")
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# simmer_library(NAME DIR [DEPS...]): a library of every source under DIR, so adding a file
# needs no CMake edit. Static by default; SIMMER_SHARED_LIBS makes them shared so sanitizer builds,
# whose instrumented code is large, keep one copy instead of one per test program. A first DEPS
# entry of ALWAYS_STATIC keeps a library static (the test harness, which carries GoogleTest).
function(simmer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  simmer_platform_sources(sources)
  set(shared ${SIMMER_SHARED_LIBS})
  if(ARGN AND ARGV2 STREQUAL "ALWAYS_STATIC")
    list(POP_FRONT ARGN)
    set(shared OFF)
  endif()
  if(sources)
    if(shared)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
    # One precompiled header, made for the lowest library, serves the others compiled alike.
    if(SIMMER_PRECOMPILED_HEADERS AND (name STREQUAL "simmer_utilities" OR name IN_LIST SIMMER_PRECOMPILED_APART))
      target_precompile_headers(${name} PRIVATE ${SIMMER_PRECOMPILED_HEADERS})
    elseif(SIMMER_PRECOMPILED_HEADERS)
      target_precompile_headers(${name} REUSE_FROM simmer_utilities)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# simmer_test_suite(NAME LABEL DIR [DEPS...]): one GoogleTest program per test folder, every test
# labelled with the subsystem so `ctest -L LABEL` runs one area.
function(simmer_test_suite name label dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE SIMMER_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties LABELS ${label})
  if(SIMMER_SANITIZE)
    list(APPEND properties ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endfunction()

# simmer_no_unity(FILES...): compiles these sources on their own in a unity build, for file-local
# names that clash with a batch neighbour's, and for coroutines whose frames hold lambdas (GCC
# reports -Wsubobject-linkage for those once the source is included into a batch).
function(simmer_no_unity)
  set_source_files_properties(${ARGN} DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
