# The dialog toolkit: the self-drawn child windows and their controls.
file(GLOB ORVA_DIALOGS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_dialogs STATIC ${ORVA_DIALOGS_SOURCES})
target_include_directories(orva_dialogs PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_dialogs PUBLIC orva_machinery)
