/*
 * Runs the curl-backed HTTP client against an httplib server on the loopback address, started
 * afresh for each test. Requests go out through send or sendImmediate, and the answers wait in a
 * MainThreadQueue until the test thread drains it, which runs the callback that records them.
 * Handlers run on the server's threads, so what they share with a test sits behind a mutex, while
 * the recorded responses need none because they are filled during a drain. Tests that need a
 * request to hang hold its handler at a gate, which has to open before the server is stopped.
 */
#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.h"
#include "engine/sdl/sdl_services.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpRequest;
using engine::HttpResponse;

constexpr size_t kLimit = 16u << 20;  // the client's body cap

// Holds server handlers until the test opens it. The fallback only keeps a
// broken client from hanging the suite; a handler that ends through it shows in
// finished() while the gate is still shut.
class Gate {
 public:
  // Counts the entry before waiting, so waitEntered can return while the handler is still held.
  // The wait releases the mutex, which lets several handlers be held at once, and finished_ goes
  // up whether the gate opened or the five seconds ran out.
  void pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait_for(lock, 5s, [this] { return open_; });
    ++finished_;
  }
  // The gate stays open from here on: a later handler passes straight through, and a second call
  // from TearDown does no harm.
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool waitEntered(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return entered_ >= count; });
  }
  int finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int entered_ = 0, finished_ = 0;
};

// The cast wraps at 256, so the body is 0 to 255 four times over. It holds zero bytes and bytes
// above 127, which a body treated as a C string would lose.
std::vector<uint8_t> binaryBody() {
  std::vector<uint8_t> body;
  for (int i = 0; i < 1024; ++i) body.push_back(static_cast<uint8_t>(i));
  return body;
}

// A port that nothing listens on: bound once, then released.
int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then reads back which it chose.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Binding comes before the thread starts, so port_ is known to url() by the time a test builds
  // its first request.
  void SetUp() override {
    routes();
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client_ = engine::createCurlHttpClient(&queue_);
  }

  // The order matters: a handler still held at the gate would keep the server thread from ending,
  // and join would wait for the gate's fallback. The client goes while the server still runs; a
  // test may already have reset it.
  void TearDown() override {
    gate_.open();
    client_.reset();
    server_.stop();
    serverThread_.join();
  }

  void routes() {
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      std::vector<uint8_t> body = binaryBody();
      res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate_.pass();
      res.set_content("slow", "text/plain");
    });
    server_.Get("/count", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock covers just the bookkeeping, not the sleep below. Held across the sleep it
        // would line the handlers up itself, and overlapping requests would go unnoticed.
        std::lock_guard<std::mutex> lock(countMutex_);
        arrivals_.push_back(req.get_param_value("i"));
        maxActive_ = std::max(maxActive_, ++active_);
      }
      // Gives overlapping requests a chance to show up.
      std::this_thread::sleep_for(10ms);
      std::lock_guard<std::mutex> lock(countMutex_);
      --active_;
      res.set_content(req.get_param_value("i"), "text/plain");
    });
    server_.Get("/size", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "application/octet-stream");
    });
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoul(req.get_param_value("n"));
      // A chunked answer announces no length, so the client can find it too large only by counting
      // what arrives. The provider is called again with the bytes sent so far: for 16777217 bytes
      // it writes 256 blocks of 65536 and then a single byte, the one past the cap.
      res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
        static const std::string block(65536, 'y');
        if (offset >= total) {
          sink.done();
          return true;
        }
        return sink.write(block.data(), std::min(block.size(), total - offset));
      });
    });
    // The status line, the headers and half the body, then nothing until the gate opens.
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      // Eight bytes are promised and four are sent. The second call, at offset 4, waits at the
      // gate and then returns false, which aborts the answer, so the body is never complete.
      res.set_content_provider(8, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) return sink.write("half", 4);
        gate_.pass();
        return false;
      });
    });
    server_.Get("/redirect-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/binary"); });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The tag is how a test finds its answer among the others. The callback writes to the fixture
  // without a lock, which holds as long as completions run on the draining thread.
  HttpRequest request(const std::string& path, const std::string& tag) {
    HttpRequest r;
    r.url = url(path);
    r.tag = tag;
    r.connectTimeoutSeconds = 2;
    r.totalTimeoutSeconds = 10;
    r.onComplete = [this](const HttpResponse& response) {
      responses_.push_back(response);
      completionThreads_.push_back(std::this_thread::get_id());
    };
    return r;
  }

  // The pointer goes into responses_, so another completion may invalidate it; use it before
  // draining again.
  const HttpResponse* response(const std::string& tag) const {
    for (const HttpResponse& r : responses_)
      if (r.tag == tag) return &r;
    return nullptr;
  }

  // Drains on this thread, as the frame loop does, until `done` holds; bounded
  // so that a fault fails the test instead of hanging it.
  bool drainUntil(const std::function<bool()>& done) {
    // Each round sleeps at least a millisecond, so the limit is five seconds or more, well above
    // the one-second timeouts some tests set. The condition is checked first: if it already holds,
    // nothing is drained.
    for (int i = 0; i < 5000 && !done(); ++i) {
      queue_.drain();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  // Waits without draining.
  static bool waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(1ms);
    return done();
  }
  // A request stays pending until its callback has run, so zero means that each answer has been
  // recorded.
  bool drainAll() {
    return drainUntil([this] { return client_->pending() == 0; });
  }

  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  Gate gate_;
  std::mutex countMutex_;
  std::vector<std::string> arrivals_;
  int active_ = 0, maxActive_ = 0;

  // Declared before client_, which is given its address, so that the queue is destroyed after the
  // client.
  engine::MainThreadQueue queue_;
  std::unique_ptr<engine::HttpClient> client_;
  std::vector<HttpResponse> responses_;
  std::vector<std::thread::id> completionThreads_;
};

