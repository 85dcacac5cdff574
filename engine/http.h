// HTTP GET on worker threads; completions are delivered on the frame thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  std::string tag;
  std::string url;
  long statusCode = 0;          // 0 when no answer came
  std::vector<uint8_t> body;
  std::string errorText;        // empty on success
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

class HttpClient {
 public:
  // Completions are posted to `queue` and run when the frame loop drains it.
  explicit HttpClient(MainThreadQueue* queue);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queued behind earlier requests on the one worker.
  void send(HttpRequest request);
  // Starts at once on a connection of its own.
  void sendImmediate(HttpRequest request);
  // Requests not yet completed (queued, running, or waiting for the frame thread).
  int pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
