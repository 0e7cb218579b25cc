#pragma once
// Whether the platform can run threads of its own. A browser page built without shared memory
// cannot: there the savers write on the calling thread and the drawing runs on one.
namespace simmer {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool PlatformHasThreads = false;
#else
inline constexpr bool PlatformHasThreads = true;
#endif

}  // namespace simmer
