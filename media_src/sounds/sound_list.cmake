# Reads the game's one list of sounds (sounds.txt beside this file) for the
# build: the media build makes each listed sound, and every build of the game
# (the native one, the browser's, the package's) gets its sound slots from it.
# Included by the top-level CMakeLists.txt, so that the browser build, which
# stops before media_src/, has them too.

set(SHOOT_SOUND_LIST ${CMAKE_CURRENT_LIST_DIR}/sounds.txt)
# Editing the list configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SHOOT_SOUND_LIST})

# Sets, in list order, SHOOT_SOUND_KINDS (music or effect), SHOOT_SOUND_ENTRIES
# (FOLDER/NAME below media/Sounds) and SHOOT_SOUND_NAMES (the slot's code name).
function(shoot_read_sound_list)
  file(STRINGS ${SHOOT_SOUND_LIST} lines REGEX "^[^#]")
  set(kinds)
  set(entries)
  set(names)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^(music|effect) +([A-Za-z]+/[A-Za-z0-9_]+) +(k[A-Za-z0-9]+)$")
      message(FATAL_ERROR "${SHOOT_SOUND_LIST}: not a sound line "
                          "(KIND FOLDER/NAME kSlotName): '${line}'")
    endif()
    set(kind ${CMAKE_MATCH_1})
    set(entry ${CMAKE_MATCH_2})
    set(name ${CMAKE_MATCH_3})
    # Effects are built into Effect/; music may sit in either folder.
    if(kind STREQUAL "effect" AND NOT entry MATCHES "^Effect/")
      message(FATAL_ERROR "${SHOOT_SOUND_LIST}: an effect belongs in Effect/: '${line}'")
    endif()
    if(name IN_LIST names OR name STREQUAL "kCount")
      message(FATAL_ERROR "${SHOOT_SOUND_LIST}: the slot name ${name} is taken: '${line}'")
    endif()
    list(APPEND kinds ${kind})
    list(APPEND entries ${entry})
    list(APPEND names ${name})
  endforeach()
  set(SHOOT_SOUND_KINDS ${kinds} PARENT_SCOPE)
  set(SHOOT_SOUND_ENTRIES ${entries} PARENT_SCOPE)
  set(SHOOT_SOUND_NAMES ${names} PARENT_SCOPE)
endfunction()

# Writes OUT_DIR/sound_slots.h: the enum sound_slot (each slot named by its
# line, numbered in list order, then kCount) and catalog::kSounds (each slot's
# file in the game's path form). Rewritten only when its text changes, so that
# configuring again rebuilds nothing.
function(shoot_write_sound_slots out_dir)
  shoot_read_sound_list()
  set(slots "")
  set(files "")
  foreach(name entry IN ZIP_LISTS SHOOT_SOUND_NAMES SHOOT_SOUND_ENTRIES)
    string(APPEND slots "  ${name},\n")
    string(REPLACE "/" "\\\\" entry "${entry}")
    string(APPEND files "    \"media\\\\Sounds\\\\${entry}.mp3\",\n")
  endforeach()
  string(CONCAT text
    "// Made by the build from media_src/sounds/sounds.txt: add, rename or move a\n"
    "// sound there, not here.\n"
    "#pragma once\n\n#include <array>\n\n"
    "// The sound slots, in the list's order: a slot is its line's place there.\n"
    "namespace sound_slot {\nenum : int {\n${slots}  kCount\n};\n}  // namespace sound_slot\n\n"
    "namespace catalog {\n\n"
    "// Each slot's file, loaded in slot order.\n"
    "inline constexpr std::array<const char*, sound_slot::kCount> kSounds = {\n"
    "${files}};\n\n}  // namespace catalog\n")
  file(CONFIGURE OUTPUT ${out_dir}/sound_slots.h CONTENT "${text}" @ONLY)
endfunction()
