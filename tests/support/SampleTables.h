#pragma once
#include <string>

namespace testsupport {

// Copies the sample content set's tables, as the build packed them (<build>/res/Data/*.dat), to
// resourceRoot + "res/Data/"; returns how many were copied.
int installSampleTables(const std::string& resourceRoot);

}  // namespace testsupport
