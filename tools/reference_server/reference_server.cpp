/*
 * Serves configuration, customer-service and picture requests over HTTP on a background thread,
 * with the answers scripted by a JSON data document. Set_Data turns the document into one Data
 * object and swaps it in whole; the route handlers read it, and the customer-service one also uses
 * up its grants, ids and scripted answers. The handlers run on the HTTP library's threads, so the
 * data, the request log and the delivered grants are shared under one mutex. Load data before
 * Start, or the routes find only the defaults; Stop ends the listening thread and can be followed
 * by another Start.
 */
#include "tools/reference_server/reference_server.h"

#include <httplib.h>
#include <png.h>
#include <sys/stat.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "online/model/json_reader.h"
#include "tools/reference_server/hostile_cases.h"

namespace {

// A character's position is its six-bit value, for encoding and decoding alike.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kServerMark[] = "${SERVER}";
constexpr int kPictureWidth = 420, kPictureHeight = 97;
constexpr size_t kMaxIdLength = 12;

// A csid of "*" fits every client that already has an id. A grant is handed out once and then
// leaves the queue.
struct Grant {
  std::string csid;
  std::string item;
  int value = 0;
  // Tells this grant from the others across re-reads of the data file: its
  // fields and how many identical grants come before it.
  std::string key;
};

std::string To_Json(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// A member that is missing or not a string gives the fallback, so a wrong type in the data is not
// reported. The value passed in must be a JSON object.
std::string String_Member(const rapidjson::Value& object, const char* name, const std::string& fallback = "") {
  auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

std::string Replace_All(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, or the loop would find a match
  // forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The query parameter as sent: "+" is a base64 character here, not a blank.
std::string Raw_Query_Value(const std::string& target, const std::string& key) {
  size_t question = target.find('?');
  if (question == std::string::npos) return std::string();
  std::string query = target.substr(question + 1);
  // The last pair sets start to size + 1, which ends the loop; an empty query still gets one pass.
  for (size_t start = 0; start <= query.size();) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    // Comparing with the "=" included keeps key "q" from matching a parameter such as "query=1".
    if (pair.compare(0, key.size() + 1, key + "=") == 0) {
      std::string value = pair.substr(key.size() + 1), out;
      for (size_t i = 0; i < value.size(); ++i) {
        // Only a "%" followed by two hex digits is decoded: "%3D" becomes "=", while "%3" or "%zz"
        // stays as it was sent.
        if (value[i] == '%' && i + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
          out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          out += value[i];
        }
      }
      return out;
    }
    start = end + 1;
  }
  return std::string();
}

std::string Plain_Png(const std::array<int, 3>& rgb) {
  // Three bytes a pixel without row padding: 420 x 97 x 3 = 122,220 bytes.
  std::vector<uint8_t> pixels(static_cast<size_t>(kPictureWidth) * kPictureHeight * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(rgb[i % 3]);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer given, libpng only works out the size needed; the second call writes the
  // picture and sets size to the bytes really used, hence the resize.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return std::string();
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, &out[0], &size, 0, pixels.data(), 0, nullptr)) return std::string();
  out.resize(size);
  return out;
}

// The extension is compared in lower case, so "A.PNG" is a PNG too; a name without a dot gets the
// general binary type.
std::string Content_Type(const std::string& name) {
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// When the file was last written, in nanoseconds, and its size: two quick
// edits within one second still differ.
std::string File_Stamp(const struct stat& st) {
  return std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec) + "/" +
         std::to_string(static_cast<long long>(st.st_size));
}

}  // namespace

// Everything one data document decides. It is replaced as a whole, never merged, so a member left
// out of a new document returns to the default given here; next_id is the exception, as Set_Data
// carries it over.
struct Reference_Server::Data {
  std::string config_id;
  std::string game_id;
  std::string config_text;
  // The has_ flags tell a member that is absent from one that is present but empty.
  bool has_config = false;
  int config_status = 200;
  bool has_body = false;
  std::string config_body;
  std::string config_suffix;
  bool has_raw = false;
  std::string config_raw;
  std::string pictures_dir;
  std::map<std::string, std::array<int, 3>> generated;
  std::deque<Grant> grants;
  std::string csid_prefix = "U";
  int next_id = 1;
  std::string hostile_config;
  std::string hostile_cs;
  std::map<std::string, std::array<int, 2>> hostile_pictures;
  std::deque<std::string> cs_answers;
  std::string cs_suffix;
  bool has_cs_raw = false;
  std::string cs_raw;
  int cs_status = 200;
  int cs_delay_ms = 0;
  int config_delay_ms = 0;
  // A negative cut sends the whole body; 0 sends the headers and none of it.
  long config_cut_at = -1;
  long cs_cut_at = -1;
  long config_pad_to = 0;
};

namespace {
// Sends `body`, padded with "A" (base64 of zero bytes) to `pad_to` bytes; with
// `cut_at` of 0 or more the status line and headers promise the whole body but
// the connection closes after that many of its bytes.
void Send_Body(httplib::Response& res, std::string body, long cut_at, long pad_to) {
  // Padding comes before the cut, so the cut counts padded bytes: a body of 1,000 with pad_to
  // 4,000 and cut_at 1,500 promises 4,000 bytes and sends 1,500.
  if (pad_to > 0 && body.size() < static_cast<size_t>(pad_to)) body.resize(static_cast<size_t>(pad_to), 'A');
  if (cut_at < 0) {
    res.set_content(body, "text/plain");
    return;
  }
  const size_t cut = std::min(body.size(), static_cast<size_t>(cut_at));
  // The provider runs after the handler has returned, so the lambda must share ownership of the
  // bytes.
  auto shared = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(shared->size(), "text/plain",
                           [shared, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                             if (offset >= cut) return false;  // closes the connection
                             // With a cut at 10, a call at offset 8 writes 2 bytes, and the next
                             // call, at offset 10, gives up. A cut at or past the end lets the
                             // whole body through.
                             return sink.write(shared->data() + offset, std::min(length, cut - offset));
                           });
}

long Long_Member(const rapidjson::Value& doc, const char* name, long otherwise) {
  auto it = doc.FindMember(name);
  return it != doc.MemberEnd() && it->value.IsInt64() ? static_cast<long>(it->value.GetInt64()) : otherwise;
}
}  // namespace

std::string Server_Base64_Encode(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  // Three bytes become four characters, highest six bits first: "Man" gives "TWFu".
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left over, and the missing ones count as zero: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | (rest > 1 ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Decoding ends at the first character outside the alphabet, which is also how "=" padding is
// handled; what was decoded up to there is returned, with no error.
std::string Server_Base64_Decode(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // strchr would find the string's own terminator for a zero character, so that one is ruled out
    // first.
    const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!at) break;
    // For "TQ==", T is 19 and Q is 16: the bits hold 1232, count is 12, and 1232 >> 4 is 77, the
    // letter M. The 4 bits left at the end are dropped, and older bits shifted out at the top were
    // already written.
    bits = bits << 6 | static_cast<uint32_t>(at - kAlphabet);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

Reference_Server::Reference_Server() : data_(std::make_unique<Data>()) {}

// The thread and the handlers use this object, so they must end before its members go.
Reference_Server::~Reference_Server() { Stop(); }

bool Reference_Server::Load_Data_File(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    // The lock is held only for this block, since Set_Data takes it again. The stamp is stored
    // before the text is parsed, so a bad edit is tried and reported once, not at every request.
    std::lock_guard<std::mutex> lock(mutex_);
    data_path_ = path;
    data_mtime_ = File_Stamp(st);
  }
  // A relative pictures_dir counts from the data file's own folder: "a/b.json" gives "a", and
  // "b.json" gives ".".
  size_t slash = path.rfind('/');
  return Set_Data(text.str(), slash == std::string::npos ? "." : path.substr(0, slash), error);
}

// The new data is built completely before the lock is taken, so a document that fails to parse
// leaves the current data in use.
bool Reference_Server::Set_Data(const std::string& json, const std::string& base_dir, std::string* error) {
  rapidjson::Document doc;
  Json_Parse_Result parsed = Parse_Json_Limited(doc, json);
  if (!parsed.ok || !doc.IsObject()) {
    if (error)
      *error = std::string("the data is not a JSON object: ") + (parsed.ok ? "another value" : parsed.error) +
               " at " + std::to_string(parsed.offset);
    return false;
  }
  auto data = std::make_unique<Data>();
  data->config_id = String_Member(doc, "config_id");
  data->game_id = String_Member(doc, "game_id");
  auto config = doc.FindMember("config");
  if (config != doc.MemberEnd()) {
    data->has_config = true;
    // The server mark stays in the text until a request comes, because the port may not be known
    // before Start.
    data->config_text = To_Json(config->value);
  }
  auto status = doc.FindMember("config_status");
  if (status != doc.MemberEnd() && status->value.IsInt()) data->config_status = status->value.GetInt();
  // A config_body that is not a string still counts as present and gives an empty body.
  if (doc.HasMember("config_body")) {
    data->has_body = true;
    data->config_body = String_Member(doc, "config_body");
  }
  if (doc.HasMember("config_raw")) {
    data->has_raw = true;
    data->config_raw = String_Member(doc, "config_raw");
  }
  data->config_suffix = String_Member(doc, "config_suffix");
  std::string pictures = String_Member(doc, "pictures_dir");
  if (!pictures.empty()) data->pictures_dir = pictures[0] == '/' ? pictures : base_dir + "/" + pictures;
  auto generated = doc.FindMember("generated_pictures");
  if (generated != doc.MemberEnd() && generated->value.IsObject()) {
    for (auto& m : generated->value.GetObject()) {
      // Channels that are missing or not integers stay at 128, and others keep their low byte:
      // [300, "x"] gives 44, 128, 128.
      std::array<int, 3> rgb{128, 128, 128};
      for (rapidjson::SizeType k = 0; m.value.IsArray() && k < m.value.Size() && k < 3; ++k)
        if (m.value[k].IsInt()) rgb[k] = m.value[k].GetInt() & 0xFF;
      data->generated[m.name.GetString()] = rgb;
    }
  }
  auto grants = doc.FindMember("grants");
  std::map<std::string, int> occurrences;
  if (grants != doc.MemberEnd() && grants->value.IsArray()) {
    for (auto& g : grants->value.GetArray()) {
      if (!g.IsObject()) continue;
      Grant grant{String_Member(g, "csid", "*"), String_Member(g, "item"), 0, ""};
      auto value = g.FindMember("value");
      if (value != g.MemberEnd() && value->value.IsInt()) grant.value = value->value.GetInt();
      std::string fields = grant.csid + "\n" + grant.item + "\n" + std::to_string(grant.value);
      // Two identical grants get keys ending in 0 and 1, so after the first is delivered a re-read
      // drops that one and keeps the second.
      grant.key = fields + "\n" + std::to_string(occurrences[fields]++);
      data->grants.push_back(grant);
    }
  }
  // Six characters of prefix and six digits fill the longest id allowed.
  data->csid_prefix = String_Member(doc, "csid_prefix", "U").substr(0, kMaxIdLength - 6);
  data->hostile_config = String_Member(doc, "hostile_config");
  data->hostile_cs = String_Member(doc, "hostile_cs");
  // The configuration route answers 404 without has_config, so naming a case has to set it even
  // when there is no "config" member.
  if (!data->hostile_config.empty()) data->has_config = true;
  auto hostile = doc.FindMember("hostile_pictures");
  if (hostile != doc.MemberEnd() && hostile->value.IsObject()) {
    for (auto& m : hostile->value.GetObject()) {
      if (m.value.IsArray() && m.value.Size() == 2 && m.value[0].IsInt() && m.value[1].IsInt())
        data->hostile_pictures[m.name.GetString()] = {m.value[0].GetInt(), m.value[1].GetInt()};
    }
  }
  // The length is passed along so that a zero character inside an answer does not cut it short.
  auto answers = doc.FindMember("cs_answers");
  if (answers != doc.MemberEnd() && answers->value.IsArray())
    for (auto& a : answers->value.GetArray())
      if (a.IsString()) data->cs_answers.emplace_back(a.GetString(), a.GetStringLength());
  data->cs_suffix = String_Member(doc, "cs_suffix");
  if (doc.HasMember("cs_raw")) {
    data->has_cs_raw = true;
    data->cs_raw = String_Member(doc, "cs_raw");
  }
  auto cs_status = doc.FindMember("cs_status");
  if (cs_status != doc.MemberEnd() && cs_status->value.IsInt()) data->cs_status = cs_status->value.GetInt();
  auto cs_delay = doc.FindMember("cs_delay_ms");
  if (cs_delay != doc.MemberEnd() && cs_delay->value.IsInt()) data->cs_delay_ms = std::max(0, cs_delay->value.GetInt());
  auto config_delay = doc.FindMember("config_delay_ms");
  if (config_delay != doc.MemberEnd() && config_delay->value.IsInt())
    data->config_delay_ms = std::max(0, config_delay->value.GetInt());

  data->config_cut_at = Long_Member(doc, "config_cut_at", -1);
  data->cs_cut_at = Long_Member(doc, "cs_cut_at", -1);
  data->config_pad_to = Long_Member(doc, "config_pad_to", 0);

  std::lock_guard<std::mutex> lock(mutex_);
  // A re-read keeps counting the ids it issues and leaves out the grants already delivered.
  if (data_) data->next_id = std::max(data->next_id, data_->next_id);
  for (auto it = data->grants.begin(); it != data->grants.end();)
    it = delivered_.count(it->key) ? data->grants.erase(it) : it + 1;
  // Handlers refer to the old object only while they hold the lock, so it can be destroyed here.
  // Unlike grants, cs_answers start again from the full list.
  data_ = std::move(data);
  return true;
}

// The caller must hold the lock and gets it back held, but it is released in between, so
// references into data_ must be taken after this call.
void Reference_Server::Reload_If_Changed(std::unique_lock<std::mutex>& lock) {
  if (data_path_.empty()) return;
  struct stat st {};
  if (stat(data_path_.c_str(), &st) != 0 || File_Stamp(st) == data_mtime_) return;
  // The path is copied because data_path_ may change once the lock is released.
  std::string path = data_path_, error;
  // Reading the file takes the lock itself.
  lock.unlock();
  bool ok = Load_Data_File(path, &error);
  lock.lock();
  if (!ok) std::fprintf(stderr, "config-server: %s changed but cannot be used: %s\n", path.c_str(), error.c_str());
}

// Meaningful only after Start has bound a port.
std::string Reference_Server::Base_Url() const { return "http://" + host_ + ":" + std::to_string(port_); }

std::vector<std::string> Reference_Server::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int Reference_Server::Count(const std::string& kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  // The blank after the kind is part of the match, so only whole kinds count; each true comparison
  // adds 1.
  for (const std::string& r : requests_) n += r.compare(0, kind.size() + 1, kind + " ") == 0;
  return n;
}

void Reference_Server::Install_Routes() {
  server_->Get("/quillmark/config.php", [this](const httplib::Request& req, httplib::Response& res) {
    std::string query = Server_Base64_Decode(Raw_Query_Value(req.target, "q"));
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait happens without the lock, so other requests go on meanwhile. The data may be
    // replaced during it, which is why d is bound afterwards.
    if (int delay = data_->config_delay_ms) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      lock.lock();
    }
    // Logged before any check, so requests answered with 404 are counted as well.
    requests_.push_back("config " + query);
    const Data& d = *data_;
    if (query != "cfg=" + d.config_id || !d.has_config) {
      res.status = 404;
      res.set_content("unknown configuration", "text/plain");
      return;
    }
    res.status = d.config_status;
    // A raw answer goes out as it is: no base64, suffix, padding or cut.
    if (d.has_raw) {
      res.set_content(d.config_raw, "text/plain");
      return;
    }
    std::string document = d.has_body ? d.config_body : Replace_All(d.config_text, kServerMark, Base_Url());
    // A named case wins over both config_body and config.
    if (!d.hostile_config.empty()) document = Hostile_Document(d.hostile_config, Base_Url());
    // The suffix is added before encoding, so the client finds it after the document once it has
    // decoded the answer.
    Send_Body(res, Server_Base64_Encode(document + d.config_suffix), d.config_cut_at, d.config_pad_to);
  });

  server_->Get("/quillmark/cs.php", [this](const httplib::Request& req, httplib::Response& res) {
    std::string query = Server_Base64_Decode(Raw_Query_Value(req.target, "q"));
    std::unique_lock<std::mutex> lock(mutex_);
    // Only this route looks for a changed data file; the others see an edit after the next request
    // here.
    Reload_If_Changed(lock);
    if (int delay = data_->cs_delay_ms) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      lock.lock();
    }
    requests_.push_back("cs " + query);
    Data& d = *data_;
    res.status = d.cs_status;
    if (d.has_cs_raw) {
      res.set_content(d.cs_raw, "text/plain");
      return;
    }
    // Scripted answers go first, one a request in their order, whatever was asked. Once they run
    // out, the request itself is looked at.
    if (!d.cs_answers.empty()) {
      Send_Body(res, Server_Base64_Encode(d.cs_answers.front() + d.cs_suffix), d.cs_cut_at, 0);
      d.cs_answers.pop_front();
      return;
    }
    rapidjson::Document ask;
    bool parsed = Parse_Json_Limited(ask, query).ok;
    std::string answer;
    if (!parsed || !ask.IsObject() || String_Member(ask, "gid") != d.game_id) {
      answer = "{\"result\":999}";
    } else if (String_Member(ask, "csid").empty()) {
      char id[kMaxIdLength + 1];
      // Prefix "U" and next_id 1 give "U000001"; the counter moves on, so the next new client gets
      // "U000002".
      std::snprintf(id, sizeof id, "%s%06d", d.csid_prefix.c_str(), d.next_id++);
      answer = std::string("{\"result\":100,\"csid\":\"") + id + "\"}";
    } else {
      std::string csid = String_Member(ask, "csid");
      answer = "{\"result\":404}";
      // The first grant that fits is delivered, one a request, in the order of the data file; with
      // none left the answer stays 404.
      for (auto it = d.grants.begin(); it != d.grants.end(); ++it) {
        if (it->csid != "*" && it->csid != csid) continue;
        rapidjson::Document out(rapidjson::kObjectType);
        auto& a = out.GetAllocator();
        rapidjson::Value item(rapidjson::kArrayType), items(rapidjson::kArrayType);
        item.PushBack(rapidjson::Value(it->item.c_str(), a), a).PushBack(it->value, a);
        items.PushBack(item, a);
        // A grant of 5 "coin" is sent as {"result":200,"items":[["coin",5]]}.
        out.AddMember("result", 200, a).AddMember("items", items, a);
        answer = To_Json(out);
        // The key is noted before the erase, which makes the iterator invalid; for the same reason
        // the loop must end right after.
        delivered_.insert(it->key);
        d.grants.erase(it);
        break;
      }
    }
    // Replaced only at the end, so the request has still used up its id or grant.
    if (!d.hostile_cs.empty()) answer = Hostile_Document(d.hostile_cs, Base_Url());
    res.set_content(Server_Base64_Encode(answer + d.cs_suffix), "text/plain");
  });

