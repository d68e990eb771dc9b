# Version texts (VersionInformation, OSVersion) and the radio base station
# (GetPavixAddress).
target_sources(editor_core PRIVATE versioninfo.cpp)
target_link_libraries(editor_core PRIVATE platform_shell platform_ftd2xx)

# The tests read the version notes of the programs and libraries built.
tibro_add_gtest(editor_core_version_tests QT
  SOURCES tests/test_support.cpp tests/versioninfo_tests.cpp
  LIBS editor_core platform_shell platform_ftd2xx_fake tibro_ordinary_user)
if(TARGET editor_core_version_tests)
  add_dependencies(editor_core_version_tests language_ini Database Kelvarin)
endif()
