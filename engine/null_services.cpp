// The null forms of the services: what the director works through until a
// platform installs its own. Each one does nothing harmful.
#include <utility>

#include "engine/fonts.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine {
namespace {

class NullFontService : public FontService {
 public:
  Image renderText(const std::string&, const TextStyle&) override { return Image(); }
};

class NullHttpClient : public HttpClient {
 public:
  explicit NullHttpClient(MainThreadQueue* queue) : queue_(queue) {}
  void send(HttpRequest request) override { fail(std::move(request)); }
  void sendImmediate(HttpRequest request) override { fail(std::move(request)); }
  int pending() const override { return 0; }
  int transfersInFlight() const override { return 0; }

 private:
  // The answer comes on the frame thread, as a real one would, never inside send.
  void fail(HttpRequest request) {
    log("===>> HTTP: no network service; %s fails", request.url.c_str());
    if (!queue_ || !request.onComplete) return;
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;
    response.errorText = "no network service";
    response.transferFailed = true;
    queue_->post([done = std::move(request.onComplete), response] { done(response); });
  }
  MainThreadQueue* queue_;
};

}  // namespace

std::unique_ptr<FontService> createNullFontService() { return std::make_unique<NullFontService>(); }

std::unique_ptr<HttpClient> createNullHttpClient(MainThreadQueue* queue) {
  return std::make_unique<NullHttpClient>(queue);
}

}  // namespace engine
