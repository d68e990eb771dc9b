# The language dialog (frmLanguage): its plain model and the window over it.
target_sources(editor_core PRIVATE
  languagedialog.cpp languagedialog.h
  frmLanguage.cpp frmLanguage.h)

# The model and the window, offscreen; the flags come from the program folder.
tibro_add_gtest(editor_core_languagedialog_tests QT
  SOURCES
    tests/test_support.cpp
    tests/languagedialog_tests.cpp
  LIBS editor_core Qt6::Test)
if(TARGET editor_core_languagedialog_tests)
  add_dependencies(editor_core_languagedialog_tests language_ini language_flags corvanelang Kelvarin)
endif()

# The window shown for real on a virtual X server.
tibro_add_gtest(editor_core_languagedialog_xvfb_tests XVFB
  SOURCES
    tests/test_support.cpp
    tests/languagedialog_xvfb_tests.cpp
  LIBS editor_core Qt6::Widgets)
if(TARGET editor_core_languagedialog_xvfb_tests)
  add_dependencies(editor_core_languagedialog_xvfb_tests language_ini language_flags corvanelang Kelvarin)
endif()
