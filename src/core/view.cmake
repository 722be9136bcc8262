# View and redraw: view point, zoom and translate, extents and auto-scale, the
# redraw entry with its abort poll. The generator entry stand-ins are a
# library of their own so the generators (and tests) can take their place.
add_library(orva_view STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ViewPoint1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewPointDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zoom1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Extents1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtentsReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneralUtilsText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Redraw1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowGuard.cpp
)
target_include_directories(orva_view PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_view PUBLIC orva_numeric orva_platform)

add_library(orva_genstubs STATIC ${CMAKE_CURRENT_LIST_DIR}/GeneratorStubs.cpp)
target_link_libraries(orva_genstubs PUBLIC orva_view orva_broadleaf orva_broadleaf_render)

orva_test(test_view
  SOURCES ${CMAKE_SOURCE_DIR}/tests/view/test_viewpoint.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/test_extents.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/test_guard.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/test_redraw.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/test_zoom.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/test_text.cpp
          ${CMAKE_SOURCE_DIR}/tests/view/ViewStandIns.cpp
  LIBS orva_view)
