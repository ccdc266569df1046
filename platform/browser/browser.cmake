# The browser version: built with emscripten (emcmake cmake -S . -B build-web
# -DSHOOT_WEB_MEDIA=<native build>/media) into build-web/site: index.html,
# chroma-canon.js, chroma-canon.wasm, the page's loader (media_store.js), a copy
# of the built media and what makes the page installable and playable without
# the network: the manifest, its icons, the service worker (sw.js) and the
# lists of the site's files (media_list.js), written by tools/web_site_files.py.
set(SHOOT_WEB_MEDIA "" CACHE PATH "The native build's media folder, copied into the site")

file(GLOB_RECURSE SHOOT_WEB_SOURCES CONFIGURE_DEPENDS
  app/*.cpp platform/*.cpp assets/*.cpp play/*.cpp enemy/*.cpp stage/*.cpp scenes/*.cpp)
# The command line, the window and the headless runner are SDL's; the page
# has its own entry and kit.
list(FILTER SHOOT_WEB_SOURCES EXCLUDE REGEX ".*/app/(main|options|output_file)\\.cpp$")
list(FILTER SHOOT_WEB_SOURCES EXCLUDE REGEX ".*/platform/(sdl|window|headless)/.*\\.cpp$")

set(SHOOT_SITE ${CMAKE_BINARY_DIR}/site)
set(SHOOT_BROWSER_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser)
set(SHOOT_PAGE_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/page.js)
set(SHOOT_DRAW_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/canvas_draw.js)
set(SHOOT_TOUCH_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/browser/touch.js)

add_executable(chroma-canon ${SHOOT_WEB_SOURCES})
target_include_directories(chroma-canon PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${SHOOT_GENERATED_DIR})
target_compile_options(chroma-canon PRIVATE ${SHOOT_WARNINGS} -fexceptions)
set_target_properties(chroma-canon PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${SHOOT_SITE}
  LINK_DEPENDS "${SHOOT_PAGE_JS};${SHOOT_DRAW_JS};${SHOOT_TOUCH_JS}")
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
  "SHELL:--pre-js ${SHOOT_PAGE_JS}"
  "SHELL:--pre-js ${SHOOT_TOUCH_JS}")

find_program(SHOOT_WEB_PYTHON3 NAMES python3 REQUIRED)
find_program(SHOOT_WEB_RSVG rsvg-convert REQUIRED)
find_program(SHOOT_WEB_FONT_SUBSET pyftsubset REQUIRED)

# The installed page's icons, from the desktop icon's SVG template.
set(icon_lines "")
set(icon_pngs "")
foreach(size 32 180 192 512)
  string(APPEND icon_lines "icons/icon-${size}.png ${size}x${size} app_icon.svg\n")
  list(APPEND icon_pngs ${SHOOT_SITE}/icons/icon-${size}.png)
endforeach()
set(icon_group ${CMAKE_BINARY_DIR}/site_icons.txt)
file(CONFIGURE OUTPUT ${icon_group} CONTENT "${icon_lines}" @ONLY)
set(images ${CMAKE_CURRENT_SOURCE_DIR}/media_src/images)
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${SHOOT_WEB_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tools/svgpics.py ${images} ${icon_group}
          ${SHOOT_SITE} ${CMAKE_BINARY_DIR}/site_icon_svg ${CMAKE_BINARY_DIR}/site_icons.d
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/svgpics.py ${icon_group} ${images}/app_icon.svg
          ${images}/palette.txt ${images}/shared_defs.svg
  DEPFILE ${CMAKE_BINARY_DIR}/site_icons.d
  COMMENT "The page's icons from app_icon.svg"
  VERBATIM)

# The load error's Japanese (app/run.cpp's message box) from Noto Sans CJK JP
# (Debian's fonts-noto-cjk, SIL Open Font License), cut down to its letters
# (7 KB), so that it shows on systems without a Japanese font. The cut keeps
# the font's licence and its address (name IDs 13 and 14): the OFL travels
# with every copy of the font, here in the font's own metadata.
set(SHOOT_WEB_JAPANESE_TEXT "メッセージファイルの読み込みエラー")
find_file(SHOOT_WEB_CJK_FONT NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(message_font ${SHOOT_SITE}/fonts/message-ja.woff)
add_custom_command(OUTPUT ${message_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SHOOT_SITE}/fonts
  COMMAND ${SHOOT_WEB_FONT_SUBSET} ${SHOOT_WEB_CJK_FONT} --font-number=0
          --text=${SHOOT_WEB_JAPANESE_TEXT} --name-IDs=0,1,2,3,4,5,6,13,14 --flavor=woff
          --output-file=${message_font}
  DEPENDS ${SHOOT_WEB_CJK_FONT}
  COMMENT "The load error's Japanese letters as a web font"
  VERBATIM)

set(page_files index.html media_store.js manifest.webmanifest)
set(page_copies "")
foreach(file IN LISTS page_files)
  add_custom_command(OUTPUT ${SHOOT_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SHOOT_BROWSER_DIR}/${file} ${SHOOT_SITE}/${file}
    DEPENDS ${SHOOT_BROWSER_DIR}/${file})
  list(APPEND page_copies ${SHOOT_SITE}/${file})
endforeach()
add_custom_target(site_page ALL DEPENDS ${page_copies} ${icon_pngs} ${message_font})

if(NOT SHOOT_WEB_MEDIA STREQUAL "")
  add_custom_target(site_media ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${SHOOT_WEB_MEDIA} ${SHOOT_SITE}/media
    COMMENT "Copying the built media into the site")
endif()

# The lists of the site's files, after everything else is in place; run at
# every build (it takes a fraction of a second), so that changed media or a
# new wasm always give new lists and a new service worker.
add_custom_target(site_lists ALL
  COMMAND ${SHOOT_WEB_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tools/web_site_files.py ${SHOOT_SITE}
          ${SHOOT_BROWSER_DIR}/service_worker.js
  COMMENT "Listing the site's files (media_list.js, sw.js)"
  VERBATIM)
add_dependencies(site_lists chroma-canon site_page)
if(TARGET site_media)
  add_dependencies(site_lists site_media)
endif()
