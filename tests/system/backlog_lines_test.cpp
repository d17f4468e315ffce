// The backlog screen's lines from the history: blank lines between pages, a speaker line only
// when a page has a speaker or voices, text wrapped at the byte width by the message window's
// rules (no double-byte character split, no line begun by a closing mark, words kept whole),
// and at each line break.
#include <gtest/gtest.h>

#include "system/backlog/backlog.h"

namespace zefr {
namespace {

// "あ", "い", "う", "え", "お", "、" and "。" in Shift-JIS.
const std::string kA = "\x82\xA0", kI = "\x82\xA2", kU = "\x82\xA4", kE = "\x82\xA6",
                  kO = "\x82\xA8", kComma = "\x81\x41", kStop = "\x81\x42";

struct LinesCase {
  const char* name;
  BacklogHistory history;
  int bytes, blanks;
  std::vector<BacklogLine> lines;
};

// The message window's rules with word wrap on, at `bytes` bytes a line.
LayoutMetrics wrap(int bytes) {
  LayoutMetrics metrics;
  metrics.line_length = bytes / 2;
  metrics.word_wrap = true;
  return metrics;
}

BacklogHistory pages(std::vector<std::string> text, std::vector<std::string> speakers) {
  BacklogHistory h;
  h.text = std::move(text);
  h.speakers = std::move(speakers);
  h.background.resize(h.text.size());
  h.sprites.resize(h.text.size());
  return h;
}

TEST(BacklogLines, FromTheHistory) {
  const LinesCase cases[] = {
      {"a speaker, then a page without one",
       pages({"Hello.", "Quiet."}, {"Mina,", ","}),
       20,
       1,
       {{"", "", false},
        {"Mina", "", true},
        {"Hello.", "", false},
        {"", "", false},
        {"Quiet.", "", false}}},
      {"voices without a name still get a speaker line",
       pages({"Hm."}, {",V1,V2"}),
       20,
       0,
       {{"", "V1,V2", true}, {"Hm.", "", false}}},
      {"wrapped at the byte width",
       pages({"abcdefghij"}, {","}),
       4,
       0,
       {{"abcd", "", false}, {"efgh", "", false}, {"ij", "", false}}},
      {"a double-byte character is not split",
       pages({kA + kI + kA}, {","}),
       5,
       0,
       {{kA + kI, "", false}, {kA, "", false}}},
      {"a line break ends a line",
       pages({"ab\ncd\nef"}, {","}),
       10,
       0,
       {{"ab", "", false}, {"cd", "", false}, {"ef", "", false}}},
      {"a break right after a full line adds no empty line",
       pages({"abcd\nef"}, {","}),
       4,
       0,
       {{"abcd", "", false}, {"ef", "", false}}},
      {"a full stop that ends the text hangs at the edge instead of starting a line",
       pages({kA + kI + kU + kStop}, {","}),
       6,
       0,
       {{kA + kI + kU + kStop, "", false}}},
      {"a comma that may not begin a line moves down with the character before it",
       pages({kA + kI + kU + kComma + kE + kO}, {","}),
       6,
       0,
       {{kA + kI, "", false}, {kU + kComma + kE, "", false}, {kO, "", false}}},
      {"a word keeps its full stop",
       pages({"It rains."}, {","}),
       8,
       0,
       {{"It ", "", false}, {"rains.", "", false}}},
      {"a width below two is two",
       pages({"abc"}, {","}),
       0,
       0,
       {{"ab", "", false}, {"c", "", false}}},
      {"three blank lines before each page",
       pages({"x"}, {","}),
       10,
       3,
       {{"", "", false}, {"", "", false}, {"", "", false}, {"x", "", false}}},
      {"an empty history", pages({}, {}), 10, 1, {}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BacklogLine> lines = backlog_lines(c.history, wrap(c.bytes), c.blanks);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
      EXPECT_EQ(lines[i].voices, c.lines[i].voices) << i;
      EXPECT_EQ(lines[i].speaker, c.lines[i].speaker) << i;
    }
  }
}

TEST(BacklogLines, AShortSpeakerListGivesNoSpeakerLine) {
  BacklogHistory h = pages({"One.", "Two."}, {"Mina,"});
  const std::vector<BacklogLine> lines = backlog_lines(h, wrap(20), 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].speaker);
  EXPECT_EQ(lines[2].text, "Two.");
}

}  // namespace
}  // namespace zefr
