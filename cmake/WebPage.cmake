# The web page's script (viewer/web/page/): three.js and the page's own code,
# bundled by esbuild at build time and compiled into the viewer as its page
# shell (viewer/web/PageShell.h), so that canopyps-view web needs no file
# beside it. npm installs the packages of the page's package-lock.json into
# the build folder (build/web-page/node_modules); none of them is in the
# source tree. Without node and npm the viewer is built without the page,
# and canopyps-view web says so.
#
# Sets CANOPYPS_PAGE_SHELL_SOURCE (the generated source of the shell),
# CANOPYPS_HAVE_PAGE and CANOPYPS_PAGE_MODULES (the installed packages: the
# browser tests and the bench take playwright-core from there).

set(CANOPYPS_PAGE_SOURCE ${CMAKE_SOURCE_DIR}/viewer/web/page)
set(CANOPYPS_PAGE_BUILD ${CMAKE_BINARY_DIR}/web-page)
set(CANOPYPS_PAGE_MODULES ${CANOPYPS_PAGE_BUILD}/node_modules)
option(CANOPYPS_WEB_PAGE "Bundle the web page's script with node and npm" ON)
find_program(CANOPYPS_NODE node)
find_program(CANOPYPS_NPM npm)

if(CANOPYPS_WEB_PAGE AND CANOPYPS_NODE AND CANOPYPS_NPM)
  set(CANOPYPS_HAVE_PAGE ON)
  # playwright-core, the page's one development package, drives chromium in
  # the browser tests and the bench; a plain build goes without it. (The
  # tests are on unless turned off; their option comes later.)
  if(NOT DEFINED CANOPYPS_TESTS OR CANOPYPS_TESTS OR CANOPYPS_BENCH)
    set(omit)
    set(stamp ${CANOPYPS_PAGE_MODULES}/.canopyps-with-dev)
  else()
    set(omit --omit=dev)
    set(stamp ${CANOPYPS_PAGE_MODULES}/.canopyps-without-dev)
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CANOPYPS_PAGE_BUILD}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CANOPYPS_PAGE_SOURCE}/package.json
            ${CANOPYPS_PAGE_SOURCE}/package-lock.json ${CANOPYPS_PAGE_BUILD}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CANOPYPS_PAGE_BUILD}
            ${CANOPYPS_NPM} ci --no-audit --no-fund --loglevel=error ${omit}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CANOPYPS_PAGE_SOURCE}/package.json ${CANOPYPS_PAGE_SOURCE}/package-lock.json
    COMMENT "npm ci: the web page's packages (three.js, esbuild) into ${CANOPYPS_PAGE_BUILD}"
    VERBATIM)
  file(GLOB CANOPYPS_PAGE_FILES CONFIGURE_DEPENDS ${CANOPYPS_PAGE_SOURCE}/src/*.js ${CANOPYPS_PAGE_SOURCE}/*.html
       ${CANOPYPS_PAGE_SOURCE}/*.css)
  set(CANOPYPS_PAGE_SHELL_SOURCE ${CANOPYPS_PAGE_BUILD}/PageShell.cpp)
  add_custom_command(OUTPUT ${CANOPYPS_PAGE_SHELL_SOURCE} ${CANOPYPS_PAGE_BUILD}/page-shell.html
    COMMAND ${CANOPYPS_NODE} ${CANOPYPS_PAGE_SOURCE}/build.mjs --modules ${CANOPYPS_PAGE_MODULES}
            --shell ${CANOPYPS_PAGE_BUILD}/page-shell.html --source ${CANOPYPS_PAGE_SHELL_SOURCE}
    DEPENDS ${stamp} ${CANOPYPS_PAGE_SOURCE}/build.mjs ${CANOPYPS_PAGE_FILES}
    COMMENT "esbuild: the web page's script, three.js inlined"
    VERBATIM)
else()
  set(CANOPYPS_HAVE_PAGE OFF)
  if(CANOPYPS_WEB_PAGE)
    message(WARNING "node or npm not found: canopyps-view is built without its web page (Debian: apt-get install "
                    "nodejs npm; make build installs them when run as root)")
  endif()
  set(CANOPYPS_PAGE_SHELL_SOURCE ${CANOPYPS_PAGE_BUILD}/PageShellMissing.cpp)
  file(WRITE ${CANOPYPS_PAGE_SHELL_SOURCE}.new
       "// Written by CMake: node or npm were not found, so this viewer has no web page.\n"
       "#include \"viewer/web/PageShell.h\"\n\n"
       "namespace viewer {\n\n"
       "bool havePageShell() { return false; }\n\n"
       "std::string_view pageShell() { return {}; }\n\n"
       "}  // namespace viewer\n")
  file(COPY_FILE ${CANOPYPS_PAGE_SHELL_SOURCE}.new ${CANOPYPS_PAGE_SHELL_SOURCE} ONLY_IF_DIFFERENT)
endif()
