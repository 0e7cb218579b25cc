# The game as a browser page: simmer.js, simmer.wasm and simmer.data (the assets, the text fonts and
# the emoji pictures, mounted read-only at /assets and /fonts) in the build folder; scripts/web.sh
# adds the page around them.
set(SIMMER_WEB_FONTS "" CACHE PATH "Folder of the text fonts and the emoji/ pictures shipped with the page")
if(NOT IS_DIRECTORY "${SIMMER_WEB_FONTS}/emoji")
  message(FATAL_ERROR "SIMMER_WEB_FONTS (${SIMMER_WEB_FONTS}) holds no emoji pictures: build with scripts/web.sh")
endif()
set(web_storage "${CMAKE_SOURCE_DIR}/src/platform/storage/web/DataFolderSync.js")
set(web_pre "${CMAKE_CURRENT_SOURCE_DIR}/WebPre.js")
set(web_library "${CMAKE_CURRENT_SOURCE_DIR}/WebLibrary.js")
add_executable(simmer WebMain.cpp WebProbe.cpp)
# The copy to the canvas turns every changed pixel around; wasm SIMD does four at a time. A header
# precompiled without SIMD does not fit a source compiled with it.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/platform/render/web/CanvasPresenter.cpp"
  DIRECTORY "${CMAKE_SOURCE_DIR}/src" PROPERTIES COMPILE_OPTIONS "-msimd128" SKIP_PRECOMPILE_HEADERS ON)
target_link_libraries(simmer PRIVATE simmer_app_core)
if(SIMMER_WEB_DRAWING_FLAGS)
  target_compile_options(simmer_platform_render PRIVATE ${SIMMER_WEB_DRAWING_FLAGS})
endif()
set_target_properties(simmer PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}" LINK_DEPENDS "${web_storage};${web_pre};${web_library}")
target_link_options(simmer PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0 -lidbfs.js
  # The packed assets and fonts are read-only: packed with LZ4, they download at about half their
  # size and are unpacked a block at a time when read.
  -sLZ4=1
  "-sEXPORTED_FUNCTIONS=['_main','_simmer_page_hidden','_simmer_probe']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
  # SHELL: keeps each repeated flag with its value (CMake folds repeated options otherwise).
  "SHELL:--js-library ${web_library}" "SHELL:--pre-js ${web_pre}" "SHELL:--pre-js ${web_storage}"
  "SHELL:--preload-file ${SIMMER_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${SIMMER_WEB_FONTS}@/fonts")
