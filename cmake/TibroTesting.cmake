# tibro_add_gtest(name [QT] [XVFB] [TSAN] [DOWNLOAD] SOURCES... LIBS...)
# One GoogleTest executable, registered with CTest test by test. With QT the
# executable gets a main() that makes a QApplication (testing/qt_gtest_main.cpp);
# with XVFB one that first starts a virtual X server and puts Qt on it
# (testing/xvfb_gtest_main.cpp, label "xvfb"; not in the ThreadSanitizer build).
# The ThreadSanitizer build (TIBRO_TSAN) builds only the tests marked TSAN.
# DOWNLOAD marks tests that run whole downloads (CTest label "download"): only
# they get a second try under ThreadSanitizer, where they run several times slower.
function(tibro_add_gtest name)
  if(NOT TIBRO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT;XVFB;TSAN;DOWNLOAD" "" "SOURCES;LIBS" ${ARGN})
  if(TIBRO_TSAN AND (NOT T_TSAN OR T_XVFB))
    return()
  endif()
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:tibro_test_env>)
  if(T_XVFB)
    target_link_libraries(${name} PRIVATE ${T_LIBS} xvfb_gtest_main GTest::gtest GTest::gmock)
  elseif(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} qt_gtest_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment and sanitizer options come from testing/test_env.cpp.
  set(labels)
  if(T_DOWNLOAD)
    set(labels PROPERTIES LABELS download)
  elseif(T_XVFB)
    set(labels PROPERTIES LABELS xvfb)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${labels})
endfunction()

# tibro_add_fuzzer(name SOURCES... LIBS...)
# A libFuzzer target, built only in the fuzz build (TIBRO_FUZZ). CTest runs
# it for TIBRO_FUZZ_SECONDS (default 60) from the seed corpus folder given
# as CORPUS, when there is one.
set(TIBRO_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs under CTest")
function(tibro_add_fuzzer name)
  if(NOT TIBRO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name}-corpus)
  set(args -max_total_time=${TIBRO_FUZZ_SECONDS} -rss_limit_mb=2048 -print_final_stats=1 ${work})
  if(F_CORPUS)
    list(APPEND args ${F_CORPUS})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
  add_test(NAME ${name}_run COMMAND ${name} ${args})
  set_tests_properties(${name}_run PROPERTIES DEPENDS ${name} TIMEOUT 600)
endfunction()
