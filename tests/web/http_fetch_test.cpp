// The browser's HttpClient against a real local server (tools/web/test/web_test.mjs serves the
// routes under /t/ and opens http_test.html): answers, the HTTP error page kept, the body limit
// on an announced and an unannounced length, the connect and total timeouts, http(s) only,
// queued requests one at a time beside an immediate one, and no completion after the client
// is gone. Each case prints "ok" or "FAIL"; Module.mazeHttpTest holds the failure count once
// all have ended (the harness checks on its side that the server saw the queued ones one at a
// time).
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"
#include "engine/main_thread_queue.h"
#include "engine/web/web_services.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;

struct Case {
  int phase = 1;
  std::string name;
  HttpRequest request;
  bool immediate = false;
  std::function<bool(const HttpResponse&, std::string&)> check;
  bool done = false;
};

engine::MainThreadQueue g_queue;
std::unique_ptr<engine::HttpClient> g_client;
std::vector<std::unique_ptr<Case>> g_cases;
std::vector<std::string> g_order;  // tags in the order their answers came
int g_failures = 0;
int g_left = 0;
bool g_goneSent = false;

void report(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++g_failures;
}

std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

int g_phase = 1;  // cases added now belong to this phase

void add(std::string name, std::string path, std::function<bool(const HttpResponse&, std::string&)> check,
         long connect = 10, long total = 30, bool immediate = false) {
  auto c = std::make_unique<Case>();
  c->phase = g_phase;
  c->name = std::move(name);
  c->request.url = path.find("://") == std::string::npos ? "http://127.0.0.1:" + std::string(emscripten_run_script_string("location.port")) + path : path;
  c->request.tag = c->name;
  c->request.connectTimeoutSeconds = connect;
  c->request.totalTimeoutSeconds = total;
  c->immediate = immediate;
  c->check = std::move(check);
  Case* raw = c.get();
  c->request.onComplete = [raw](const HttpResponse& r) {
    raw->done = true;
    g_order.push_back(r.tag);
    std::string why;
    bool ok = raw->check(r, why);
    report(ok, raw->name + (why.empty() ? "" : ": " + why) + " [status " + std::to_string(r.statusCode) +
                   ", error \"" + r.errorText + "\", " + std::to_string(r.body.size()) + " bytes]");
    --g_left;
  };
  g_cases.push_back(std::move(c));
}

void finishAll() {
  // Queued answers come in the order asked; the immediate one came before the queue's last.
  auto at = [&](const std::string& t) {
    for (size_t i = 0; i < g_order.size(); ++i)
      if (g_order[i] == t) return static_cast<int>(i);
    return -1;
  };
  report(at("queued 1") < at("queued 2") && at("queued 2") < at("queued 3"), "queued requests answer in the order they were sent");
  report(at("immediate") >= 0 && at("immediate") < at("queued 3"), "an immediate request does not wait for the queue");
  EM_ASM({ Module.mazeHttpTest = $0; }, g_failures);
}

// Sends one phase's cases. The timeout cases run in a phase of their own: a browser opens at
// most six connections to one server and holds further requests back, which would count
// against their connect timeout.
void start(int phase) {
  for (auto& c : g_cases) {
    if (c->phase != phase) continue;
    ++g_left;
    if (c->immediate || c->name.rfind("queued", 0) != 0) g_client->sendImmediate(c->request);
    else g_client->send(c->request);
  }
}

int g_running = 1;

// What the test server says of the requests to /t/headers-late, asked outside the client under
// test: how many it has seen and how many it would have answered by now.
EM_JS(void, Ask_Late_State, (), {
  if (Module.mazeLateAsking) return;
  Module.mazeLateAsking = true;
  fetch('/t/late-state', { cache: 'no-store' })
    .then(function (r) { return r.json(); })
    .then(function (j) { Module.mazeLateState = j; Module.mazeLateAnswers = (Module.mazeLateAnswers || 0) + 1; })
    .catch(function () {})
    .finally(function () { Module.mazeLateAsking = false; });
});
EM_JS(int, Late_Seen, (), { return Module.mazeLateState ? Module.mazeLateState.seen : 0; });
EM_JS(int, Late_Due, (), { return Module.mazeLateState ? Module.mazeLateState.due : 0; });
EM_JS(int, Late_Answers, (), { return Module.mazeLateAnswers || 0; });

