# The font editor window and its dialogs (new font, header editor) over the
# editor's plain state and character tools.
target_sources(editor_fontdb PRIVATE
  fonteditor.cpp fonteditor.h fontops.cpp fontops.h chartools.cpp chartools.h)
target_link_libraries(editor_fontdb PRIVATE platform_codepage)

if(NOT TIBRO_FUZZ)
  # Their tests over real font databases.
  tibro_add_gtest(editor_fonteditor_tests QT
    SOURCES
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests/test_support.cpp
      fonted/tests/chartools_tests.cpp
      fonted/tests/fonteditor_tests.cpp
      fonted/tests/fontops_tests.cpp
    LIBS editor_fontdb platform_jet platform_shell platform_ui)
  if(TARGET editor_fonteditor_tests)
    target_include_directories(editor_fonteditor_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    add_dependencies(editor_fonteditor_tests language_ini corvanelang)
  endif()

  # The windows: the font editor, the new font dialog and the header editor.
  add_library(editor_fonted_ui STATIC
    fonted/frmFontEd.cpp fonted/frmFontEd.h
    fonted/frmNewFont.cpp fonted/frmNewFont.h
    fonted/frmFParamEd.cpp fonted/frmFParamEd.h
    fonted/spinpair.cpp fonted/spinpair.h)
  set_target_properties(editor_fonted_ui PROPERTIES AUTOMOC ON)
  target_include_directories(editor_fonted_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/fonted)
  target_link_libraries(editor_fonted_ui
    PUBLIC editor_fontdb Qt6::Widgets
    PRIVATE editor_core platform_codepage platform_ui)

  tibro_add_gtest(editor_fonted_ui_tests QT
    SOURCES
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests/test_support.cpp
      fonted/tests/fonted_windows_tests.cpp
    LIBS editor_fonted_ui platform_jet platform_shell platform_ui platform_codepage Qt6::Test)
  if(TARGET editor_fonted_ui_tests)
    target_include_directories(editor_fonted_ui_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    add_dependencies(editor_fonted_ui_tests language_ini corvanelang)
  endif()

  tibro_add_gtest(editor_fonted_xvfb_tests XVFB
    SOURCES
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests/test_support.cpp
      fonted/tests/fonted_xvfb_tests.cpp
    LIBS editor_fonted_ui platform_jet platform_shell platform_ui Qt6::Test)
  if(TARGET editor_fonted_xvfb_tests)
    target_include_directories(editor_fonted_xvfb_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    add_dependencies(editor_fonted_xvfb_tests language_ini corvanelang)
  endif()
endif()
