# The dialog toolkit: the editor window slot with its frame, push buttons and
# menu greying, and every reusable control of the editors and dialogs (value
# slider, stepper and sign toggle, check boxes and pictures, region and
# curve-region sliders) on one shared press/capture/release behaviour.
add_library(orva_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ControlCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Steppers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckChoices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionSliders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurveSliders.cpp
)
target_include_directories(orva_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_dialogs PUBLIC orva_view orva_palette orva_tables orva_numeric orva_platform)

orva_test(test_dialogs
  SOURCES ${CMAKE_SOURCE_DIR}/tests/dialogs/test_controls.cpp
  LIBS orva_dialogs "$<LINK_LIBRARY:WHOLE_ARCHIVE,orva_panel>" orva_shell)
