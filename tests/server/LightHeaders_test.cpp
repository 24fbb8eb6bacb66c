// The server's settings, the test server and its fixture reach the server's files, the boot tests and the
// cash-out tests: they pass JSON values along with json_fwd.hpp only, and leave the HTTP client to the
// tests that talk to the server themselves. Included first, before
// anything that may bring the full headers.
#include "server/ConfigAnswer.h"
#include "server/PassRule.h"
#include "server/Settings.h"
#include "tests/server/LocalServer.h"
#include "tests/server/ServerHarness.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "a server or test-server header includes nlohmann/json.hpp; include it in the .cpp file"
#endif
#ifdef CPPHTTPLIB_HTTPLIB_H
#error "the server fixture's header includes httplib.h; include it in the tests that use the client"
#endif
