# The operator project's files without windows: its paths, the sign defaults
# of Parameters.xml and the colour correction table's reader. Included
# before the editor's CMake file stops for the fuzz build, which takes it.
add_library(editor_oskafiles STATIC
  ${CMAKE_CURRENT_LIST_DIR}/oskapaths.cpp ${CMAKE_CURRENT_LIST_DIR}/oskapaths.h
  ${CMAKE_CURRENT_LIST_DIR}/oskadefaults.cpp ${CMAKE_CURRENT_LIST_DIR}/oskadefaults.h
  ${CMAKE_CURRENT_LIST_DIR}/oskacolours.cpp ${CMAKE_CURRENT_LIST_DIR}/oskacolours.h)
target_include_directories(editor_oskafiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(editor_oskafiles PUBLIC editor_content editor_core Qt6::Core Qt6::Xml PRIVATE platform_shell platform_ui)

tibro_add_fuzzer(oskafiles_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/oskafiles_fuzz.cpp
  LIBS editor_oskafiles
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/tests/oskafiles_corpus)
