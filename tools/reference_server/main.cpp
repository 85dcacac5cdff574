// build/tools/config-server --port N --data FILE [--host ADDRESS]
// Serves the game's configuration and customer-service exchanges and its
// banner pictures until interrupted (Ctrl-C).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/reference_server/reference_server.h"

namespace {
const char kUsage[] =
    "usage: config-server --port N --data FILE [--host ADDRESS]\n"
    "  --port N        port to listen on (0: any free port)\n"
    "  --data FILE     JSON data: settings, banners and grants (see reference_server.h)\n"
    "  --host ADDRESS  address to listen on (default 127.0.0.1)\n";
}  // namespace

// Returns 2 for a bad command line, 1 when the data or the port cannot be used, and 0 after help
// or a requested stop.
int main(int argc, char** argv) {
  std::string data, host = "127.0.0.1";
  // Zero is a valid port, so -1 marks a missing --port.
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Help is tested before the value check, because it takes no value and may be the last
    // argument.
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!value) {
      std::fprintf(stderr, "config-server: %s needs a value\n%s", flag.c_str(), kUsage);
      return 2;
    }
    if (flag == "--port") port = std::atoi(value);
    else if (flag == "--data") data = value;
    else if (flag == "--host") host = value;
    else {
      std::fprintf(stderr, "config-server: unknown flag %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
    // Steps over the value just used, so the loop's own increment lands on the next flag.
    ++i;
  }
  if (port < 0 || data.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  Reference_Server server;
  std::string error;
  if (!server.Load_Data_File(data, &error)) {
    std::fprintf(stderr, "config-server: %s\n", error.c_str());
    return 1;
  }
  // The server's threads inherit the blocked signals, so only sigwait sees them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // This has to come before Start, which creates the threads that inherit the mask.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  if (server.Start(host, port) < 0) {
    std::fprintf(stderr, "config-server: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  std::printf("config-server: listening on %s (run the game with --server %s)\n", server.Base_Url().c_str(),
              server.Base_Url().c_str());
  // Output to a pipe or a file is buffered, and a script waiting for this line would not see it
  // while the program sleeps in sigwait.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stop_signals, &received);
  server.Stop();
  return 0;
}
