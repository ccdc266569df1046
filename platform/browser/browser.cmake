# The browser version: built with emscripten (emcmake cmake -S . -B build-web
# -DSHOOT_WEB_MEDIA=<native build>/media) into build-web/site: index.html,
# chroma-canon.js, chroma-canon.wasm and a copy of the built media.
set(SHOOT_WEB_MEDIA "" CACHE PATH "The native build's media folder, copied into the site")

file(GLOB_RECURSE SHOOT_WEB_SOURCES CONFIGURE_DEPENDS
  app/*.cpp platform/*.cpp assets/*.cpp play/*.cpp enemy/*.cpp stage/*.cpp scenes/*.cpp)
# The command line, the window and the headless runner are SDL's; the page
# has its own entry and kit.
list(FILTER SHOOT_WEB_SOURCES EXCLUDE REGEX ".*/app/(main|options|output_file)\\.cpp$")
list(FILTER SHOOT_WEB_SOURCES EXCLUDE REGEX ".*/platform/(sdl|window|headless)/.*\\.cpp$")

set(SHOOT_SITE ${CMAKE_BINARY_DIR}/site)
set(SHOOT_PAGE_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/page.js)
set(SHOOT_DRAW_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/canvas_draw.js)

add_executable(chroma-canon ${SHOOT_WEB_SOURCES})
target_include_directories(chroma-canon PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(chroma-canon PRIVATE ${SHOOT_WARNINGS} -fexceptions)
set_target_properties(chroma-canon PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${SHOOT_SITE}
  LINK_DEPENDS "${SHOOT_PAGE_JS};${SHOOT_DRAW_JS}")
# ASYNCIFY lets the game's own loop wait for the browser's animation frames
# and fetches; exceptions (a failed load is thrown) work with it only as
# -fexceptions. Each --pre-js is one SHELL: option, which CMake does not
# merge with the other.
target_link_options(chroma-canon PRIVATE
  -fexceptions
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${SHOOT_DRAW_JS}"
  "SHELL:--pre-js ${SHOOT_PAGE_JS}")

add_custom_command(TARGET chroma-canon POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/index.html ${SHOOT_SITE}/index.html)

if(NOT SHOOT_WEB_MEDIA STREQUAL "")
  add_custom_target(site_media ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${SHOOT_WEB_MEDIA} ${SHOOT_SITE}/media
    COMMENT "Copying the built media into the site")
endif()
