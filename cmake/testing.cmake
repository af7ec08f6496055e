# The one way a test is registered. Each test names its labels (what it
# needs to run: unit, cli, window, desktop, accessibility, package, static,
# soak, fuzz, web, windows) and the targets it runs; every label then has an
# umbrella target, tests-<label>, that builds exactly those targets. A loop
# that runs some labels (scripts/test.sh --quick, the presets) builds those
# labels' umbrellas, so it cannot run a test it did not build, nor leave one
# out: a test registered here reaches its loop without a second list.
#
# scripts/check_test_loops.py (StaticCheck.TestLoops, and the quick loop
# before it runs) holds the tree to it: no test registered any other way,
# and none of a loop's tests left unbuilt.
include(GoogleTest)

# Records that the tests of `labels` need `targets` built.
function(_blgrowth_test_needs labels)
  foreach(label IN LISTS labels)
    set_property(GLOBAL APPEND PROPERTY BLGROWTH_TEST_LABELS ${label})
    set_property(GLOBAL APPEND PROPERTY BLGROWTH_TEST_TARGETS_${label} ${ARGN})
  endforeach()
endfunction()

# blgrowth_add_test(NAME <name> COMMAND <command...> LABELS <label...>
#                   [NEEDS <target...>] [ENVIRONMENT <VAR=value...>]
#                   [TIMEOUT <seconds>] [WORKING_DIRECTORY <dir>]
#                   [FIXTURES_SETUP <fixture>] [FIXTURES_REQUIRED <fixture>]
#                   [REQUIRED_FILES <file...>])
# A test run by a command. NEEDS: the targets the command runs or reads
# (a first word that names a target of this build is taken as needed without
# saying so).
function(blgrowth_add_test)
  cmake_parse_arguments(
    PARSE_ARGV 0 arg "" "NAME;TIMEOUT;WORKING_DIRECTORY;FIXTURES_SETUP;FIXTURES_REQUIRED"
    "COMMAND;LABELS;NEEDS;ENVIRONMENT;REQUIRED_FILES")
  if(NOT arg_NAME OR NOT arg_COMMAND OR NOT arg_LABELS OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "blgrowth_add_test: NAME, COMMAND and LABELS, and nothing else "
                        "unknown (${arg_UNPARSED_ARGUMENTS})")
  endif()
  set(where "")
  if(arg_WORKING_DIRECTORY)
    set(where WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND} ${where})
  set_property(TEST ${arg_NAME} PROPERTY LABELS ${arg_LABELS})
  foreach(property IN ITEMS ENVIRONMENT TIMEOUT FIXTURES_SETUP FIXTURES_REQUIRED REQUIRED_FILES)
    if(DEFINED arg_${property})
      set_property(TEST ${arg_NAME} PROPERTY ${property} ${arg_${property}})
    endif()
  endforeach()
  set(needs ${arg_NEEDS})
  list(GET arg_COMMAND 0 first)
  # An imported target (Python3::Interpreter) is found, not built; it is
  # also seen only in the folder that found it, not where the umbrellas are
  # made.
  if(TARGET ${first})
    get_target_property(imported ${first} IMPORTED)
    if(NOT imported)
      list(APPEND needs ${first})
    endif()
  endif()
  _blgrowth_test_needs("${arg_LABELS}" ${needs})
endfunction()

# blgrowth_add_gtest(<target> SOURCES <file...> LIBRARIES <library...>
#                    LABEL <label> [NEEDS <target...>] [ENVIRONMENT <VAR=value>]
#                    [TIMEOUT <seconds>])
# A GoogleTest program, each of its tests a CTest test of its own (found
# after the program is built), all with one label.
function(blgrowth_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;ENVIRONMENT;TIMEOUT"
                        "SOURCES;LIBRARIES;NEEDS")
  if(NOT arg_SOURCES OR NOT arg_LABEL OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "blgrowth_add_gtest(${target}): SOURCES and one LABEL, and nothing "
                        "else unknown (${arg_UNPARSED_ARGUMENTS})")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  set(properties LABELS ${arg_LABEL})
  foreach(property IN ITEMS ENVIRONMENT TIMEOUT)
    if(DEFINED arg_${property})
      list(APPEND properties ${property} ${arg_${property}})
    endif()
  endforeach()
  gtest_discover_tests(${target} PROPERTIES ${properties})
  _blgrowth_test_needs(${arg_LABEL} ${target} ${arg_NEEDS})
endfunction()

# After every test is registered: the umbrella target of each label, and
# <build>/test-targets.txt, one line per label and target ("label target
# file", the file empty for a target that is not a program), which
# scripts/check_test_loops.py reads.
function(blgrowth_test_umbrellas)
  get_property(labels GLOBAL PROPERTY BLGROWTH_TEST_LABELS)
  list(REMOVE_DUPLICATES labels)
  list(SORT labels)
  set(lines "")
  foreach(label IN LISTS labels)
    get_property(targets GLOBAL PROPERTY BLGROWTH_TEST_TARGETS_${label})
    list(REMOVE_DUPLICATES targets)
    add_custom_target(tests-${label})
    if(targets)
      add_dependencies(tests-${label} ${targets})
    endif()
    foreach(target IN LISTS targets)
      set(is_program "$<STREQUAL:$<TARGET_PROPERTY:${target},TYPE>,EXECUTABLE>")
      string(APPEND lines "${label} ${target} $<${is_program}:$<TARGET_FILE:${target}>>\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-targets.txt CONTENT "${lines}")
endfunction()
