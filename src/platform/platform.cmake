# The platform layer: our window-system layer over Qt 6 Widgets (the only
# code that includes Qt), with the program's resources compiled in.
#
# Resources: every file under resources/ except the art sources in
# resources/art/ is embedded (re-globbed at build time) and found by its path
# relative to resources/:
#   strings.txt           string table: one "NUMBER text" per line; the text
#                         is the rest of the line, or "quoted" with \" \\ \n \t
#                         escapes; lines starting with # are comments.
#   menus.txt             menus: "MENU Name [OtherName...]" then lines
#                         POPUP "&Text" [GRAYED]  ...  END
#                         ITEM "&Text" ID [GRAYED] [CHECKED]
#                         SEPARATOR
#                         and a final END (one block may carry several names).
#   accelerators.txt      "ACCELERATORS Name", lines KEY ID [ALT] [CONTROL]
#                         [SHIFT] [VIRTKEY] (KEY "?" for a character or a
#                         number for a virtual key), then END.
#   bitmaps/NAME.png|bmp  bitmaps by name (LoadBitmap).
#   cursors/NAME.png      cursors by name; pure magenta (255, 0, 255) pixels are
#                         transparent; cursors/hotspots.txt: "NAME x y" lines.
#   icons/NAME.png        icons by name (LoadIcon); any file also by its bytes
#                         (GetResourceBytes("icons/NAME.png")).
#   fonts/*.ttf           the faces the interface's text is drawn in (see
#                         backendAvailable), their licence beside them.
file(GLOB_RECURSE ORVA_RESOURCE_FILES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*)
list(FILTER ORVA_RESOURCE_FILES EXCLUDE REGEX "^art/")
list(SORT ORVA_RESOURCE_FILES)
set(ORVA_RESOURCE_DEPS "")
foreach(f IN LISTS ORVA_RESOURCE_FILES)
  list(APPEND ORVA_RESOURCE_DEPS ${CMAKE_SOURCE_DIR}/resources/${f})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/generated/orva_resources.cpp
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/resources
          "-DFILES=${ORVA_RESOURCE_FILES}"
          -DOUT=${CMAKE_BINARY_DIR}/generated/orva_resources.cpp
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake-script
  DEPENDS ${ORVA_RESOURCE_DEPS} ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake-script
  COMMENT "Embedding resources"
  VERBATIM)

add_library(orva_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Regions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRefusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayTestHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyRepeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedNameJudgement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketDiagnostics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFolder.cpp
  ${CMAKE_BINARY_DIR}/generated/orva_resources.cpp
)
target_include_directories(orva_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
# xcb-xkb: the request that makes the X server send a held key's repeats as
# presses alone, on Qt's own connection (KeyRepeat.cpp).
find_path(ORVA_XCB_XKB_INCLUDE xcb/xkb.h REQUIRED)
find_library(ORVA_XCB_LIBRARY xcb REQUIRED)
find_library(ORVA_XCB_XKB_LIBRARY xcb-xkb REQUIRED)
target_include_directories(orva_platform PRIVATE ${ORVA_XCB_XKB_INCLUDE})
target_link_libraries(orva_platform PUBLIC Qt6::Widgets ${ORVA_XCB_XKB_LIBRARY} ${ORVA_XCB_LIBRARY})

orva_test(test_platform
  SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/test_gdi.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_windows.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_services.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_dialog_folder.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_socket_diagnostics.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_claim_look.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_desktop.cpp
          ${CMAKE_SOURCE_DIR}/tests/platform/test_typed_names.cpp
  LIBS orva_platform)
# Two monitors, the primary right of a lower one, on Qt's offscreen platform.
orva_test(test_platform_screens
  SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/test_screens.cpp
  LIBS orva_platform
  ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/data/two-screens.json)
