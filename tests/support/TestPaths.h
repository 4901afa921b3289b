#pragma once
// Where this build folder and its source tree keep what the tests and the benchmarks run on:
// the programs, the test CA, the packed tables and the readable content. The values live in one
// source that CMake writes into the build folder (cmake/TestPaths.cmake), so that every other
// test source compiles with a command line free of the clone's folder, and a clone at another
// path compiles them from the compiler cache. Folders come without a trailing slash but
// buildRoot().
namespace testsupport {

const char* sourceDir();         // the source tree
const char* fixtureDir();        // tests/fixtures: the readable tables of single tests
const char* tableTool();         // the data-table tool (rxtable)
const char* testCaDir();         // the build's throw-away test CA: ca.pem, server.pem, server.key, other/
const char* serverConfigDir();   // content/server: the server's configuration, seeds and tables
const char* serverContentDir();  // the content archives the server hands out (cdn/VERSION/*.zip)
const char* gameServerBin();     // the game server program
const char* hostBin();           // the desktop host program
const char* buildRoot();         // the build folder, ending with "/": the host's --res (res/ under it)
const char* contentDataDir();    // the sample content set's packed tables (res/Data of the build)

}  // namespace testsupport
