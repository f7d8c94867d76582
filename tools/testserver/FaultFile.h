// The faults of the test content server, read from a text file so a person can reproduce a case by
// hand (`tintara-testserver --faults FILE`). One fault a line, '#' starts a comment:
//   PATH status CODE          PATH html               PATH cut            PATH stall
//   PATH drip BYTES [MS]      PATH close              PATH huge [BYTES]   PATH redirect-loop
//   PATH redirect LOCATION    PATH delay MS           PATH body CODE TYPE TEXT...
#pragma once

#include <map>
#include <string>

#include "engine/core/Result.h"
#include "tools/testserver/TestServer.h"

namespace FaultFile {
// The faults by request path, or the first line that does not read.
Result<std::map<std::string, TestServer::Fault>> Parse(const std::string& text);
} // namespace FaultFile
