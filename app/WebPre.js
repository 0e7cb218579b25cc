// Where the page's file system holds what the build packed beside the game (see WebApp.cmake).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['SIMMER_FONT_DIR'] = '/fonts';
});
