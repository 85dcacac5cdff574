/*
 * Reads frame lists and keeps the named frames they define. addSpriteFramesWithFile resolves the
 * path and reads the whole text, then addListLine takes one line at a time and either switches the
 * current sheet or adds a frame cut from it. The current sheet lives for one list, so a texture
 * line has to come before the frames that use it. When a sheet fails to load the reading stops,
 * but frames added by earlier lines stay in the cache.
 */
#include "engine/sprite_frame.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture2D> texture, const Rect& rect) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->texture = std::move(texture);
  frame->rect = rect;
  return frame;
}

namespace {

// Where a line of a frame list came from, for log lines.
struct ListLine {
  const std::string& file;
  int number;
};

// A '#' cuts the line even inside a word, so "a#b" gives "a". Without one, find returns npos and
// substr keeps the whole line. Blank and comment-only lines give no words.
std::vector<std::string> splitWords(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Writes out only on success. Signs are refused before strtol sees them, so "-0" and "+5" fail
// too.
bool parseNonNegative(const std::string& text, int& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The end check refuses "12px", where strtol stops at the 'p'. errno catches values too big for
  // a long, and the INT_MAX test catches the rest where long is wider than int.
  if (errno != 0 || *end != '\0' || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// "frame <name> <x> <y> <w> <h>" with whole, non-negative numbers and a non-empty size.
bool parseFrameLine(const std::vector<std::string>& words, std::string& name, int box[4]) {
  // The count is checked first because the loop reads words[2] to words[5].
  if (words.size() != 6) return false;
  for (int i = 0; i < 4; ++i) {
    if (!parseNonNegative(words[i + 2], box[i])) return false;
  }
  name = words[1];
  return box[2] > 0 && box[3] > 0;
}

// A frame may touch the sheet's edge: on a sheet 128 wide, x 96 with width 32 ends at 128 and
// fits, while x 97 does not.
bool insideTexture(const int box[4], const Texture2D& texture) {
  return static_cast<long>(box[0]) + box[2] <= texture.width() &&
         static_cast<long>(box[1]) + box[3] <= texture.height();
}

// Keeps the slash so that a sheet name can be appended: "ui/list.txt" gives "ui/". A path without
// a slash gives an empty folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void logMalformed(const ListLine& at, const std::string& line) {
  log("===>> SpriteFrameCache: %s:%d: malformed line skipped: %s", at.file.c_str(), at.number, line.c_str());
}

// False only when the sheet cannot be loaded; bad lines are logged and skipped.
bool addListLine(SpriteFrameCache& cache, TextureCache& textures, const std::string& line, const ListLine& at,
                 std::shared_ptr<Texture2D>& sheet) {
  std::vector<std::string> words = splitWords(line);
  if (words.empty()) return true;
  // A texture line with a missing or extra word falls through to the frame test below and is
  // logged as malformed.
  if (words[0] == "texture" && words.size() == 2) {
    // sheet belongs to the caller, so it stays current for the following lines until the next
    // texture line replaces it.
    sheet = textures.addImage(folderOf(at.file) + words[1]);
    if (!sheet)
      log("===>> SpriteFrameCache: %s:%d: cannot load the sheet %s", at.file.c_str(), at.number, words[1].c_str());
    return sheet != nullptr;
  }
  std::string name;
  int box[4];
  if (words[0] != "frame" || !parseFrameLine(words, name, box)) {
    logMalformed(at, line);
    return true;
  }
  if (!sheet) {
    log("===>> SpriteFrameCache: %s:%d: frame %s comes before any texture line; skipped", at.file.c_str(), at.number,
        name.c_str());
    return true;
  }
  if (!insideTexture(box, *sheet)) {
    log("===>> SpriteFrameCache: %s:%d: frame %s (%d, %d, %d x %d) lies outside the %d x %d sheet", at.file.c_str(),
        at.number, name.c_str(), box[0], box[1], box[2], box[3], sheet->width(), sheet->height());
    return true;
  }
  Rect rect(static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
            static_cast<float>(box[3]));
  cache.addSpriteFrame(SpriteFrame::create(sheet, rect), name);
  return true;
}

bool addFramesFromText(SpriteFrameCache& cache, TextureCache& textures, const std::string& text,
                       const std::string& path) {
  std::shared_ptr<Texture2D> sheet;
  // A byte order mark left by an editor is not part of the first line.
  const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream lines(bom ? text.substr(3) : text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // getline leaves the '\r' of a Windows line ending, which would otherwise end up in the log.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines count as well, so the logged number matches what an editor shows.
    ListLine at{path, ++number};
    if (!addListLine(cache, textures, line, at, sheet)) return false;
  }
  if (!sheet) {
    log("===>> SpriteFrameCache: %s names no texture", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile) {
  if (!textures_ || !files_) {
    log("===>> SpriteFrameCache: no texture cache or file utilities to read %s", listFile.c_str());
    return false;
  }
  std::string path = files_->fullPathForFilename(listFile);
  // When the search path has no match, the name may still be a path that exists as it stands.
  if (path.empty() && files_->isFileExist(listFile)) path = listFile;
  std::string text = path.empty() ? std::string() : files_->getStringFromFile(path);
  // An empty file is reported the same way as one that cannot be read.
  if (text.empty()) {
    log("===>> SpriteFrameCache: cannot read the frame list %s", listFile.c_str());
    return false;
  }
  return addFramesFromText(*this, *textures_, text, path);
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
  if (!frame) return;
  frames_[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const auto& entry : frames_) names.push_back(entry.first);
  // The map has no fixed order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