// Two requests reach /t/headers-late: the connect-timeout case and the one sent to the client
// destroyed mid-request.
constexpr int kLateRequests = 2;
int g_answersWhenDue = -1;  // the server's state answers counted when it said every late answer was due

void frame() {
  g_queue.drain();
  if (g_left > 0) return;
  if (g_running == 1) {
    start(g_running = 2);
    return;
  }
  if (g_client) {
    // A client destroyed with a request in flight (one the server has seen) posts nothing more.
    if (!g_goneSent) {
      g_phase = 3;
      add("gone", "/t/headers-late", [](const HttpResponse&, std::string&) { return false; });
      start(3);
      g_left = 0;
      g_goneSent = true;
      return;
    }
    Ask_Late_State();
    if (Late_Seen() < kLateRequests) return;
    g_client.reset();
    return;
  }
  // Checked once the server's answer would have come, and two more questions after that, so an
  // answer the server did send has had its time to arrive.
  Ask_Late_State();
  if (g_answersWhenDue < 0) {
    if (Late_Due() >= kLateRequests) g_answersWhenDue = Late_Answers();
    return;
  }
  if (Late_Answers() < g_answersWhenDue + 2) return;
  report(!g_cases.back()->done, "a client destroyed mid-request delivers no answer");
  emscripten_cancel_main_loop();
  finishAll();
}

}  // namespace

int main() {
  g_client = engine::createFetchHttpClient(&g_queue);
  add("a plain answer", "/t/ok", [](const HttpResponse& r, std::string&) {
    return r.succeeded() && r.statusCode == 200 && text(r) == "hello";
  });
  add("an HTTP error keeps its page", "/t/missing", [](const HttpResponse& r, std::string&) {
    return !r.succeeded() && r.statusCode == 404 && r.errorText == "HTTP 404" && text(r) == "no such page";
  });
  add("an announced body over the limit is refused", "/t/big", [](const HttpResponse& r, std::string&) {
    return r.errorText == "response too large" && r.body.empty();
  });
  add("an unannounced body over the limit is refused", "/t/big-chunked", [](const HttpResponse& r, std::string&) {
    return r.errorText == "response too large" && r.body.empty();
  });
  for (int i = 1; i <= 3; ++i)
    add("queued " + std::to_string(i), "/t/queued?" + std::to_string(i), [](const HttpResponse& r, std::string&) {
      return r.succeeded();
    });
  add("immediate", "/t/ok", [](const HttpResponse& r, std::string&) { return r.succeeded(); }, 10, 30, true);
  add("only http and https", "ftp://127.0.0.1/file", [](const HttpResponse& r, std::string&) {
    return r.errorText == "unsupported protocol";
  });
  add("nothing listening", "http://127.0.0.1:9/", [](const HttpResponse& r, std::string&) {
    return !r.succeeded() && r.statusCode == 0 && !r.errorText.empty();
  });
  g_phase = 2;
  add("no answer headers within the connect timeout", "/t/headers-late", [](const HttpResponse& r, std::string&) {
    return r.errorText == "connection timed out" && r.statusCode == 0;
  }, 1, 30);
  add("a slow body after quick headers is not a connect timeout", "/t/body-slow", [](const HttpResponse& r, std::string&) {
    return r.succeeded() && text(r).size() == 4;
  }, 1, 30);
  add("the total timeout ends a slow body", "/t/body-slow", [](const HttpResponse& r, std::string&) {
    return r.errorText == "timed out" && r.statusCode == 0 && r.body.empty();
  }, 10, 1);
  start(1);
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
