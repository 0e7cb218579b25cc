# The browser build links the libraries scripts/web.sh built from Debian's source packages with
# emscripten into SIMMER_WEB_PREFIX; the header-only ones are Debian's headers copied there.
set(SIMMER_WEB_PREFIX "" CACHE PATH "Prefix of the dependencies built for the browser")
if(NOT EXISTS "${SIMMER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SIMMER_WEB_PREFIX (${SIMMER_WEB_PREFIX}) holds no browser libraries: build with scripts/web.sh")
endif()
set(web_include "${SIMMER_WEB_PREFIX}/include")
set(web_lib "${SIMMER_WEB_PREFIX}/lib")

function(simmer_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

# No threads on this platform: the platform layer writes and draws on the calling thread.
simmer_web_target(Threads::Threads)
simmer_web_target(nlohmann_json::nlohmann_json)
simmer_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY)
simmer_web_target(spdlog::spdlog LIBS fmt::fmt DEFINES SPDLOG_FMT_EXTERNAL)
simmer_web_target(CLI11::CLI11)
simmer_web_target(OpenSSL::Crypto LIBS "${web_lib}/libcrypto.a")
simmer_web_target(SQLite::SQLite3 LIBS "${web_lib}/libsqlite3.a")
# em++ spends a fifth of each batch's time on the standard library, JSON and fmt headers: they are
# parsed once into a precompiled header instead.
# A quick build compiles the game unoptimised but can keep the drawing layer, which touches every
# pixel of every frame, optimised. A precompiled header holds its optimisation level, so the drawing
# layer then makes its own.
set(SIMMER_WEB_DRAWING_FLAGS "" CACHE STRING "Extra compile options of the drawing layer alone")
if(SIMMER_WEB_DRAWING_FLAGS)
  set(SIMMER_PRECOMPILED_APART simmer_platform_render)
endif()
set(SIMMER_PRECOMPILED_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <vector> <fmt/format.h> <nlohmann/json.hpp>)
simmer_web_target(PkgConfig::SDL2 INCLUDES "${web_include}/SDL2"
  LIBS "${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2.a")
