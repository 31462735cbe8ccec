# Tests load the companion library the way the program does, from the executable's own
# folder: a copy of _modle.mlb is kept beside the test programs.
if(NOT TARGET quorvel_package_for_tests)
  add_custom_target(quorvel_package_for_tests ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVEL_TEST_BIN_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:modle> ${QUORVEL_TEST_BIN_DIR}/
    COMMENT "Copying _modle.mlb beside the tests")
  add_dependencies(quorvel_package_for_tests modle)
endif()
