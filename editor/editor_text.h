// The editor's own texts in the language chosen in the game's options:
// Korean for language 0, English for every other (the editor is a tool for
// the team's designers, who read one or the other).
#pragma once

enum Editor_Text_Id {
  TEXT_SAVE_AS,
  TEXT_UNDO,
  TEXT_REDO,
  TEXT_CHECK,
  TEXT_RECORD,
  TEXT_ZOOM_FIT,
  TEXT_ZOOM_BACK,
  TEXT_CODE,
  TEXT_ASK_UNSAVED,
  TEXT_SAVE,
  TEXT_DISCARD,
  TEXT_CANCEL,
  TEXT_OVERWRITE,
  TEXT_OVERWRITE_YES,
  TEXT_AUTO_TITLE,
  TEXT_AUTO_NO_CELL,
  TEXT_AUTO_NOTHING_JOINED,
  TEXT_AUTO_UNREACHED,
  TEXT_CHECK_TITLE,
  TEXT_CHECK_OK,
  TEXT_CHECK_FAIL,
  TEXT_SAVE_ANYWAY,
  TEXT_MEASURE,
  TEXT_MEASURE_NONE,
  TEXT_CHOOSE_SAVE,
  TEXT_SIZE_DROPPED,
  TEXT_RESIZE_ASK,
  TEXT_KEEP,
  TEXT_CLEAR,
  TEXT_CODE_ASK,
  TEXT_CODE_EXPORT,
  TEXT_CODE_PASTE,
  TEXT_CODE_MADE,
  TEXT_CODE_REFUSED,
  TEXT_CODE_OPENED,
  kEditorTexts
};

// The text in the options' language (a printf format where it takes values).
const char* Editor_Text(Editor_Text_Id id);
// One of the screen's Korean texts (a label, a help text, a format) in the
// options' language: itself in Korean, else its English.
const char* Editor_Tr(const char* korean);
// The same in a given language number (0 Korean, any other English).
const char* Editor_Text(Editor_Text_Id id, int language);
