/*
 * Reads a text buffer line by line, with the caller's position carrying the place from one call to
 * the next.
 */
#include "progress/text_lines.h"

#include <cstring>

void Next_Text_Line(const char* source, int length, int* position, char* destination, int size) {
  if (size <= 0) return;
  std::memset(destination, 0, static_cast<size_t>(size));
  int copied = 0;
  while (*position < length) {
    char c = source[*position];
    if (c == '\r') {
      if (*position + 1 < length && source[*position + 1] == '\n') *position += 2;
      return;
    }
    // The rest of an overlong line is skipped, not left for the next call.
    if (copied < size - 1) destination[copied++] = c;
    ++*position;
  }
}
