// The phone's HTTP client (engine/phone/java_http.cpp) over the shipped Java
// transport (HttpTransport, an HttpURLConnection on a worker thread), on a JVM
// in this process, against a small local server: the desktop client's queue,
// immediate requests, timeouts, body limit, failures and cancellation.
#include <gtest/gtest.h>
#include <httplib.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "engine/main_thread_queue.h"
#include "engine/phone/java_http.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_jvm.h"

namespace {

using Clock = std::chrono::steady_clock;

// The server's answers; it runs for the whole program.
class Test_Server {
 public:
  Test_Server() {
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content("slow", "text/plain");
    });
    // A byte every 100 ms for 6 s: each read is quick, the whole is not.
    server_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 60) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sink.write("x", 1);
      });
    });
    // One byte over the engine's limit, announced.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(engine::kMaxHttpBodyBytes + 1, 'h'), "application/octet-stream");
    });
    // Over the limit with no length announced.
    server_.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset > engine::kMaxHttpBodyBytes) {
          sink.done();
          return true;
        }
        static const std::string chunk(1 << 20, 'c');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // One request a connection: the transport's idle kept-alive connections would hold the server's stop.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop asked before the server listens is lost, and the join at exit would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Test_Server() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

Test_Server& Server() {
  static Test_Server server;
  return server;
}

class JavaHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JavaVM* vm = Test_Jvm(MAZE_ANDROID_CLASSES);
    ASSERT_NE(vm, nullptr) << "the JVM did not start";
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    ASSERT_TRUE(engine::initJavaHttp(vm, env, "org/mazetower/game/HttpTransport"));
    client_ = engine::createJavaHttpClient(&queue_);
  }

  engine::HttpRequest Request(const std::string& url, const std::string& tag) {
    engine::HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.onComplete = [this](const engine::HttpResponse& response) { answers_.push_back(response); };
    return request;
  }

  // Runs the frame thread's queue until `count` answers came (or 30 s passed).
  void Wait_For(size_t count) {
    const auto give_up = Clock::now() + std::chrono::seconds(30);
    while (answers_.size() < count && Clock::now() < give_up) {
      queue_.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answers_.size(), count);
  }

  engine::MainThreadQueue queue_;
  std::unique_ptr<engine::HttpClient> client_;
  std::vector<engine::HttpResponse> answers_;
};

TEST_F(JavaHttpTest, QueuedRequestsRunInTurnAndAnImmediateOneDoesNotWaitForThem) {
  client_->send(Request(Server().Url("/slow"), "queued first"));
  client_->send(Request(Server().Url("/text"), "queued second"));
  client_->sendImmediate(Request(Server().Url("/text"), "immediate"));
  EXPECT_EQ(client_->pending(), 3);
  EXPECT_EQ(client_->transfersInFlight(), 3);
  Wait_For(3);
  ASSERT_EQ(answers_.size(), 3u);
  EXPECT_EQ(answers_[0].tag, "immediate");
  EXPECT_EQ(answers_[1].tag, "queued first");
  EXPECT_EQ(answers_[2].tag, "queued second");
  for (const engine::HttpResponse& r : answers_) EXPECT_TRUE(r.succeeded()) << r.tag << ": " << r.errorText;
  EXPECT_EQ(std::string(answers_[1].body.begin(), answers_[1].body.end()), "slow");
  EXPECT_EQ(client_->pending(), 0);
  EXPECT_EQ(client_->transfersInFlight(), 0);
}

TEST_F(JavaHttpTest, EveryKindOfAnswerComesBackAsTheDesktopClientGivesIt) {
  struct Case {
    std::string url;
    long status;
    std::string error;  // "*": any text
    bool transferFailed;
    std::string body;
  };
  const std::vector<Case> cases = {
      {Server().Url("/text"), 200, "", false, "hello"},
      // An HTTP error keeps its page.
      {Server().Url("/missing"), 404, "HTTP 404", false, "no such page"},
      {Server().Url("/huge"), 200, "response too large", true, ""},
      {Server().Url("/huge-chunked"), 200, "response too large", true, ""},
      // Nothing but http and https is fetched.
      {"file:///etc/passwd", 0, "*", true, ""},
      {"http://127.0.0.1:1/refused", 0, "*", true, ""},
  };
  for (const Case& c : cases) client_->send(Request(c.url, c.url));
  Wait_For(cases.size());
  for (size_t i = 0; i < cases.size() && i < answers_.size(); ++i) {
    const Case& c = cases[i];
    const engine::HttpResponse& r = answers_[i];
    EXPECT_EQ(r.tag, c.url);
    EXPECT_EQ(r.statusCode, c.status) << c.url;
    if (c.error == "*")
      EXPECT_FALSE(r.errorText.empty()) << c.url;
    else
      EXPECT_EQ(r.errorText, c.error) << c.url;
    EXPECT_EQ(r.transferFailed, c.transferFailed) << c.url;
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body) << c.url;
  }
}

