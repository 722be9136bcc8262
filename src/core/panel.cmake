# The control panels of the three kinds: layout, page and window offscreens,
# buttons, value boxes, the panel slider, page tabs, level toggles, display
# modes, tools and the kind switch.
add_library(orva_panel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceB2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceC2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceP2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelClicks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelSlider.cpp
)
target_include_directories(orva_panel PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_panel PUBLIC orva_tables orva_palette orva_view orva_platform orva_numeric)

# Stand-ins for the editor opening and the saw switch, linked after the panel
# so that real definitions win.
add_library(orva_panel_seams STATIC ${CMAKE_CURRENT_LIST_DIR}/PanelSeams.cpp)
target_include_directories(orva_panel_seams PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_panel_seams PUBLIC orva_platform)
target_link_libraries(orva_panel PUBLIC orva_panel_seams)

# The shell's weak stand-ins already satisfy the names the panel defines, so
# the panel is linked whole: every strong definition takes their place.
orva_test(test_panel
  SOURCES ${CMAKE_SOURCE_DIR}/tests/panel/test_panel.cpp
  LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,orva_panel>" orva_shell)
