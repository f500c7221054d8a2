# Facts written once and read by the build: the list of the game's files
# (assets/gameFiles.txt), the screen geometry (src/common/screenGeometry.h),
# the number of levels (cGame::kLevels, src/game/cGame.h) and where their maps
# lie (src/model/realm.h). From them it sets the
# lists each data generator makes, and writes generated/gameFiles.inc for the
# C++ tests, generated/screen_geometry.py and game_levels.py for the Python ones
# and generated/game_facts.json for the browser ones.

set(LV_GAME_FILES_LIST ${PROJECT_SOURCE_DIR}/assets/gameFiles.txt)
set(LV_SCREEN_GEOMETRY_H ${PROJECT_SOURCE_DIR}/src/common/screenGeometry.h)
set(LV_TILE_H ${PROJECT_SOURCE_DIR}/src/model/tile.h)
set(LV_GAME_H ${PROJECT_SOURCE_DIR}/src/game/cGame.h)
set(LV_REALM_H ${PROJECT_SOURCE_DIR}/src/model/realm.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${LV_GAME_FILES_LIST} ${LV_SCREEN_GEOMETRY_H} ${LV_TILE_H} ${LV_GAME_H} ${LV_REALM_H})
set(LV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# The game's files: which generator makes each, and the C++ table of them.
set(LV_SCREEN_FILES)        # painted by tools/screens
set(LV_BOARD_PICTURE_FILES) # drawn by tools/pictures
set(LV_SOUND_FILES)         # played by tools/sounds
set(picture_rows)
set(sound_rows)
set(picture_sizes)
file(STRINGS ${LV_GAME_FILES_LIST} game_files REGEX "^data/")
foreach(line IN LISTS game_files)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 path)
  if(path MATCHES "\\.png$")
    list(GET fields 1 width)
    list(GET fields 2 height)
    string(APPEND picture_rows "    {\"${path}\", ${width}, ${height}}, \\\n")
    list(APPEND picture_sizes "${path}=${width},${height}")
    if(path MATCHES "^data/menu/" OR path STREQUAL "data/tiles/back.png")
      list(APPEND LV_SCREEN_FILES ${path})
    else()
      list(APPEND LV_BOARD_PICTURE_FILES ${path})
    endif()
  elseif(path MATCHES "^data/sounds/.*\\.wav$")
    string(APPEND sound_rows "    \"${path}\", \\\n")
    list(APPEND LV_SOUND_FILES ${path})
  else()
    message(FATAL_ERROR "${LV_GAME_FILES_LIST}: no generator makes ${path}")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${LV_GENERATED_DIR}/gameFiles.inc CONTENT
"// Written by the build from assets/gameFiles.txt: the game's pictures and sounds.
#define LV_GAME_PICTURES \\
${picture_rows}
#define LV_GAME_SOUNDS \\
${sound_rows}
" @ONLY)

