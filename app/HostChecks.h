#pragma once
// What the host checks before it starts, so that a mistyped address or a wrong file ends at
// once with exit 2 and the reason, before anything is written: the server address's form, the
// CA file (a PEM certificate), the API key file (a key of the API key's form) and the session
// script. Relative --ca and --api-key-file paths are made absolute against the working
// directory here, as every other path of the command line is (the game itself would take a
// relative setting under the resource root).
#include <string>

#include "HostOptions.h"

namespace host {

// An HTTPS origin (a host, an optional port from 1 to 65535) and a path ending in "/", e.g.
// https://127.0.0.1:8200/api/; false with the reason.
bool checkServerUrl(const std::string& url, std::string* reason);
// A readable file holding a PEM certificate; false with the reason.
bool checkCaFile(const std::string& path, std::string* reason);
// Resolves the options' relative file paths and checks the address and the files given; false
// with the reason at the first that is wrong.
bool checkStartOptions(HostOptions* options, std::string* reason);

}  // namespace host
