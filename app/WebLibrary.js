// JavaScript that the browser build links: what SDL's audio calls (SDL's own emscripten port would
// bring these in; the library built from Debian's source names them without pulling them in).
mergeInto(LibraryManager.library, {
  simmer_link_sdl_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  simmer_link_sdl_audio: function () {},
});