# The screen geometry for Python: every `constexpr int kName = number;` of the
# header and the board size of tile.h, and the menu's pictures with their sizes.
file(STRINGS ${LV_SCREEN_GEOMETRY_H} geometry_lines REGEX "constexpr int k[A-Za-z]+ = [0-9]+;")
file(STRINGS ${LV_TILE_H} tile_lines REGEX "constexpr int k(Columns|Rows) = [0-9]+;")
set(python_values)
set(json_values)
foreach(line IN LISTS geometry_lines tile_lines)
  string(REGEX REPLACE ".*constexpr int k([A-Za-z]+) = ([0-9]+);.*" "\\1;\\2" pair "${line}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name "${name}")
  string(TOUPPER "${name}" name)
  set(geometry_${name} ${value}) # geometry_SCREEN_WIDTH ..., also for the desktop files (assets/desktop)
  string(APPEND python_values "${name} = ${value}\n")
  string(APPEND json_values "  \"${name}\": ${value},\n")
endforeach()
file(STRINGS ${LV_SCREEN_GEOMETRY_H} menu_lines REGEX "\\{\"data/menu/")
set(python_menu)
set(json_menu)
foreach(line IN LISTS menu_lines)
  string(REGEX MATCHALL "\\{\"data/menu/[A-Za-z]+\\.png\", [0-9]+, [0-9]+\\}" entries "${line}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "\\{\"([^\"]+)\", ([0-9]+), ([0-9]+)\\}" "\\1;\\2;\\3" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 x)
    list(GET parts 2 y)
    set(sizes ${picture_sizes})
    list(FILTER sizes INCLUDE REGEX "^${path}=")
    set(size)
    foreach(entry_size IN LISTS sizes)
      string(REGEX REPLACE "^[^=]+=([0-9]+),([0-9]+)$" "\\1, \\2" size "${entry_size}")
    endforeach()
    string(APPEND python_menu "    (${x}, ${y}, ${size}),  # ${path}\n")
    list(APPEND json_menu "[${x}, ${y}, ${size}]")
  endforeach()
endforeach()
file(CONFIGURE OUTPUT ${LV_GENERATED_DIR}/screen_geometry.py CONTENT
"\"\"\"Written by the build from src/common/screenGeometry.h and src/model/tile.h:
where the game draws on its screen.\"\"\"

${python_values}
BOARD_WIDTH = COLUMNS * CELL
BOARD_HEIGHT = ROWS * CELL
# Where the two boards are drawn: (x from, x to), from y BOARD_TOP to BOARD_TOP + BOARD_HEIGHT.
BOARDS = [(LEFT_BOARD_X, LEFT_BOARD_X + BOARD_WIDTH), (RIGHT_BOARD_X, RIGHT_BOARD_X + BOARD_WIDTH)]
# The menu's pictures over parts of the boards: x, y, width, height.
MENU_PICTURES = [
${python_menu}]
" @ONLY)

# The levels: how many the game has (cGame::kLevels) and the two map files of
# each, as the game reads them and the level tool writes them.
file(STRINGS ${LV_GAME_H} levels_line REGEX "constexpr int kLevels = [0-9]+;")
if(NOT levels_line MATCHES "kLevels = ([0-9]+)")
  message(FATAL_ERROR "${LV_GAME_H}: no kLevels")
endif()
set(LV_LEVELS ${CMAKE_MATCH_1})
file(STRINGS ${LV_REALM_H} level_dir_line REGEX "kLevelDir\\[\\] = \"[^\"]+\";")
file(STRINGS ${LV_REALM_H} realm_lines REGEX "^ *\\{\"[A-Za-z]+\", \"[^\"]+\", \"[^\"]+\", \"[^\"]+\", \"[a-z]+\"\\},")
list(LENGTH realm_lines realm_count)
if(NOT level_dir_line MATCHES "= \"([^\"]+)\"" OR NOT realm_count EQUAL 2)
  message(FATAL_ERROR "${LV_REALM_H}: no kLevelDir, or not two realms")
endif()
set(level_dir ${CMAKE_MATCH_1})
string(REGEX REPLACE "/$" "" LV_LEVEL_DIR ${CMAKE_BINARY_DIR}/${level_dir}) # where the build writes the maps
set(map_stems)
foreach(line IN LISTS realm_lines)
  string(REGEX REPLACE ".*\"([a-z]+)\"\\},.*" "\\1" stem "${line}")
  list(APPEND map_stems ${stem})
endforeach()
list(GET map_stems 0 left_stem)
list(GET map_stems 1 right_stem)
set(LV_LEVEL_MAP_FILES) # data/levels/lumora1.map data/levels/vexmoor1.map data/levels/lumora2.map ...
set(json_levels)
set(python_levels)
foreach(n RANGE 1 ${LV_LEVELS})
  set(left ${level_dir}${left_stem}${n}.map)
  set(right ${level_dir}${right_stem}${n}.map)
  list(APPEND LV_LEVEL_MAP_FILES ${left} ${right})
  list(APPEND json_levels "[\"${left}\", \"${right}\"]")
  string(APPEND python_levels "    (\"${left}\", \"${right}\"),\n")
endforeach()
file(CONFIGURE OUTPUT ${LV_GENERATED_DIR}/game_levels.py CONTENT
"\"\"\"Written by the build from src/game/cGame.h and src/model/realm.h: how many levels the game has, and their maps.\"\"\"

LEVELS = ${LV_LEVELS}
# Each level's two map files, Lumora's and Vexmoor's, level 1 first.
LEVEL_MAPS = [
${python_levels}]
" @ONLY)

# The same facts for the browser tests: the screen geometry under the Python
# names, the boards and menu pictures as x, y, width, height, and the levels.
math(EXPR board_width "${geometry_COLUMNS} * ${geometry_CELL}")
math(EXPR board_height "${geometry_ROWS} * ${geometry_CELL}")
string(JOIN ",\n    " json_menu ${json_menu})
string(JOIN ",\n    " json_levels ${json_levels})
file(CONFIGURE OUTPUT ${LV_GENERATED_DIR}/game_facts.json CONTENT
"{
${json_values}  \"BOARD_RECTS\": [
    [${geometry_LEFT_BOARD_X}, ${geometry_BOARD_TOP}, ${board_width}, ${board_height}],
    [${geometry_RIGHT_BOARD_X}, ${geometry_BOARD_TOP}, ${board_width}, ${board_height}]
  ],
  \"MENU_PICTURES\": [
    ${json_menu}
  ],
  \"LEVELS\": ${LV_LEVELS},
  \"LEVEL_MAPS\": [
    ${json_levels}
  ]
}
" @ONLY)
