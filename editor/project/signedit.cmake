# The sign configuration editor: its model (no widgets) and its window.
target_sources(editor_project PRIVATE
  signedit.cpp signedit.h signedit_fonts.cpp signedit_geometry.cpp
  frmSignEdit.cpp frmSignEdit.h
  signeditwindow.cpp signeditwindow.h)

# The model's handlers, and the window driven offscreen.
tibro_add_gtest(editor_project_signedit_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/signedit_model_tests.cpp
    tests/signedit_window_tests.cpp
  LIBS editor_project editor_fontdb platform_jet Qt6::Test)
if(TARGET editor_project_signedit_tests)
  target_include_directories(editor_project_signedit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  target_compile_definitions(editor_project_signedit_tests PRIVATE
    SIGNEDIT_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/signedit_data")
  add_dependencies(editor_project_signedit_tests language_ini corvanelang Kelvarin)
endif()

# The window on a virtual X server, over the demo project's front sign.
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(editor_project_signedit_xvfb_tests XVFB
    SOURCES
      ../core/tests/test_support.cpp
      tests/signedit_xvfb_tests.cpp
    LIBS editor_project editor_fontdb platform_jet)
  if(TARGET editor_project_signedit_xvfb_tests)
    target_include_directories(editor_project_signedit_xvfb_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
    add_dependencies(editor_project_signedit_xvfb_tests language_ini corvanelang Kelvarin demo_project)
  endif()
endif()
