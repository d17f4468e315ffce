#include <gtest/gtest.h>

#include "platform/printable.h"

namespace zefr {
namespace {

TEST(Printable, ControlsAndBrokenBytesBecomeVisibleEscapes) {
  struct Case {
    const char* in;
    bool keep_newlines;
    const char* out;
  };
  const Case cases[] = {
      {"plain NAME.OGG", false, "plain NAME.OGG"},
      {"\xE5\xA4\xAA\xE9\x83\x8E", false, "\xE5\xA4\xAA\xE9\x83\x8E"},  // Japanese stays
      {"a\x1B]0;title\x07z", false, "a\\x1B]0;title\\x07z"},
      {"tab\there\r\nnext", false, "tab\\x09here\\x0D\\x0Anext"},
      {"one\ntwo\x7F", true, "one\ntwo\\x7F"},
      {"\xC2\x9B"
       "31m",
       false, "\\u009B31m"},                       // C1 CSI in UTF-8
      {"\xFF\xE3\x81", false, "\\xFF\\xE3\\x81"},  // not UTF-8, cut short
      {"\xC2\xA9 ok", false, "\xC2\xA9 ok"},       // U+00A9 is printable
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.in, c.keep_newlines), c.out) << c.in;
}

}  // namespace
}  // namespace zefr
