# The splash and About window (frmSplash) and its model.
target_sources(editor_core PRIVATE splash.cpp splash.h frmSplash.cpp frmSplash.h)

# The picture stored with the window and its icon, drawn from the shipped
# dot-matrix fonts into the program folder, where the window loads them.
# The tool reads the fonts with the editor's own reader, so it links the
# editor's libraries: editor_core cannot wait for it, and the pictures are
# built with everything (ALL) instead.
add_executable(splashgen tools/splashgen.cpp)
target_link_libraries(splashgen PRIVATE editor_fontdb editor_core platform_shell Qt6::Gui)

set(TIBRO_SPLASH_PICTURE ${TIBRO_BIN_DIR}/tibro-splash.png)
set(TIBRO_SPLASH_ICON ${TIBRO_BIN_DIR}/tibro-icon.png)
set(TIBRO_SPLASH_FONTS
  ${CMAKE_SOURCE_DIR}/data/fonts/DejaVu24.fnt
  ${CMAKE_SOURCE_DIR}/data/fonts/DejaVu8.fnt
  ${CMAKE_SOURCE_DIR}/data/fonts/DejaVu14.fnt)
add_custom_command(
  OUTPUT ${TIBRO_SPLASH_PICTURE} ${TIBRO_SPLASH_ICON}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:splashgen> ${TIBRO_SPLASH_PICTURE} ${TIBRO_SPLASH_ICON} ${TIBRO_SPLASH_FONTS}
  DEPENDS splashgen ${TIBRO_SPLASH_FONTS}
  COMMENT "Drawing the splash picture and the icon"
  VERBATIM)
add_custom_target(splash_pictures ALL DEPENDS ${TIBRO_SPLASH_PICTURE} ${TIBRO_SPLASH_ICON})

tibro_add_gtest(splash_tests QT
  SOURCES tests/test_support.cpp tests/splash_tests.cpp
  LIBS editor_core platform_shell)
if(TARGET splash_tests)
  add_dependencies(splash_tests splash_pictures language_ini corvanelang)
endif()

# The splash and the About box shown for real on a virtual X server.
tibro_add_gtest(splash_xvfb_tests XVFB
  SOURCES tests/test_support.cpp tests/splash_xvfb_tests.cpp
  LIBS editor_core platform_shell)
if(TARGET splash_xvfb_tests)
  add_dependencies(splash_xvfb_tests splash_pictures language_ini corvanelang)
endif()
