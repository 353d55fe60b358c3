# SPDX-License-Identifier: MIT
# The browser build: the core and the web console compiled to WebAssembly with emscripten
# (emcmake cmake -S . -B build-web), the page in build-web/site/.

# Throws must be real throws (the default turns them into aborts), at compile and link.
set(AMPWORKS_WEB_FLAGS -fexceptions -ffp-contract=off)
add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers ${AMPWORKS_WEB_FLAGS})
add_link_options(${AMPWORKS_WEB_FLAGS})

# emcc's JavaScript optimiser needs acorn, which Debian keeps where only its own node looks.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()

# The layers that are plain C++ (the console's core with the web console, tables, ui, the
# calculators, the shell); the terminal, the command line and main() stay out under EMSCRIPTEN.
add_subdirectory(src)

set(AMPWORKS_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(ampworks_web src/web/web_main.cpp)
target_link_libraries(ampworks_web PRIVATE ampworks_shell)
set_target_properties(ampworks_web PROPERTIES OUTPUT_NAME ampworks SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${AMPWORKS_SITE})
# The blocking key read stays blocking: the wasm stack is unwound while the page waits.
target_link_options(ampworks_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH
  -sTOTAL_STACK=1MB -sINITIAL_MEMORY=4MB
  -sEXIT_RUNTIME=0 -sINCOMING_MODULE_JS_API=[host,print,printErr,onAbort,preRun,instantiateWasm]
  -sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency]
  -sDYNAMIC_EXECUTION=0 -sTEXTDECODER=2)

# The page's own files beside the module, the constants it takes from the program's headers
# (constants.js, written by page_constants run under node), then the service worker with the
# files' list and a cache named by their content, and each file precompressed beside it.
find_program(NODE_PROGRAM node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB AMPWORKS_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.svg
     ${CMAKE_SOURCE_DIR}/web/icon-*.png)
list(FILTER AMPWORKS_PAGE_FILES EXCLUDE REGEX "/sw\\.js$")
set(AMPWORKS_PAGE_COPIES)
foreach(f ${AMPWORKS_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${AMPWORKS_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${AMPWORKS_SITE}/${name} DEPENDS ${f})
  list(APPEND AMPWORKS_PAGE_COPIES ${AMPWORKS_SITE}/${name})
endforeach()
add_executable(page_constants src/web/page_constants.cpp)
target_include_directories(page_constants PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(page_constants PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
add_custom_command(OUTPUT ${AMPWORKS_SITE}/constants.js
  COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:page_constants> ${AMPWORKS_SITE}/constants.js
  DEPENDS page_constants)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/web/build-site.mjs ${CMAKE_SOURCE_DIR}/web/sw.js ${AMPWORKS_SITE}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS ${AMPWORKS_PAGE_COPIES} ${AMPWORKS_SITE}/constants.js ampworks_web ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/web/build-site.mjs)
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)

# The unit tests that need no POSIX of their own, built to wasm and run under node; the
# page's key mapping and the browser tests through node's test runner.
set(AMPWORKS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built here for wasm")
if(EXISTS ${AMPWORKS_GTEST_SOURCE}/CMakeLists.txt)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${AMPWORKS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  file(GLOB_RECURSE AMPWORKS_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  # Tests of what this build leaves out (the terminal with its curses key codes and its
  # files, the command line and its options) stay out with it.
  list(FILTER AMPWORKS_WEB_TEST_SOURCES EXCLUDE REGEX "/tests/(cli|e2e)/")
  foreach(source ${AMPWORKS_WEB_TEST_SOURCES})
    file(STRINGS ${source} native REGEX "#include \"(console/(terminal_|curses|cell_)|cli/|shell/options)")
    if(native)
      list(REMOVE_ITEM AMPWORKS_WEB_TEST_SOURCES ${source})
    endif()
  endforeach()
  add_executable(ampworks_web_tests EXCLUDE_FROM_ALL ${AMPWORKS_WEB_TEST_SOURCES})
  target_include_directories(ampworks_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # clang reads a one-value list of values as a braced scalar.
  target_compile_options(ampworks_web_tests PRIVATE -Wno-braced-scalar-init)
  target_compile_definitions(ampworks_web_tests PRIVATE GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/golden")
  target_link_libraries(ampworks_web_tests PRIVATE ampworks_shell gtest gtest_main)
  # The real file system, so the goldens are read where they are.
  target_link_options(ampworks_web_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH
                      -sEXIT_RUNTIME=1)
  # Node 18 and later would fetch() the module's path as a URL.
  add_test(NAME web.unit COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:ampworks_web_tests>)
  set_tests_properties(web.unit PROPERTIES TIMEOUT 600)
  add_custom_target(web_tests DEPENDS site ampworks_web_tests)
else()
  message(WARNING "GoogleTest's source (/usr/src/googletest) missing: the unit tests are not built to wasm")
  # In the summary as skipped (failed under CI), not left out of it.
  enable_testing()
  add_test(NAME web.unit COMMAND ${NODE_PROGRAM} -e
           "console.log('web.unit cannot run: no GoogleTest source in ${AMPWORKS_GTEST_SOURCE} (libgtest-dev)'); process.exit(['', 'false', '0'].includes(process.env.CI ?? '') ? 77 : 1)")
  set_tests_properties(web.unit PROPERTIES SKIP_RETURN_CODE 77)
endif()
if(NOT TARGET web_tests)
  add_custom_target(web_tests DEPENDS site)
endif()
if(NODE_PROGRAM)
  enable_testing()
  # A suite that drives the page (it takes the harness) runs through the harness, which
  # ends it as skipped (77) where the page, chromium or its driver is missing, and as failed
  # under CI; a suite of plain node runs as it is.
  file(GLOB AMPWORKS_NODE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/test/*.test.mjs)
  foreach(script ${AMPWORKS_NODE_TESTS})
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} drives_the_page REGEX "from [\"']\\./harness\\.mjs[\"']")
    if(drives_the_page)
      add_test(NAME web.${name} COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/web/test/harness.mjs ${script})
      set_tests_properties(web.${name} PROPERTIES SKIP_RETURN_CODE 77)
    else()
      add_test(NAME web.${name} COMMAND ${NODE_PROGRAM} --test ${script})
    endif()
    set_tests_properties(web.${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "AMPWORKS_SITE=${AMPWORKS_SITE}")
  endforeach()
endif()
