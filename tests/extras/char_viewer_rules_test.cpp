// The character viewer's rules without a screen: reading its page, stepping the choices with
// their retries, what the pointer is over, where the axis characters stand, the scroll, and
// reading the player's message file.
#include <gtest/gtest.h>

#include <set>

#include "extras/char_viewer/message_file.h"
#include "extras/char_viewer/viewer_steps.h"
#include "extras/char_viewer/viewer_table.h"
#include "platform/text_codec.h"

namespace zefr::viewer {
namespace {

// Converts a UTF-8 literal to Shift-JIS so that expected names can be written readably and still
// compared with the Shift-JIS text the table reader yields, as the "なし" check below does.
std::string sjis(std::string_view utf8) {
  return text::utf8_to_sjis_lossy(utf8);
}

// Always reads the block as page 7, which is why every problem must contain "VIEW_7". A CONDITION
// flag counts as set only when it is in `flags`, so the default empty set leaves every condition
// unmet. Problems are appended to the caller's vector.
ViewerTable read(const std::vector<std::string>& block, std::vector<std::string>& problems,
                 std::set<int> flags = {}) {
  return read_viewer_table(
      7, block, [&](int flag) { return flags.contains(flag); }, problems);
}

// Copies the table's parts into a fresh viewer. The current axis starts at 2 in axis mode and 0
// otherwise; every other field keeps its default, such as background 0 and an unhidden UI.
CharViewer viewer_of(const ViewerTable& t) {
  CharViewer v;
  v.layout = t.layout;
  v.backgrounds = t.backgrounds;
  v.characters = t.characters;
  v.choices = t.choices;
  v.current_axis = t.layout.axis_mode ? 2 : 0;
  return v;
}

// Pairs are name then value. With SET:2 there are two blocks, one for each character in CHARA
// order, so MINA gets three bodies and two faces and TOBI gets one of each.
const std::vector<std::string> kSingle = {
    "TYPE:4",
    "GRA:ROOM,BG_ROOM,SEA,BG_SEA",
    "CHARA:MINA,#mina,TOBI,#tobi",
    "CHR_DARK:$20,$40,$60,128",
    "SEL_X:10,40,200,30",
    "SEL_Y:100,140,180,220,30",
    "TEXTWIN:600,10,650,40",
    "SET:2",
    "{",
    "BODY:UNIFORM,1,COAT,2,DRESS,3",
    "FACE:SMILE,a,ANGRY,b",
    "}",
    "{",
    "BODY:ONLY,1",
    "FACE:CALM,a",
    "}",
};

TEST(ViewerTable, ReadsTheLayoutBackgroundsAndCharacters) {
  std::vector<std::string> problems;
  const ViewerTable t = read(kSingle, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(t.backgrounds.size(), 2u);
  EXPECT_EQ(t.backgrounds[1].value, "BG_SEA");
  ASSERT_EQ(t.characters.size(), 2u);
  EXPECT_EQ(t.characters[0].bodies.size(), 3u);
  EXPECT_EQ(t.characters[1].faces[0].value, "a");
  // There is no AXIS_BTN line, so axis mode stays off and no "none" character is added.
  EXPECT_FALSE(t.layout.axis_mode);
  // The three $ values come back reversed, as 0x60, 0x40, 0x20, with the plain 128 last.
  EXPECT_EQ(t.layout.dark, (Pixel{0x60, 0x40, 0x20, 128}));
  EXPECT_EQ(t.layout.sel_y[4], 30);
  EXPECT_EQ(t.layout.text_window[2], 650);

  const CharViewer v = viewer_of(t);
  // The name joins the character's value upper-cased, then the chosen body's value, then the
  // face's value upper-cased: #mina, 1 and a give #MINA1A.
  EXPECT_EQ(sprite_name(v, 0), "#MINA1A");
}

TEST(ViewerTable, AxisModeAddsNoneAndLockedCharactersLoseTheirLists) {
  std::vector<std::string> problems;
  // CONDITION after BODY and FACE empties what was read so far; a later BODY adds again.
  const ViewerTable t = read({"AXIS_BTN:10,60,110,500,40,30", "CHARA:A,#a,B,#b", "{", "BODY:X,1",
                              "FACE:Y,1", "CONDITION:5", "}", "{", "BODY:X,1", "CONDITION:6", "}"},
                             problems, {6});
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(t.characters.size(), 3u);
  // Flag 5 is not in the set {6}, so the first character keeps its slot but takes the locked name.
  EXPECT_EQ(t.characters[0].entry.name, locked_name());
  EXPECT_TRUE(t.characters[0].bodies.empty());
  EXPECT_TRUE(t.characters[0].faces.empty());
  EXPECT_EQ(t.characters[1].entry.value, "#b") << "its flag is set";
  // Axis mode appends the "none" character after the two read, which makes three.
  EXPECT_EQ(t.characters[2].entry.name, sjis("なし"));
  // Character 2 is the appended "none" entry, so slots 1 and 3 start on no character and slot 2
  // starts on the first one.
  EXPECT_EQ(t.choices[1].character, 2);
  EXPECT_EQ(t.choices[2].character, 0);
  EXPECT_EQ(t.choices[3].character, 2);
}

TEST(ViewerTable, LimitsAndBadValuesAreToldAndLeftOut) {
  std::string chara = "CHARA", gra = "GRA", body = "BODY";
  // This builds 45 characters against the 40 kept, and 35 backgrounds and bodies against the 30
  // kept. Each overflow must be told exactly once.
  for (int k = 0; k < 45; ++k) chara += ",C" + std::to_string(k) + ",#c";
  for (int k = 0; k < 35; ++k) gra += ",G" + std::to_string(k) + ",BG";
  for (int k = 0; k < 35; ++k) body += ",B" + std::to_string(k) + ",1";
  const struct {
    std::vector<std::string> block;
    size_t characters, backgrounds, bodies;
    std::string told;
  } cases[] = {
      {{chara}, 40, 0, 0, "CHARA"},
      {{"AXIS_BTN:0,0,0,0,0,0", chara}, 40, 0, 0, "CHARA"},  // 39 and "none"
      {{gra}, 0, 30, 0, "GRA"},
      {{"CHARA:A,#a", "{", body, "}"}, 1, 0, 30, "BODY"},
      {{"CHARA:A,#a", "{", "CONDITION:1000", "}"}, 1, 0, 0, "CONDITION 1000"},
      {{"CHARA:A,#a", "{", "}", "{", "BODY:X,1", "}"}, 1, 0, 0, "ブロック"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    const ViewerTable t = read(c.block, problems);
    EXPECT_EQ(t.characters.size(), c.characters) << c.told;
    EXPECT_EQ(t.backgrounds.size(), c.backgrounds) << c.told;
    // Bodies are checked only when some character was read, since the GRA-only case has none. In
    // the last case the one character keeps its first, empty block, so the BODY of the extra block
    // adds nothing.
    if (!t.characters.empty()) EXPECT_EQ(t.characters[0].bodies.size(), c.bodies) << c.told;
    ASSERT_EQ(problems.size(), 1u) << c.told;
    EXPECT_NE(problems[0].find("VIEW_7"), std::string::npos);
    EXPECT_NE(problems[0].find(c.told), std::string::npos) << problems[0];
  }
}

TEST(ViewerSteps, FixedRowsTakeTheirChoiceInEveryName) {
  std::vector<std::string> problems;
  ViewerTable t = read(kSingle, problems);
  t.layout.fixed = {0, 2, 0, 0};
  CharViewer v = viewer_of(t);
  // Character 0 with body 0 and face 1.
  v.choices[0] = {0, 0, 1};
  // The body part reads 2 from the fixed row even though the choice holds body 0, while face 1
  // still gives B.
  EXPECT_EQ(sprite_name(v, 0), "#MINA2B");
  // y 150 falls in the second row band, the body row, which is fixed and so answers nothing. y 110
  // is in row 0.
  EXPECT_EQ(hit_test(v, 15, 150, 600), 0) << "the fixed body row is not hit";
  EXPECT_EQ(hit_test(v, 15, 110, 600), kCodeRowLeft);
}

// Steps a row against a set of names that can be shown, and says the choice it ends on and
// the names tried.
struct Stepped {
  ViewerChoice choice;
  std::vector<std::string> tried;
};

// Takes the viewer by value, so every case starts from character 0, body 0, face 0. By the cases
// below, step_row asks the check after each step and steps again while it answers false, so
// `tried` lists every name looked at.
Stepped step(CharViewer v, int row, int direction, const std::set<std::string>& shown) {
  Stepped out;
  step_row(v, row, direction, [&] {
    out.tried.push_back(sprite_name(v, 0));
    return shown.contains(sprite_name(v, 0));
  });
  out.choice = v.choices[0];
  return out;
}

TEST(ViewerSteps, StepsWrapAndPassOverWhatCannotBeShown) {
  std::vector<std::string> problems;
  const CharViewer v = viewer_of(read(kSingle, problems));
  const std::set<std::string> all = {"#MINA1A", "#MINA2A", "#MINA3A", "#MINA1B", "#TOBI1A"};
  const struct {
    int row, direction;
    std::set<std::string> shown;
    int character, body, face;
    size_t tries;
  } cases[] = {
      {kRowBody, -1, all, 0, 2, 0, 1},                     // from the first to the last
      {kRowBody, +1, all, 0, 1, 0, 1},                     //
      {kRowBody, -1, {"#MINA1A", "#MINA2A"}, 0, 1, 0, 2},  // body 3 passed over backwards
      {kRowBody, +1, {"#MINA1A", "#MINA3A"}, 0, 2, 0, 2},  // body 2 passed over forwards
      {kRowBody, +1, {"#MINA1A"}, 0, 0, 0, 3},             // a whole round: back to 0
      {kRowFace, -1, all, 0, 0, 1, 1},                     //
      {kRowCharacter, +1, all, 1, 0, 0, 1},                //
      {kRowCharacter, -1, all, 1, 0, 0, 1},                // wraps to the last
      {kRowCharacter, +1, {"#MINA1A"}, 1, 0, 0, 2},        // stays chosen, composed again
  };
  // Worked case: body +1 with only #MINA1A shown tries #MINA2A, then #MINA3A, then wraps to
  // #MINA1A, which is three tries ending on body 0.
  for (const auto& c : cases) {
    const Stepped s = step(v, c.row, c.direction, c.shown);
    EXPECT_EQ(s.choice.character, c.character) << c.row << " " << c.direction;
    EXPECT_EQ(s.choice.body, c.body) << c.row << " " << c.direction;
    EXPECT_EQ(s.choice.face, c.face) << c.row << " " << c.direction;
    EXPECT_EQ(s.tried.size(), c.tries) << c.row << " " << c.direction;
  }
}

TEST(ViewerSteps, TheBackgroundRowWraps) {
  CharViewer v;
  v.backgrounds = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  // From the default background 0, a step back wraps to the last of the three, index 2.
  step_background(v, -1);
  EXPECT_EQ(v.background, 2);
  step_background(v, 1);
  EXPECT_EQ(v.background, 0);
}

TEST(ViewerSteps, WhatThePointerIsOver) {
  std::vector<std::string> problems;
  CharViewer v = viewer_of(read({"AXIS_BTN:10,60,110,500,40,30", "SEL_X:10,40,200,30",
                                 "SEL_Y:100,140,180,220,30", "TEXTWIN:600,10,650,40"},
                                problems));
  const struct {
    int x, y;
    bool hidden, scroll;
    int code;
  } cases[] = {
      {15, 100, false, false, kCodeRowLeft},        // row 0's left arrow, top edge
      {229, 129, false, false, kCodeRowRight},      // its right arrow, last pixel
      {230, 100, false, false, 0},                  // past the arrow
      {15, 225, false, false, kCodeRowLeft + 6},    // the background row
      {205, 185, false, false, kCodeRowRight + 4},  // the face row
      {15, 100, true, false, 0},                    // hidden controls take nothing
      {15, 505, false, false, kCodeAxis},           // axis button 0
      {65, 505, false, false, 0},                   // the current axis (centre)
      {115, 505, true, false, kCodeAxis + 2},       // axis buttons answer while hidden
      {610, 20, false, false, kCodeTextWindow},     //
      {610, 20, true, false, 0},                    //
      {400, 50, false, true, kCodeScrollTop},       //
      {400, 501, false, true, kCodeScrollBottom},   //
      {400, 300, true, true, kCodeScrollDrag},      //
      {400, 300, false, false, 0},                  //
  };
  // The same viewer is reused, so each case sets both flags itself. The cases show that arrow
  // bands include their top edge and last pixel. While hidden, only the axis buttons and the
  // scroll drag still answer.
  for (const auto& c : cases) {
    v.ui_hidden = c.hidden;
    v.layout.scroll_mode = c.scroll;
    EXPECT_EQ(hit_test(v, c.x, c.y, 600), c.code) << c.x << "," << c.y;
  }
}

TEST(ViewerSteps, AxisCharactersStandCloserWhileTheControlsShow) {
  const struct {
    int x, fade, expected;
  } cases[] = {
      {400, 100, 400}, {100, 100, 100}, {400, 0, 200}, {700, 0, 350}, {400, 60, 320},
  };
  // By the cases, the result runs linearly from half of x at fade 0 to x itself at fade 100. At
  // fade 60, x 400 gives 200 + 200·60/100 = 320.
  for (const auto& c : cases)
    EXPECT_EQ(axis_x(c.x, c.fade, 800), c.expected) << c.x << " " << c.fade;
}

TEST(ViewerSteps, DragAndWheelScrollWithinThePicture) {
  // A 1500 px picture on a 600 px screen: offsets from 0 (its top) to -900 (its bottom).
  const struct {
    int y, expected;
  } drags[] = {{600, 0}, {700, 0}, {0, -900}, {-5, -900}, {300, -450}};
  // The pointer's y maps onto the offset linearly, (y − 600)·900/600, and is clamped to [-900, 0].
  // So 300 gives -450, and both 700 and -5 clamp.
  for (const auto& d : drags) EXPECT_EQ(drag_scroll(d.y, 600, 1500), d.expected) << d.y;
  // One wheel notch moves 100 px, clamped to the same range: -850 − 100 stops at -900, and -50 +
  // 100 stops at 0. A direction of 0 leaves the offset as it is.
  EXPECT_EQ(wheel_scroll(0, -1, 600, 1500), -100);
  EXPECT_EQ(wheel_scroll(-850, -1, 600, 1500), -900);
  EXPECT_EQ(wheel_scroll(-50, 1, 600, 1500), 0);
  EXPECT_EQ(wheel_scroll(-300, 0, 600, 1500), -300);
}

// Views the string's bytes without copying. In both callers the string lives until the end of the
// call that reads the span.
std::span<const uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(MessageFile, TextInEitherEncodingBecomesShiftJisLines) {
  const std::string name = sjis("ミナ"), line = sjis("こんにちは");
  const struct {
    std::string bytes;
    bool cut;
    std::vector<std::string> lines;
    bool told;
  } cases[] = {
      {"Mina\nHello\nthere\nmore\n", false, {"Mina", "Hello", "there"}, false},
      {"Mina\r\nHello\r\n", false, {"Mina", "Hello"}, false},
      {name + "\n" + line, false, {name, line}, false},           // Shift-JIS
      {"ミナ\nこんにちは\n", false, {name, line}, false},         // UTF-8
      {"\xEF\xBB\xBFミナ\n", false, {name}, false},               // with its mark
      {"\nHello", false, {"", "Hello"}, false},                   // no name
      {"", false, {}, false},                                     //
      {"A\nB\n" + std::string(10, 'x'), true, {"A", "B"}, true},  // cut at a line
      {std::string(300, 'y'), false, {std::string(kMessageLineLimit, 'y')}, false},
  };
  // The cases show that only the first three lines are kept ("more" is dropped), that CR before LF
  // and a leading UTF-8 mark are removed, and that an empty first line is kept as an empty name.
  // With `cut` set, the unfinished last line is dropped and a problem is told. A long line is
  // shortened to kMessageLineLimit bytes without being told.
  for (const auto& c : cases) {
    const MessageText text = read_message_text(bytes_of(c.bytes), c.cut);
    EXPECT_EQ(text.lines, c.lines) << c.bytes.substr(0, 20);
    EXPECT_EQ(!text.problem.empty(), c.told) << c.bytes.substr(0, 20);
  }
}

TEST(MessageFile, BadBytesShowAsQuestionMarksAndAreTold) {
  // The bad middle line still takes its place among the three lines, as question marks, and the
  // problem is reported alongside.
  const MessageText text = read_message_text(bytes_of("A\n\x82\xFF\x85\nB"), false);
  ASSERT_EQ(text.lines.size(), 3u);
  EXPECT_EQ(text.lines[0], "A");
  EXPECT_FALSE(text.lines[1].empty());
  EXPECT_EQ(text.lines[1].find_first_not_of('?'), std::string::npos) << text.lines[1];
  EXPECT_EQ(text.lines[2], "B");
  EXPECT_NE(text.problem, "");
}

}  // namespace
}  // namespace zefr::viewer
