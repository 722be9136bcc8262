# The parameter editors, one per parameter group and kind.
file(GLOB ORVA_EDITORS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(orva_editors STATIC ${ORVA_EDITORS_SOURCES})
target_include_directories(orva_editors PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(orva_editors PUBLIC orva_dialogs orva_broadleaf orva_conifer orva_palm)
