# The Windows edition, built on this machine by scripts/build-windows.sh and
# proven under Wine: the same answers as the Linux program, files put in
# place the Windows way, the fonts it carries, the window driven from the
# keyboard, the window on a screen at 100 % and 150 %, the figure, and the
# installer. Included by tests/CMakeLists.txt
# when BLGROWTH_TEST_WINDOWS is on.
#
# Building the edition is not a test: scripts/test.sh runs
# `scripts/build-windows.sh <build>/windows` in the background, beside the
# other suites, and these tests once it is done (the first time it also
# builds Qt for Windows, about half an hour on 2 cores, then kept in
# ~/.cache/blgrowth). A test whose files that build makes are missing is
# reported as not run, naming the missing file.
find_program(BLGROWTH_WINE NAMES wine REQUIRED DOC "Wine, to run the Windows edition")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(windows_build ${CMAKE_BINARY_DIR}/windows)
set(windows_folder ${windows_build}/blgrowth-${PROJECT_VERSION}-windows-x64)
set(windows_tests ${windows_build}/tests) # the folder above, with the test programs
set(windows_setup ${windows_build}/blgrowth-${PROJECT_VERSION}-setup.exe)
set(wine_prefix ${windows_build}/wineprefix)
set(windows_dir ${CMAKE_CURRENT_LIST_DIR})
set(artifacts ${CMAKE_BINARY_DIR}/test-artifacts)

# The Wine prefix the tests share, made once (a set-up, not a build).
blgrowth_add_test(NAME Windows.WinePrefix COMMAND ${windows_dir}/wine_prefix.sh ${wine_prefix}
                  LABELS windows FIXTURES_SETUP wine_prefix TIMEOUT 300)

set(wine_run ${CMAKE_COMMAND} -E env WINEPREFIX=${wine_prefix} WINEDEBUG=-all
             WINEDLLOVERRIDES=mscoree,mshtml= --unset=DISPLAY ${BLGROWTH_WINE})
function(add_windows_test name)
  # The Linux program and xgrab, for the comparisons and screenshots.
  blgrowth_add_test(NAME Windows.${name} COMMAND ${ARGN}
                    LABELS windows NEEDS blgrowth xgrab
                    FIXTURES_REQUIRED wine_prefix ENVIRONMENT WINEPREFIX=${wine_prefix} TIMEOUT 600
                    REQUIRED_FILES ${windows_folder}/blgrowth.exe ${windows_tests} ${windows_setup})
endfunction()

add_windows_test(CommandLineMatchesLinux ${windows_dir}/command_line_check.py ${windows_folder}
                 $<TARGET_FILE:blgrowth>)
add_windows_test(Files ${windows_dir}/files_check.py ${windows_folder} $<TARGET_FILE:blgrowth>)
add_windows_test(Destinations ${wine_run} ${windows_tests}/destinations_windows_tests.exe)
add_windows_test(Fonts ${wine_run} ${windows_tests}/fonts_windows_tests.exe)
foreach(suite IN ITEMS Model Results DecimalText)
  string(TOLOWER ${suite} file)
  add_windows_test(${suite}Suite ${wine_run} ${windows_tests}/${file}_windows_tests.exe)
endforeach()
add_windows_test(Figure ${windows_dir}/figure_check.py ${windows_folder} $<TARGET_FILE:blgrowth>
                 ${artifacts})
add_windows_test(Window ${windows_dir}/window_check.sh ${windows_folder} $<TARGET_FILE:xgrab>
                 ${artifacts} ${windows_tests})
# A 1920 x 1080 screen at 100 % (96 dots per inch: scale 1, the heading's
# text 23 px high, as on Linux) and at 150 % (144: 1280 x 720 logical pixels,
# less than the window), in a Wine virtual desktop, each in a prefix of its
# own whose scale it sets. Screenshots in test-artifacts/windows-small-screen-*.png.
function(add_windows_screen_test name dpi)
  add_windows_test(SmallScreenAt${name} ${windows_dir}/small_screen_check.sh ${windows_folder}
                   ${windows_tests} ${windows_build}/wineprefix-${dpi}dpi ${dpi}
                   ${artifacts}/windows-small-screen-${dpi}dpi.png --heading 23
                   --readout 21.502 ${ARGN})
endfunction()
add_windows_screen_test(96Dpi 96 --scale-one)
add_windows_screen_test(150Percent 144)
add_windows_test(Installer ${windows_dir}/installer_check.sh ${windows_setup} ${PROJECT_VERSION})
