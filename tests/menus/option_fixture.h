// The option screen's tests: the menu fixture with the English texts loaded
// and helpers to press the screen's buttons and read its files.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "engine/label.h"
#include "menus/scene_option.h"
#include "tests/support/menu_screen_fixture.h"

// Opens the option screen in English and gives the tests its buttons and data files. Open must
// come before Press and Menu_Enabled, which go through option_, null until then.
class Option_Test : public Menu_Test {
 protected:
  static constexpr int kEnglish = 13;

  void SetUp() override {
    Menu_Test::SetUp();
    G.Option.Set_Language(kEnglish);
    G.Text.Set_Country(kEnglish);
  }

  Scene_Option* Open() {
    option_ = Show(Scene_Option::create());
    engine_.step();
    // The host is null once a test has installed another one. Clearing calls and sounds makes
    // later counts start after the opening.
    if (host_) host_->Clear();
    engine_.audio().clear();
    return option_;
  }
  void Press(Option_Button b) {
    engine_.tap(Centre_Of(option_->Get_Button(b)));
    engine_.step();
  }
  bool Menu_Enabled() const { return option_->Get_Menu()->isEnabled(); }

  // A missing file reads as an empty string; binary mode keeps zero bytes and line ends as stored.
  std::string Read_Data_File(const std::string& name) {
    std::ifstream in(engine_.dataDir() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write_Data_File(const std::string& name, const std::string& bytes) {
    std::ofstream(engine_.dataDir() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  Scene_Option* option_ = nullptr;
};
