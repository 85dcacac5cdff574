// A reference configuration server for the game's two exchanges and its
// banner pictures, for development and tests.
//
//   GET /quillmark/config.php?q=B   B = base64 of "cfg=<config id>"
//       200, base64 of the configuration document; 404 for another id.
//   GET /quillmark/cs.php?q=B       B = base64 of {"gid":"<game id>", "csid":"<id or empty>"}
//       200, base64 of {"result":100,"csid":...} for a new player, {"result":200,"items":[[name,value]]}
//       when a grant waits for the player, {"result":404} when none does, {"result":999} for another game.
//   GET /banner/<name>              a picture of the data's picture folder, or a generated one.
//
// The data document (JSON):
//   "config_id", "game_id"        what the server answers to
//   "config"                      the configuration document, served as it is; the text ${SERVER}
//                                 inside it becomes the server's own address ("http://host:port")
//   "pictures_dir"                folder of banner pictures, relative to the data file
//   "generated_pictures"          {"name.png": [r, g, b], ...}: plain 420 x 97 pictures made on request
//   "grants"                      queue of [{"csid": id or "*", "item": "gold" | "noad" | ..., "value": n}],
//                                 each delivered once, to the first matching exchange
//   "csid_prefix"                 start of the ids the server issues (default "U")
// and, to try a client's failure handling:
//   "config_status"               another HTTP status for the configuration answer
//   "config_body"                 a text sent (base64-encoded) instead of the document
//   "config_suffix"               bytes added after the document before it is encoded
//   "config_raw"                  a body sent as it is, not encoded
//   "cs_answers"                  texts answered (base64-encoded), one per customer-service request,
//                                 before the server answers by itself
//   "cs_suffix"                   bytes added after every customer-service answer before it is encoded
//   "cs_raw"                      a customer-service body sent as it is, not encoded
//   "cs_status"                   another HTTP status for the customer-service answers
//   "cs_delay_ms"                 how long the server waits before each customer-service answer
//   "config_delay_ms"             how long the server waits before each configuration answer
//   "config_cut_at", "cs_cut_at"  the answer's headers promise its whole body, but the connection
//                                 closes after this many bytes of it (the customer-service one for
//                                 the "cs_answers" only)
//   "config_pad_to"               the encoded configuration answer is padded with "A" to this many bytes
//   "hostile_config", "hostile_cs", "hostile_pictures"
//                                 generated hostile answers (see hostile_cases.h)
//
// A server started from a data file reads it again when the file changes, at
// the next customer-service request: grants added for an id are delivered
// from then on; grants already delivered stay delivered, issued ids keep counting.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class Reference_Server {
 public:
  Reference_Server();
  ~Reference_Server();
  Reference_Server(const Reference_Server&) = delete;
  Reference_Server& operator=(const Reference_Server&) = delete;

  // Reads the data document; false with `error` filled when it is not usable.
  bool Load_Data_File(const std::string& path, std::string* error);
  // The same from text; relative picture folders are taken from `base_dir`.
  bool Set_Data(const std::string& json, const std::string& base_dir, std::string* error);

  // Listens on host:port (port 0: any free one) on a thread of its own;
  // returns the port, or -1 when it cannot bind.
  int Start(const std::string& host, int port);
  void Stop();
  int Port() const { return port_; }
  std::string Base_Url() const;

  // Every request answered, in order: "config <decoded query>", "cs <decoded query>", "banner <name>".
  std::vector<std::string> Requests() const;
  int Count(const std::string& kind) const;

 private:
  struct Data;
  void Install_Routes();
  // With the lock held: reads the data file again when it changed since it was read.
  void Reload_If_Changed(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string host_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::unique_ptr<Data> data_;
  std::vector<std::string> requests_;
  std::string data_path_;
  std::string data_mtime_;
  std::set<std::string> delivered_;
};

// The server's own base64 (standard alphabet, "=" padding), kept apart from the
// game's codec so that each checks the other.
std::string Server_Base64_Encode(const std::string& bytes);
// Stops at the first character outside the alphabet.
std::string Server_Base64_Decode(const std::string& text);
