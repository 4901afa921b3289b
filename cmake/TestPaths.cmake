# The build's and the source tree's paths the tests and the benchmarks run on
# (tests/support/TestPaths.h), written into one generated source, the library testpaths: every
# other test and benchmark source compiles with a command line that names no folder of this
# clone, so a clone at another path compiles them from the compiler cache.
set(_paths_source ${CMAKE_BINARY_DIR}/tests/support/TestPaths.cpp)
set(_host_bin)
if(TARGET idlehost)
    set(_host_bin $<TARGET_FILE:idlehost>)
endif()
set(_server_bin)
if(TARGET gameserver)
    set(_server_bin $<TARGET_FILE:gameserver>)
endif()
file(GENERATE OUTPUT ${_paths_source} CONTENT "// Written by CMake (cmake/TestPaths.cmake) for this build folder.
#include \"support/TestPaths.h\"

namespace testsupport {

const char* sourceDir() { return \"${CMAKE_SOURCE_DIR}\"; }
const char* fixtureDir() { return \"${CMAKE_SOURCE_DIR}/tests/fixtures\"; }
const char* tableTool() { return \"$<TARGET_FILE:rxtable>\"; }
const char* testCaDir() { return \"${RX_TEST_CA_DIR}\"; }
const char* serverConfigDir() { return \"${CMAKE_SOURCE_DIR}/content/server\"; }
const char* serverContentDir() { return \"${RX_SERVER_CONTENT_DIR}\"; }
const char* gameServerBin() { return \"${_server_bin}\"; }
const char* hostBin() { return \"${_host_bin}\"; }
const char* buildRoot() { return \"${CMAKE_BINARY_DIR}/\"; }
const char* contentDataDir() { return \"${CMAKE_BINARY_DIR}/res/Data\"; }

}  // namespace testsupport
")
add_library(testpaths STATIC ${_paths_source})
target_include_directories(testpaths PUBLIC ${CMAKE_SOURCE_DIR}/tests)
