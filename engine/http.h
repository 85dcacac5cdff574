// HTTP GET on worker threads; completions are delivered on the frame thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The largest body an answer may have; a bigger one fails as "response too large".
constexpr size_t kMaxHttpBodyBytes = 16u << 20;

struct HttpResponse {
  std::string tag;
  std::string url;
  long statusCode = 0;          // 0 when no answer came
  std::vector<uint8_t> body;
  std::string errorText;        // empty on success
  // The transfer itself broke off (no connection, a timeout, the size limit,
  // a connection closed mid-body), perhaps after the status line: no body came,
  // and `errorText` says why. An HTTP error status alone keeps its page.
  bool transferFailed = false;
  bool succeeded() const { return errorText.empty() && statusCode >= 200 && statusCode < 300; }
};

struct HttpRequest {
  std::string url;
  std::string tag;
  std::function<void(const HttpResponse&)> onComplete;
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 30;
};

class MainThreadQueue;

// Completions are posted to the queue the client was made with and run when the
// frame loop drains it; a client that is gone delivers nothing more.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Queued behind earlier requests on the one worker.
  virtual void send(HttpRequest request) = 0;
  // Starts at once on a connection of its own.
  virtual void sendImmediate(HttpRequest request) = 0;
  // Requests not yet completed (queued, running, or waiting for the frame thread).
  virtual int pending() const = 0;
  // Requests queued or running whose answer is not yet posted to the frame
  // thread. Each ends within its own timeouts.
  virtual int transfersInFlight() const = 0;
};

// Answers every request, on the frame thread, as failed with no status: what a
// program without a network form (or a test of the core) gets.
std::unique_ptr<HttpClient> createNullHttpClient(MainThreadQueue* queue);

}  // namespace engine
