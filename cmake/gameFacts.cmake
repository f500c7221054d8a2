# Facts written once and read by the build: the list of the game's files
# (assets/gameFiles.txt) and the screen geometry (src/common/screenGeometry.h).
# From them it sets the lists each data generator makes, and writes
# generated/gameFiles.inc for the C++ tests and generated/screen_geometry.py
# for the Python ones.

set(LV_GAME_FILES_LIST ${PROJECT_SOURCE_DIR}/assets/gameFiles.txt)
set(LV_SCREEN_GEOMETRY_H ${PROJECT_SOURCE_DIR}/src/common/screenGeometry.h)
set(LV_TILE_H ${PROJECT_SOURCE_DIR}/src/model/tile.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${LV_GAME_FILES_LIST} ${LV_SCREEN_GEOMETRY_H} ${LV_TILE_H})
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
foreach(line IN LISTS geometry_lines tile_lines)
  string(REGEX REPLACE ".*constexpr int k([A-Za-z]+) = ([0-9]+);.*" "\\1;\\2" pair "${line}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name "${name}")
  string(TOUPPER "${name}" name)
  string(APPEND python_values "${name} = ${value}\n")
endforeach()
file(STRINGS ${LV_SCREEN_GEOMETRY_H} menu_lines REGEX "\\{\"data/menu/")
set(python_menu)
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
