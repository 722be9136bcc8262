# Default parameter sets of the three kinds, the control-panel button tables
# and the parameter validity table.
add_library(orva_tables STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TreeBInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeCInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreePInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceB1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceC1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceP1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParamValidity.cpp
)
target_include_directories(orva_tables PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_tables PUBLIC orva_numeric)

orva_test(test_tables
  SOURCES ${CMAKE_SOURCE_DIR}/tests/core/test_tables.cpp
  LIBS orva_tables)

# Plain-text dump of every default row and button, for a second reader.
add_executable(dump_tables ${CMAKE_SOURCE_DIR}/tests/core/dump_tables.cpp)
target_link_libraries(dump_tables PRIVATE orva_tables)
