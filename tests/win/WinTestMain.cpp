// Test entry of the Windows test programs: a message box that no test asked
// for fails the test and is answered at once, so no run waits for a user.
#include <gtest/gtest.h>

#include "Dialogs.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SetMessageBoxHook([](HWND, const std::string& text, const std::string& caption, UINT) {
    ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
    return IDOK;
  });
  return RUN_ALL_TESTS();
}