// Threads of the VM's main group: the test's own, the transport's workers, and any native thread attached.
int Java_Threads() {
  JNIEnv* env = nullptr;
  Test_Jvm(MAZE_ANDROID_CLASSES)->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  jclass thread = env->FindClass("java/lang/Thread");
  const jint count = env->CallStaticIntMethod(thread, env->GetStaticMethodID(thread, "activeCount", "()I"));
  env->DeleteLocalRef(thread);
  return count;
}

TEST_F(JavaHttpTest, ANativeThreadThatSendsIsAttachedForTheCallAndDetachedWhenItEnds) {
  client_->send(Request(Server().Url("/text"), "from the frame thread"));
  Wait_For(1);
  const int before = Java_Threads();
  std::thread native([this] { client_->send(Request(Server().Url("/text"), "from a native thread")); });
  native.join();
  Wait_For(2);
  ASSERT_EQ(answers_.size(), 2u);
  EXPECT_TRUE(answers_[1].succeeded()) << answers_[1].errorText;
  EXPECT_EQ(Java_Threads(), before);
}

TEST_F(JavaHttpTest, WithoutTheTransportClassEveryRequestFailsAtOnce) {
  JavaVM* vm = Test_Jvm(MAZE_ANDROID_CLASSES);
  JNIEnv* env = nullptr;
  vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  LogCapture log;
  EXPECT_FALSE(engine::initJavaHttp(vm, env, "org/mazetower/game/NoSuchTransport"));
  EXPECT_TRUE(log.contains("NoSuchTransport not found")) << log.all();
  // A class without the transport's methods is refused too.
  EXPECT_FALSE(engine::initJavaHttp(vm, env, "org/mazetower/game/DeviceLanguage"));
  EXPECT_TRUE(log.contains("lacks send")) << log.all();
  client_ = engine::createJavaHttpClient(&queue_);
  client_->send(Request(Server().Url("/text"), "queued"));
  client_->sendImmediate(Request(Server().Url("/text"), "immediate"));
  Wait_For(2);
  for (const engine::HttpResponse& r : answers_) {
    EXPECT_TRUE(r.transferFailed) << r.tag;
    EXPECT_EQ(r.errorText, "no HTTP transport") << r.tag;
  }
  EXPECT_EQ(client_->transfersInFlight(), 0);
}

TEST_F(JavaHttpTest, TheTotalTimeoutEndsATransferWhoseEveryReadIsQuick) {
  engine::HttpRequest request = Request(Server().Url("/trickle"), "trickle");
  request.totalTimeoutSeconds = 1;
  const auto started = Clock::now();
  client_->send(std::move(request));
  Wait_For(1);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_TRUE(answers_[0].transferFailed);
  EXPECT_NE(answers_[0].errorText.find("timed out"), std::string::npos) << answers_[0].errorText;
  EXPECT_TRUE(answers_[0].body.empty());
  // The trickle would take 6 s.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
}

TEST_F(JavaHttpTest, AClientThatIsGoneGetsNoAnswerAndStopsItsTransfers) {
  client_->send(Request(Server().Url("/slow"), "in flight"));
  client_->send(Request(Server().Url("/text"), "queued behind it"));
  client_->sendImmediate(Request(Server().Url("/trickle"), "immediate"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  client_.reset();
  // Longer than the slow answer takes: nothing may come for the client that is gone.
  const auto until = Clock::now() + std::chrono::milliseconds(1500);
  while (Clock::now() < until) {
    queue_.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(answers_.empty());
}

}  // namespace
