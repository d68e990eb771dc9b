# The sign designer's page editor as plain code (DesignerModel).
target_sources(editor_designer PRIVATE designermodel.cpp designermodel.h)

tibro_add_gtest(designermodel_tests QT
  SOURCES ../core/tests/test_support.cpp tests/designermodel_tests.cpp
  LIBS editor_designer editor_fontdb platform_jet)
if(TARGET designermodel_tests)
  target_include_directories(designermodel_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(designermodel_tests language_ini corvanelang Kelvarin)
endif()
