# Makes the .deb with cpack, unpacks it into an empty root and plays a short headless game from
# there: the installed game must find its own data. Also checks the package's files, its
# dependencies and the desktop entry and AppStream record. Called by CTest with
# -DBUILD=<build tree> -DSCRATCH=<scratch folder> -DAPP_ID=<application id>.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${code}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(${CMAKE_CPACK_COMMAND} -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${SCRATCH}/out")
file(GLOB debs "${SCRATCH}/out/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()

run(dpkg-deb --field "${debs}" Package Version Depends)
message(STATUS "${out}")
foreach(needed "Package: lanebound" "fonts-dejavu-core" "libc6" "libsdl2")
  string(FIND "${out}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's fields lack \"${needed}\":\n${out}")
  endif()
endforeach()

set(root "${SCRATCH}/root")
run(dpkg-deb -x "${debs}" "${root}")
foreach(file
    usr/bin/lanebound usr/bin/lanebound-rankd
    usr/share/lanebound/Resources/Scenes/Game.json
    usr/share/applications/${APP_ID}.desktop
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/man/man6/lanebound.6 usr/share/man/man1/lanebound-rankd.1
    usr/share/doc/lanebound/README.md)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the package has no ${file}")
  endif()
endforeach()
file(READ "${root}/usr/share/man/man6/lanebound.6" page)
if(NOT page MATCHES "headless" OR NOT page MATCHES "Exit codes")
  message(FATAL_ERROR "the man page does not list the options:\n${page}")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  run(${DESKTOP_VALIDATE} "${root}/usr/share/applications/${APP_ID}.desktop")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net --explain "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml")
endif()

# Nothing of the build tree is on the way: the game has only what the package unpacked.
run("${root}/usr/bin/lanebound" --headless --frames 60 --seed 1 --data-dir "${SCRATCH}/data")
if(NOT out MATCHES "lanebound: frames=60 ")
  message(FATAL_ERROR "no summary line from the installed game:\n${out}\n${err}")
endif()
message(STATUS "${out}")
run("${root}/usr/bin/lanebound-rankd" --version)
file(REMOVE_RECURSE "${SCRATCH}")
