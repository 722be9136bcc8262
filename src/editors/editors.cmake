# The parameter editors: the dispatch from a panel button to its editor (the
# editor tables of the three kinds as data), the life cycle every editor
# shares, and the editors themselves, one per parameter group and kind.
file(GLOB ORVA_EDITORS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_editors STATIC ${ORVA_EDITORS_SOURCES})
target_include_directories(orva_editors PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_editors PUBLIC orva_dialogs orva_broadleaf orva_conifer orva_palm)

orva_test(test_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_editors.cpp
          ${CMAKE_SOURCE_DIR}/tests/editors/test_editor_panel.cpp
  LIBS orva_app)

orva_test(test_wood_leaf_needle_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_wood_leaf_needle_editors.cpp
  LIBS orva_app)

orva_test(test_palm_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_palm_editors.cpp
  LIBS orva_app)

orva_bench(bench_dialogs
  SOURCES ${CMAKE_SOURCE_DIR}/bench/bench_dialogs.cpp
  LIBS orva_app)

orva_test(test_colour_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_colour_editors.cpp
  LIBS orva_app)

orva_test(test_branch_twig_editors
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_branch_twig_editors.cpp
  LIBS orva_app)

orva_test(test_editor_control_params
  SOURCES ${CMAKE_SOURCE_DIR}/tests/editors/test_editor_control_params.cpp
  LIBS orva_app)
