# tibro_limit_exports(target version-script): a shared library with a flat
# interface exports only what its version script names.
function(tibro_limit_exports target map)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE -Wl,--version-script=${map})
  # clang's sanitizer runtimes live in the executables, so a sanitized shared
  # library has undefined references by design.
  if(NOT TIBRO_TSAN AND NOT TIBRO_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# tibro_add_export_check(name LIB target PATTERN regex): a test that fails
# when the shared library exports a symbol whose name does not match.
set(TIBRO_CHECK_EXPORTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_exports.cmake CACHE INTERNAL "")
function(tibro_add_export_check name)
  if(NOT TIBRO_TESTS)
    return()
  endif()
  cmake_parse_arguments(E "" "LIB;PATTERN" "" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${E_LIB}> -DPATTERN=${E_PATTERN}
            -P ${TIBRO_CHECK_EXPORTS_SCRIPT})
endfunction()