TEST_F(HttpClientTest, DeliversStatusBodyAndErrorText) {
  struct Case {
    std::string path;
    long status;
    std::string error;  // "*" for any curl error
    size_t bodySize;
  };
  // The path doubles as the tag, so paths must differ. A body of exactly 16777216 bytes is
  // accepted, while one byte more is an error with an empty body, whether or not the length was
  // announced. The redirect to a file URL is not followed, which leaves its own 302 as the status.
  const std::vector<Case> cases = {
      {"/binary", 200, "", 1024},
      {"/missing", 404, "HTTP 404", 8},
      {"/redirect-ok", 200, "", 1024},
      {"/redirect-file", 302, "*", 0},
      {"/size?n=" + std::to_string(kLimit), 200, "", kLimit},
      {"/size?n=" + std::to_string(kLimit + 1), 200, "response too large", 0},
      {"/chunked?n=" + std::to_string(kLimit + 1), 200, "response too large", 0},
  };
  for (const Case& c : cases) client_->send(request(c.path, c.path));
  ASSERT_TRUE(drainAll());

  for (const Case& c : cases) {
    const HttpResponse* r = response(c.path);
    ASSERT_NE(r, nullptr) << c.path;
    EXPECT_EQ(r->url, url(c.path));
    EXPECT_EQ(r->statusCode, c.status) << c.path;
    if (c.error == "*") {
      EXPECT_FALSE(r->errorText.empty()) << c.path;
    } else {
      EXPECT_EQ(r->errorText, c.error) << c.path;
    }
    EXPECT_EQ(r->succeeded(), c.error.empty()) << c.path;
    // Only an error status keeps its page; every other error is a transfer that broke off.
    EXPECT_EQ(r->transferFailed, !c.error.empty() && c.error.rfind("HTTP ", 0) != 0) << c.path;
    EXPECT_EQ(r->body.size(), c.bodySize) << c.path;
  }
  EXPECT_EQ(response("/binary")->body, binaryBody());
  EXPECT_EQ(response("/redirect-ok")->body, binaryBody());
  EXPECT_EQ(std::string(response("/missing")->body.begin(), response("/missing")->body.end()), "not here");
}

TEST_F(HttpClientTest, RefusedConnectionReportsNoStatus) {
  HttpRequest r = request("", "refused");
  r.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/binary";
  client_->send(r);
  ASSERT_TRUE(drainAll());
  ASSERT_EQ(responses_.size(), 1u);
  EXPECT_EQ(responses_[0].statusCode, 0);
  EXPECT_FALSE(responses_[0].errorText.empty());
  EXPECT_FALSE(responses_[0].succeeded());
  EXPECT_TRUE(responses_[0].transferFailed);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  HttpRequest r = request("/slow", "silent");
  r.totalTimeoutSeconds = 1;
  client_->send(r);
  ASSERT_TRUE(drainAll());
  ASSERT_EQ(responses_.size(), 1u);
  EXPECT_EQ(responses_[0].statusCode, 0);
  // The first letter is left out so that both "Timeout" and "timeout" match.
  EXPECT_NE(responses_[0].errorText.find("imeout"), std::string::npos) << responses_[0].errorText;
  // The handler is still held: the client gave up on its own.
  EXPECT_EQ(gate_.finished(), 0);
}

TEST_F(HttpClientTest, ATransferThatStallsAfterItsStatusLineTimesOutAsAFailedTransfer) {
  HttpRequest r = request("/stall", "stall");
  r.totalTimeoutSeconds = 1;
  client_->send(r);
  ASSERT_TRUE(drainAll());
  gate_.open();
  ASSERT_EQ(responses_.size(), 1u);
  // The status had arrived before the stall, so it is kept, but the four bytes received are not
  // handed over as a body.
  EXPECT_EQ(responses_[0].statusCode, 200);
  EXPECT_TRUE(responses_[0].transferFailed);
  EXPECT_TRUE(responses_[0].body.empty());
  EXPECT_NE(responses_[0].errorText.find("imeout"), std::string::npos) << responses_[0].errorText;
}

