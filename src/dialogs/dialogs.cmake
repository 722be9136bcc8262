# The dialog toolkit: the editor window slot with its frame, push buttons and
# menu greying, the drawing services of self-drawn windows, and every
# reusable control of the editors and dialogs (value slider, stepper and sign
# toggle, check boxes and pictures, region and curve-region sliders) on one
# shared press/capture/release behaviour.
file(GLOB ORVA_DIALOGS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_dialogs STATIC ${ORVA_DIALOGS_SOURCES})
target_include_directories(orva_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_dialogs PUBLIC orva_machinery)

orva_test(test_dialogs
  SOURCES ${CMAKE_SOURCE_DIR}/tests/dialogs/test_controls.cpp
  LIBS orva_app)

orva_test(test_colour_controls
  SOURCES ${CMAKE_SOURCE_DIR}/tests/dialogs/test_colour_controls.cpp
  LIBS orva_app)
