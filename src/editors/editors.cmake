# The parameter editors: the dispatch from a panel button to its editor (the
# editor tables of the three kinds as data), the life cycle every editor
# shares, the routing of dialog clicks, and the editors themselves.
add_library(orva_editors STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EditorDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogRouting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrunkBoughEditors.cpp
)
target_include_directories(orva_editors PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_editors PUBLIC orva_dialogs)

orva_test(test_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_editors.cpp
  LIBS orva_editors "$<LINK_LIBRARY:WHOLE_ARCHIVE,orva_panel>" orva_shell)

orva_bench(bench_dialogs
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dialogs.cpp
  LIBS orva_editors "$<LINK_LIBRARY:WHOLE_ARCHIVE,orva_panel>" orva_shell)