TEST_F(HttpClientTest, QueuedRequestsRunOneAtATimeInOrder) {
  const std::vector<std::string> order = {"0", "1", "2", "3"};
  for (const std::string& i : order) client_->send(request("/count?i=" + i, i));
  ASSERT_TRUE(drainAll());
  ASSERT_EQ(responses_.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(responses_[i].tag, order[i]);
    EXPECT_EQ(std::string(responses_[i].body.begin(), responses_[i].body.end()), order[i]);
  }
  EXPECT_EQ(arrivals_, order);
  EXPECT_EQ(maxActive_, 1);
}

TEST_F(HttpClientTest, ImmediateRequestIsNotHeldBehindTheQueue) {
  client_->send(request("/slow", "slow"));
  client_->send(request("/binary", "queued"));
  // Makes sure that "slow" really occupies the queue before the immediate request goes out;
  // otherwise the test could pass without anything to overtake.
  ASSERT_TRUE(gate_.waitEntered(1));
  client_->sendImmediate(request("/binary", "immediate"));
  ASSERT_TRUE(drainUntil([this] { return response("immediate") != nullptr; }));
  EXPECT_EQ(responses_.size(), 1u);
  // "slow" is held at the gate and "queued" waits behind it.
  EXPECT_EQ(client_->pending(), 2);

  gate_.open();
  ASSERT_TRUE(drainAll());
  ASSERT_EQ(responses_.size(), 3u);
  EXPECT_EQ(responses_[1].tag, "slow");
  EXPECT_EQ(responses_[2].tag, "queued");
  for (const HttpResponse& r : responses_) EXPECT_TRUE(r.succeeded()) << r.tag << ": " << r.errorText;
}

TEST_F(HttpClientTest, CompletionsRunOnlyWhenTheQueueIsDrained) {
  for (bool immediate : {false, true}) {
    responses_.clear();
    completionThreads_.clear();
    HttpRequest r = request("/binary", immediate ? "immediate" : "queued");
    if (immediate) client_->sendImmediate(r); else client_->send(r);
    // The answer waits in the queue; nothing runs on the client's threads.
    ASSERT_TRUE(waitUntil([this] { return !queue_.empty(); }));
    EXPECT_TRUE(responses_.empty());
    EXPECT_EQ(client_->pending(), 1);

    queue_.drain();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(completionThreads_[0], std::this_thread::get_id());
    EXPECT_EQ(client_->pending(), 0);
  }
}

TEST_F(HttpClientTest, DestroyingWithRequestsInFlightReturnsAndDropsThem) {
  client_->sendImmediate(request("/binary", "answered"));
  // The first answer must already lie in the queue when the client goes, so that the drain at the
  // end shows its callback being dropped as well.
  ASSERT_TRUE(waitUntil([this] { return !queue_.empty(); }));
  HttpRequest slow = request("/slow", "slow");
  // Longer than the gate's fallback, so that neither held request ends by its own timeout. One
  // goes through the queue and one immediately, to cover both ways of sending.
  slow.totalTimeoutSeconds = 30;
  client_->send(slow);
  client_->sendImmediate(slow);
  ASSERT_TRUE(gate_.waitEntered(2));

  client_.reset();
  // Both handlers are still held: the client did not wait for their answers.
  EXPECT_EQ(gate_.finished(), 0);
  queue_.drain();
  EXPECT_TRUE(responses_.empty()) << (responses_.empty() ? "" : responses_[0].tag + " " + responses_[0].errorText);
}

}  // namespace

// A headless frame waits while a transfer is in flight and then drains the
// queue: the answer must be waiting by the time the count reads zero, or the
// frame goes on without it and the run depends on the machine's timing. An
// answer that failed (it is logged on the way) widens any gap.
TEST_F(HttpClientTest, AnAnswerIsQueuedBeforeItsTransferStopsCountingAsInFlight) {
  for (bool immediate : {false, true}) {
    int late = 0;
    // A gap between the two steps would show up only now and then, hence many rounds for each way
    // of sending.
    for (int i = 0; i < 200; ++i) {
      responses_.clear();
      HttpRequest r = request("/missing", "missing");
      if (immediate) client_->sendImmediate(r); else client_->send(r);
      while (client_->transfersInFlight() > 0) std::this_thread::yield();
      // A single drain delivers just what is already queued, so an empty list afterwards means the
      // answer came late.
      queue_.drain();
      if (responses_.empty()) {
        ++late;
        // Collects the late answer so that it cannot be taken for the next round's.
        ASSERT_TRUE(drainAll());
      }
    }
    EXPECT_EQ(late, 0) << (immediate ? "immediate" : "queued")
                       << " requests: answers that came after the transfer stopped counting";
  }
}