  // The pattern admits no slash, so the name is a single path component; names starting with a
  // dot, ".." among them, are refused further down.
  server_->Get(R"(/banner/([A-Za-z0-9._-]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back("banner " + name);
    const Data& d = *data_;
    // A name is looked up among the declared-size pictures, then the generated ones, and last in
    // the folder.
    auto hostile = d.hostile_pictures.find(name);
    if (hostile != d.hostile_pictures.end()) {
      res.set_content(Hostile_Png(hostile->second[0], hostile->second[1]), "image/png");
      return;
    }
    auto generated = d.generated.find(name);
    if (generated != d.generated.end()) {
      res.set_content(Plain_Png(generated->second), "image/png");
      return;
    }
    std::ifstream in(d.pictures_dir + "/" + name, std::ios::binary);
    if (d.pictures_dir.empty() || name[0] == '.' || !in) {
      res.status = 404;
      res.set_content("no such picture", "text/plain");
      return;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), Content_Type(name).c_str());
  });
}

int Reference_Server::Start(const std::string& host, int port) {
  Stop();
  server_ = std::make_unique<httplib::Server>();
  // One request a connection: a kept-alive idle connection would hold Stop for its whole timeout.
  server_->set_keep_alive_max_count(1);
  Install_Routes();
  host_ = host;
  // Port 0 lets the system choose a free one; either way a failure to bind ends as a negative
  // port, and Start returns -1 with no server left.
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ < 0) {
    server_.reset();
    return -1;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost, and the loop would never end.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

// May be called at any time, also twice. The thread is joined before the server it runs in is
// destroyed, and mutex_ is not held here, because a handler still finishing may need it.
void Reference_Server::Stop() {
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = -1;
}
