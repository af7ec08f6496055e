# Included by the top-level CMakeLists.txt when BLGROWTH_BUILD_WEB is on.
# The browser edition needs Emscripten's compiler, so web/wasm is built as a
# separate project (into <build>/web-wasm) rather than with the main
# compiler; BLGROWTH_SANITIZE and the g++ flags do not reach it.
include(ExternalProject)

find_program(BLGROWTH_EMCMAKE NAMES emcmake REQUIRED
             DOC "emcmake, for the WebAssembly build (Debian: emscripten)")
find_program(BLGROWTH_NODE NAMES node nodejs REQUIRED
             DOC "Node.js, for Emscripten and the browser edition's tests")

set(BLGROWTH_WEB_BINARY_DIR ${CMAKE_BINARY_DIR}/web-wasm)
set(web_source_dir ${CMAKE_CURRENT_LIST_DIR})
# Debian puts Emscripten's JavaScript dependencies (acorn) where Node does
# not look by default.
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The module and the site, as scripts/build-web.sh makes them (web/wasm puts
# the site together, into <build>/web-site).
set(BLGROWTH_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/web-site)
ExternalProject_Add(blgrowth_web_modules
  SOURCE_DIR ${web_source_dir}
  BINARY_DIR ${BLGROWTH_WEB_BINARY_DIR}
  CONFIGURE_COMMAND ${web_env} ${BLGROWTH_EMCMAKE} ${CMAKE_COMMAND} -S ${web_source_dir}
                    -B ${BLGROWTH_WEB_BINARY_DIR} -G ${CMAKE_GENERATOR}
                    -DBLGROWTH_WEB_SITE_DIR=${BLGROWTH_WEB_SITE_DIR}
  BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build ${BLGROWTH_WEB_BINARY_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${BLGROWTH_WEB_BINARY_DIR}/blgrowth.mjs ${BLGROWTH_WEB_SITE_DIR}/index.html)

# The WebAssembly build under Node against the desktop program, byte for
# byte: the whole table, and every sample of inputs that raise Rex to 0.2
# most often (the turbulent and transition samples), where a pow that is not
# the same function everywhere would show.
if(BLGROWTH_BUILD_TESTS)
  # Every test here runs the module, the site or both, and most compare with
  # the desktop's command line.
  set(web_needs NEEDS blgrowth_web_modules blgrowth)
  set(compare ${BLGROWTH_NODE} ${web_source_dir}/tests/matches_native.mjs
              ${BLGROWTH_WEB_BINARY_DIR}/blgrowth.mjs $<TARGET_FILE:blgrowth>)
  blgrowth_add_test(NAME Web.TableMatchesNative COMMAND ${compare} table
                    LABELS web ${web_needs} TIMEOUT 300)
  blgrowth_add_test(NAME Web.SeriesCsvMatchesNative
                    COMMAND ${compare} series "Freon 114" 50 100 Gasoline 50 100 Air 50 100
                            Water 50 100
                    LABELS web ${web_needs} TIMEOUT 300)
  # The readout's rounding, the velocity text and the shortest decimals,
  # for inputs whose lengths round up, round down and end in zeros.
  blgrowth_add_test(NAME Web.SummariesMatchNative
                    COMMAND ${compare} summary Air 50 100 Water 20 35 "Engine Oil 5w30" 1 100
                            "CO₂" 13 77 Gasoline 47 2 Air 1 63 Kerosene 0 1
                            "Transmission Oil (Type F)" 50 1
                    LABELS web ${web_needs} TIMEOUT 300)
  # The model's Rex^0.2 on the hardest window inputs: MPFR's bits, as the
  # desktop's model tests have them.
  blgrowth_add_test(NAME Web.Pow02FixturesMatchMpfr
                    COMMAND ${compare} pow02 ${PROJECT_SOURCE_DIR}/tests/pow02fixtures.h
                    LABELS web ${web_needs} TIMEOUT 300)
  # The npm packages the browser tests run on, pinned by
  # tests/web/package-lock.json, installed by the tests' set-up into
  # <build>/web-node with npm ci (the npm registry is asked only when the
  # lock has changed; no browser is downloaded).
  set(web_node_dir ${CMAKE_BINARY_DIR}/web-node)
  blgrowth_add_test(NAME Web.NodePackages
                    COMMAND ${PROJECT_SOURCE_DIR}/tests/web/install_node_packages.sh ${web_node_dir}
                    LABELS web FIXTURES_SETUP WebNodePackages TIMEOUT 600)
  set(web_node_environment BLGROWTH_NODE_MODULES=${web_node_dir}/node_modules)

  # The page in each browser engine, from a local server and from file://,
  # driven from the keyboard and checked against the desktop's command line
  # (readout, description, saved SVG, PNG and CSV data) by one table of
  # checks (tests/web/page_checks.mjs); the window after a SOLVE is kept in
  # test-artifacts/web-page-<engine>.png.
  foreach(engine IN ITEMS Chromium Firefox WebKit)
    string(TOLOWER ${engine} engine_id)
    blgrowth_add_test(NAME Web.PageIn${engine}
                      COMMAND ${BLGROWTH_NODE} ${PROJECT_SOURCE_DIR}/tests/web/page_test.mjs
                              ${engine_id} ${BLGROWTH_WEB_SITE_DIR} $<TARGET_FILE:blgrowth>
                              ${CMAKE_BINARY_DIR}/test-artifacts/web-page-${engine_id}.png
                      LABELS web ${web_needs} TIMEOUT 300 FIXTURES_REQUIRED WebNodePackages
                      ENVIRONMENT ${web_node_environment})
  endforeach()

  # ESLint's recommended rules over the browser edition's JavaScript (the
  # page, its service worker, the tests' and the benchmark's scripts);
  # eslint.config.cjs says which rules where.
  blgrowth_add_test(NAME Web.Lint
                    COMMAND ${BLGROWTH_NODE} ${web_node_dir}/node_modules/eslint/bin/eslint.js
                            --max-warnings 0 --config eslint.config.cjs eslint.config.cjs web/site
                            web/wasm tests/web bench
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    LABELS web TIMEOUT 120 FIXTURES_REQUIRED WebNodePackages
                    ENVIRONMENT NODE_PATH=${web_node_dir}/node_modules)

  # Installable and offline, in Chromium: visited once from 127.0.0.1, the
  # page opens and solves with the server gone; a new version of the site
  # replaces the old one in the cache.
  blgrowth_add_test(NAME Web.OfflineInChromium
                    COMMAND ${BLGROWTH_NODE} ${PROJECT_SOURCE_DIR}/tests/web/offline_test.mjs
                            ${BLGROWTH_WEB_SITE_DIR} $<TARGET_FILE:blgrowth>
                            ${web_source_dir}/../assemble_site.py ${web_source_dir}/../site
                            ${BLGROWTH_WEB_BINARY_DIR}/blgrowth.mjs ${PROJECT_SOURCE_DIR}/assets
                    LABELS web ${web_needs} TIMEOUT 300 FIXTURES_REQUIRED WebNodePackages
                    ENVIRONMENT ${web_node_environment})

  # The velocity slider as a screen reader hears it in each engine ("0.35
  # m/s"), read through the AT-SPI bus of a private desktop session.
  blgrowth_add_test(NAME Web.SliderValueOnAccessibilityBus
                    COMMAND ${PROJECT_SOURCE_DIR}/tests/with_accessibility_bus.sh ${BLGROWTH_NODE}
                            ${PROJECT_SOURCE_DIR}/tests/web/slider_value_test.mjs
                            ${BLGROWTH_WEB_SITE_DIR}
                    LABELS web ${web_needs} TIMEOUT 300 FIXTURES_REQUIRED WebNodePackages
                    ENVIRONMENT ${web_node_environment})

  # clang-tidy over the bindings, from this build's compilation database
  # and with em++'s flags, which find Emscripten's headers.
  if(BLGROWTH_RUN_CLANG_TIDY)
    blgrowth_add_test(NAME StaticCheck.WebBindings
                      COMMAND ${PROJECT_SOURCE_DIR}/tests/clang_tidy_check.sh
                              ${BLGROWTH_WEB_BINARY_DIR} ${PROJECT_SOURCE_DIR} "web/wasm/[^/]*"
                              --emscripten
                      LABELS static web NEEDS blgrowth_web_modules TIMEOUT 300)
  endif()
endif()
