// Prompts for tests of edits that ask nothing: every question is cancelled,
// and an error shown is a test failure.
#pragma once

#include <gtest/gtest.h>

#include "NoPrompts.h"

struct SilentPrompts : NoPrompts {
  void showError(const std::string& text) override { ADD_FAILURE() << text; }
};
