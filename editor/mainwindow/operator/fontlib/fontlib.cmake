# The operator project's shipped files in the program folder's OSKA/: the
# three fonts (copies of the generated fonts of 24, 14 and 10 rows), the
# font library made from them by the font-library tool, the colour table,
# the sign defaults and the templates of an empty project's database.
if(TIBRO_FUZZ)
  return()
endif()
add_executable(fontlib ${CMAKE_CURRENT_LIST_DIR}/fontlib.cpp)
target_link_libraries(fontlib PRIVATE editor_fontdb platform_shell Qt6::Core)
set_target_properties(fontlib PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TIBRO_BIN_DIR}/OSKA)

add_executable(mkoskatemplate ${CMAKE_CURRENT_LIST_DIR}/mkoskatemplate.cpp)
target_link_libraries(mkoskatemplate PRIVATE editor_project editor_core platform_ui Qt6::Core)

set(oska_dir ${TIBRO_BIN_DIR}/OSKA)
set(oska_fonts_src ${CMAKE_SOURCE_DIR}/data/fonts)
set(oska_fonts ${oska_dir}/oska24f.fnt ${oska_dir}/oska14s.fnt ${oska_dir}/oska10s.fnt)
set(oska_shipped ${CMAKE_CURRENT_LIST_DIR}/../shipped)
add_custom_command(
  OUTPUT ${oska_fonts} ${oska_dir}/fontlib.bin ${oska_dir}/fontlib.log ${oska_dir}/ColourCorrection.Dat
         ${oska_dir}/Parameters.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${oska_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${oska_fonts_src}/DejaVu24.fnt ${oska_dir}/oska24f.fnt
  COMMAND ${CMAKE_COMMAND} -E copy ${oska_fonts_src}/DejaVu14.fnt ${oska_dir}/oska14s.fnt
  COMMAND ${CMAKE_COMMAND} -E copy ${oska_fonts_src}/DejaVu10.fnt ${oska_dir}/oska10s.fnt
  COMMAND ${CMAKE_COMMAND} -E copy ${oska_shipped}/ColourCorrection.Dat ${oska_shipped}/Parameters.xml ${oska_dir}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:fontlib> --log=${oska_dir}/fontlib.log -Fxml -c ${oska_dir}/fontlib.bin ${oska_dir}/*.fnt
  DEPENDS fontlib ${oska_fonts_src}/DejaVu24.fnt ${oska_fonts_src}/DejaVu14.fnt ${oska_fonts_src}/DejaVu10.fnt
          ${oska_shipped}/ColourCorrection.Dat ${oska_shipped}/Parameters.xml
  COMMENT "Writing the operator project's shipped files"
  VERBATIM)
add_custom_command(
  OUTPUT ${oska_dir}/Templates/Template.mdb ${oska_dir}/Templates/Template.cor
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:mkoskatemplate> ${oska_dir}/Templates
  DEPENDS mkoskatemplate
  COMMENT "Writing the operator project's templates"
  VERBATIM)
add_custom_target(oska_files ALL DEPENDS ${oska_dir}/fontlib.bin ${oska_dir}/Templates/Template.mdb)

# The tool on the shipped fonts and on a folder without them.
tibro_add_gtest(fontlib_tool_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tests/fontlib_tool_tests.cpp
  LIBS platform_shell Qt6::Xml)
if(TARGET fontlib_tool_tests)
  target_compile_definitions(fontlib_tool_tests PRIVATE
    FONTLIB="$<TARGET_FILE:fontlib>" OSKA_DIR="${oska_dir}" FONT_SOURCE_DIR="${oska_fonts_src}")
  add_dependencies(fontlib_tool_tests oska_files)
endif()
