# The support archive (CompressDir), the About window's support steps and
# the sender details window.
target_sources(editor_core PRIVATE
  support.cpp support.h supportarchive.cpp
  maildetails.cpp maildetails.h frmMailDetails.cpp frmMailDetails.h)
target_link_libraries(editor_core PRIVATE platform_zip platform_mail)

tibro_add_gtest(editor_support_tests QT
  SOURCES
    tests/test_support.cpp
    tests/support_tests.cpp
    tests/maildetails_tests.cpp
  LIBS editor_core platform_shell platform_codepage platform_mail platform_zip_read Qt6::Test)
if(TARGET editor_support_tests)
  target_include_directories(editor_support_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/mail/tests)
  add_dependencies(editor_support_tests language_ini corvanelang Kelvarin)
endif()

tibro_add_gtest(editor_maildetails_xvfb_tests XVFB
  SOURCES
    tests/test_support.cpp
    tests/maildetails_xvfb_tests.cpp
  LIBS editor_core platform_shell)
if(TARGET editor_maildetails_xvfb_tests)
  add_dependencies(editor_maildetails_xvfb_tests language_ini corvanelang Kelvarin)
endif()
