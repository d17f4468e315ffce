// The message display on a headless kit: how fast a page types out at each speed, skip and
// auto mode, waits inside the text (delays, voices, the in-text click), the backlog record of
// a finished page, player names and the name plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/mixer.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/text_codec.h"
#include "sound/sound.h"
#include "support/memory_files.h"
#include "text/message_display.h"

namespace zefr {
namespace {

using test_support::tone_wav;

std::string sjis(std::string_view utf8) {
  return text::utf8_to_sjis_lossy(utf8);
}

constexpr int kSize = 16;

class MessagePage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    kit = std::make_unique<Kit>(make_headless_backend({}, error));
    ASSERT_EQ(kit->set_screen_mode(800, 600, 32, 60), 0);
    ASSERT_EQ(kit->start(), 0);
    test_support::read_from(*kit, files);
    engine = std::make_unique<Engine>(*kit);
    Engine& e = *engine;
    // Every cell of the atlas a solid block: the logic under test does not need letters.
    e.message.atlas =
        GlyphAtlas(kSize + 12, kSize + 22, "solid", [](int, std::span<uint8_t> planes) {
          std::fill(planes.begin(), planes.end(), 200);
          return true;
        });
    e.message.font.size = kSize;
    build_kana_drawables(e, 0);
    const std::map<int, int32_t> window = {{184, 20}, {185, 400}, {186, 10},    {187, 10},
                                           {190, 20}, {191, 4},   {192, kSize}, {193, 24}};
    for (const auto& [n, value] : window) e.vars.s[size_t(n)] = value;
    e.vars.s[1] = 1;  // playing: pages go to the backlog
    e.vars.g[58] = 100;
    e.params.param_text = {sjis("ミナ"), sjis("トビ"), "Kai", "Rin"};
    e.archives.voice[0].prefix = "zr_cv0\\";
    e.archives.voice[0].present = true;
    for (int n = 90; n <= 94; ++n) e.vars.g[size_t(n)] = 256;
    init_sound(e, e.sound);
    clear_page(e);
  }

  Engine& e() { return *engine; }
  void line(std::string_view utf8) { message_line(e(), sjis(utf8), 0xFFFFFFFF); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) draw_message_text(e(), 255);
  }
  int revealed() const {
    int n = 0;
    for (const PageItem& item : engine->message.items)
      n += item.kind != kItemControl && item.value == 0;
    return n;
  }
  // Frames until item `index` stands at 0 (shown, or run), at most `limit`.
  int frames_until_done(size_t index, int limit = 1000) {
    int n = 0;
    while (e().message.items[index].value != 0 && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  test_support::MemoryFiles files;
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Engine> engine;
};

// 20 full-width characters, one line.
const std::string kTwenty = "あいうえおかきくけこさしすせそたちつてと";

TEST_F(MessagePage, CharactersRevealedAfterFramesFollowTheTextSpeed) {
  // A glyph k (from 1) waits 255 + k x ((255 - speed) / 3 + 2) and the countdown drops by
  // speed / 4 + 8 each frame.
  const struct {
    std::string_view what;
    int speed;
    std::string_view tag;
    int frames;
    int expected;
  } cases[] = {
      {"default speed, 20 frames", 100, "", 20, 7},
      {"default speed, 40 frames", 100, "", 40, 20},
      {"fast, 10 frames", 200, "", 10, 16},
      {"slowest, 30 frames", 0, "", 30, 0},
      {"slowest, 60 frames", 0, "", 60, 2},
      {"instant, first frame", 255, "", 1, 20},
      {"tag S overrides the setting", 100, "[S 200]", 10, 16},
  };
  for (const auto& c : cases) {
    e().vars.g[58] = c.speed;
    clear_page(e());
    line(std::string(c.tag) + kTwenty);
    frames(c.frames);
    EXPECT_EQ(revealed(), c.expected) << c.what;
  }
}

TEST_F(MessagePage, TypingEndsWhenEverythingIsShownAndAClickFinishesIt) {
  line(kTwenty);
  EXPECT_EQ(e().modes.text_typing, 1);
  frames(5);
  EXPECT_EQ(e().modes.text_typing, 1);
  finish_typing(e());
  EXPECT_EQ(revealed(), 20);
  EXPECT_EQ(e().modes.text_typing, 0);
}

TEST_F(MessagePage, SkipModeShowsThePageInTheFirstFrame) {
  e().modes.skip_mode = 1;
  clear_page(e());
  line(kTwenty);
  frames(1);
  EXPECT_EQ(revealed(), 20);
  frames(1);
  EXPECT_EQ(e().modes.text_typing, 0);
}

TEST_F(MessagePage, AutoModeWaitsByTheLinesBytesOrByTheGatheredBytes) {
  e().modes.auto_mode = 1;
  line(kTwenty);  // 40 bytes: (40 / 15 + 5) x 2
  EXPECT_EQ(e().modes.auto_countdown, 14);
  set_auto_wait(e(), 20);  // a click wait on the same page
  EXPECT_EQ(e().modes.auto_countdown, 12);

  e().params.param[93] = 1;  // cumulative waits: the count waits for the click wait
  e().modes.auto_countdown = 0;
  line(kTwenty);
  line(kTwenty);
  EXPECT_EQ(e().modes.auto_countdown, 0);
  auto_wait_from_gathered(e());  // 80 bytes: (80 / 15 + 5) x 2
  EXPECT_EQ(e().modes.auto_countdown, 20);
  EXPECT_EQ(e().message.gathered_bytes, 0);

  e().modes.auto_mode = 0;
  e().vars.s[20] = 3;  // the script asks for auto mode at level 3
  line(kTwenty);
  EXPECT_EQ(e().modes.auto_mode, 3);
}

TEST_F(MessagePage, ADelayTagHoldsTheRestForItsTimeAQuarterWithControlHeld) {
  line("あい[W 1000]うえ");
  ASSERT_EQ(e().message.items[2].action, kControlDelay);
  frames_until_done(1);  // the first sentence is out; that frame already took 16 ms
  EXPECT_EQ(frames_until_done(2), 62);
  frames(40);
  EXPECT_EQ(revealed(), 4);

  clear_page(e());
  e().input.key_states[size_t(e().input.key_buffer)][key::kLeftControl] = 0x80;
  line("あい[W 1000]うえ");
  EXPECT_EQ(e().message.items[2].value, 250);
}

TEST_F(MessagePage, AClickCutsADelayShortAndAnsweresTheInTextClickWait) {
  line("あ[W 5000]い[=]う");
  frames(20);
  message_click_notice(e());
  frames(2);
  EXPECT_EQ(e().message.items[1].value, 0);
  frames(20);
  EXPECT_EQ(e().message.in_text_click, 1);  // waiting at "="
  frames(20);
  EXPECT_EQ(revealed(), 2);
  message_click_notice(e());
  frames(20);
  EXPECT_EQ(e().message.in_text_click, 0);
  EXPECT_EQ(revealed(), 3);
  EXPECT_EQ(e().modes.text_typing, 0);
}

TEST_F(MessagePage, AVoiceTagHoldsABareUForASecondAndUCvUntilTheVoiceEnds) {
  files["zr_cv0\\A01.ogg"] = tone_wav(44100 * 3);
  line("[CV A01]あ[U]い");
  frames_until_done(1);
  EXPECT_EQ(frames_until_done(2), 62);  // 1000 ms of the voice timer, not the voice's 3 s
  EXPECT_TRUE(voice_playing(e(), e().sound));

  clear_page(e());
  line("[CV A01]あ[U CV]い");
  frames(100);
  EXPECT_NE(e().message.items[2].value, 0);  // still waiting while the voice plays
  std::vector<int16_t> out(size_t(44100 * 4) * 2);
  kit->mixer().mix(out.data(), 44100 * 4);
  EXPECT_LT(frames_until_done(2), 3);
}

TEST_F(MessagePage, AnEffectStopTagStopsTheEffectWhenItsTurnComes) {
  e().archives.sound_effect[0].prefix = "zr_se0\\";
  files["zr_se0\\E01.ogg"] = tone_wav(44100 * 3);
  line("[SE E01]あ[SEOFF]");
  frames(1);
  EXPECT_TRUE(effect_playing(e(), e().sound));
  frames(60);
  EXPECT_EQ(revealed(), 1);
  EXPECT_FALSE(effect_playing(e(), e().sound)) << "three seconds long, stopped by the tag";
}

TEST_F(MessagePage, FlashAndShakeTagsShowNothingAndChangeNothing) {
  line("あ[FLASH 1,2]い[SHAKE 3,4]う");
  frames(100);
  EXPECT_EQ(revealed(), 3);
  EXPECT_EQ(e().modes.text_typing, 0);
  EXPECT_EQ(e().modes.busy, 0);
}

TEST_F(MessagePage, APageBreakTagStartsTheRestOnANewPage) {
  line("あい[P]う");
  frames(60);
  EXPECT_EQ(e().message.first_item, 3);
  EXPECT_EQ(e().message.items[3].y, e().message.items[0].y);  // back at the first line
}

TEST_F(MessagePage, TheFinishedPageGoesToTheBacklogWithItsSpeakerAndVoices) {
  show_name(e(), sjis("ミナ"), -1);
  line("[cv A01]「灯台の[C F00]手紙」\\n続き");
  line("");
  line("[cv A02]二行目、ソーダ]");  // trail bytes of ソ and ー look like "\\" and "["
  clear_page(e());
  const BacklogHistory& h = e().message.backlog;
  ASSERT_EQ(h.text.size(), 1u);
  EXPECT_EQ(h.text[0], sjis("「灯台の手紙」続き\n二行目、ソーダ]"));
  EXPECT_EQ(h.speakers[0], sjis("ミナ") + ",A01,A02");
  EXPECT_EQ(h.sprites[0], "");
  EXPECT_TRUE(e().message.lines.empty());
  EXPECT_EQ(e().message.name_plate.state, 2);  // shown until the next message

  clear_page(e());  // an empty page records nothing
  EXPECT_EQ(h.text.size(), 1u);
}

TEST_F(MessagePage, TheBacklogDropsItsFiftyOldestPagesPastThreeHundred) {
  for (int i = 1; i <= 301; ++i) {
    line("p" + std::to_string(i));
    clear_page(e());
  }
  const BacklogHistory& h = e().message.backlog;
  EXPECT_EQ(h.text.size(), 251u);
  EXPECT_EQ(h.background.size(), 251u);
  EXPECT_EQ(h.text.front(), "p51");
  EXPECT_EQ(h.text.back(), "p301");
}

TEST_F(MessagePage, PlayerNamesReplaceTheirMarks) {
  const struct {
    std::string_view text, expected;
  } cases[] = {
      {"＄０さん", "ミナさん"},
      {"$1と$2", "トビとKai"},
      {"＄３＄３", "RinRin"},
      {"$4", "$4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(substitute_names(e(), sjis(c.text)), sjis(c.expected)) << c.text;
  // A mark's bytes inside another character are not a mark: ＄ (81 90) after the lead 0x82.
  const std::string inside = std::string("\x82\x81\x90\x82\x4f");
  EXPECT_EQ(substitute_names(e(), inside), inside);
}

TEST_F(MessagePage, TheNamePlateShowsHidesAndLastsUntilTheNextMessage) {
  show_name(e(), sjis("トビ"), -1);
  NamePlate& plate = e().message.name_plate;
  EXPECT_EQ(plate.state, 1);
  EXPECT_NE(plate.drawable, -1);
  name_plate_until_message(e());
  EXPECT_EQ(plate.state, 2);
  line("あ");
  EXPECT_EQ(plate.state, 0);
  EXPECT_EQ(plate.name, "");
  show_name(e(), sjis("トビ"), -1);
  show_name(e(), "", -1);
  EXPECT_EQ(plate.state, 0);
}

// Single-byte text stays (a page in English comes back whole); backslash sequences go.
TEST_F(MessagePage, AnInstantRelayoutShowsTheTextAndTagsUpToTheLineCount) {
  const std::vector<std::string> lines = {sjis("ab[C F00]あい\\nう"), sjis("え"), sjis("お"),
                                          sjis("か"), sjis("き")};
  relayout_page(e(), lines, 0xFFFFFF);
  EXPECT_EQ(revealed(), 8);  // abあいうえおか: the fifth line lies past the window's four
  EXPECT_EQ(e().message.items[0].colour, 0xFFFFFFu);
  EXPECT_EQ(e().message.items[0].x, 0);
  EXPECT_EQ(e().message.items[2].colour, 0xFF0000u);
  EXPECT_GT(e().message.items[2].x, e().message.items[1].x);  // "ab" took its room
  frames(1);
  EXPECT_EQ(e().modes.text_typing, 0);
  EXPECT_EQ(e().message.lines, lines);
}

// With every cell solid, a drawn character is a 28 x 38 block of face 200 and edge 200.
TEST_F(MessagePage, TextOntoAPictureIsMaskedByItsColourAndStopsAtTheRightEdge) {
  Image picture(50, 40);
  draw_text_onto_picture(e().message.atlas, sjis("あ あ"), 0, 0, 0xFF0080, picture);
  EXPECT_EQ(picture.at(0, 0), (Pixel{200 & 0x80, 0, 200, 200}));
  EXPECT_EQ(picture.at(27, 37), (Pixel{200 & 0x80, 0, 200, 200}));
  // The blank takes a column and draws nothing; the next character, at x 24, would pass the
  // right edge.
  EXPECT_EQ(picture.at(28, 0), Pixel{});
  EXPECT_EQ(picture.at(49, 0), Pixel{});

  Image centred(100, 40);
  draw_centred_text_onto_picture(e().message.atlas, sjis("[C00F]あ[CF00]あ"), 0, 0xFFFFFF, centred);
  EXPECT_EQ(centred.at(33, 0), Pixel{});  // four columns of 8 pixels centred: x from 34
  EXPECT_EQ(centred.at(34, 0), (Pixel{200, 0, 0, 200}));
  EXPECT_EQ(centred.at(60, 0), (Pixel{200, 0, 200, 200}));  // the two cells overlap here
  EXPECT_EQ(text_length_without_tags(sjis("[C00F]あ[CF00]ab")), 4);
}

TEST_F(MessagePage, ItemsBeyondTheLimitAreRefused) {
  std::string many;
  for (int i = 0; i < 120; ++i) many += "[SE X]";
  line(many);
  EXPECT_EQ(int(e().message.actions.size()), kTextActionLimit);
  std::string glyphs(2100, 'a');
  line(glyphs);
  EXPECT_EQ(int(e().message.items.size()), kPageItemLimit);
  line(std::string(size_t(4) << 20, 'b'));  // a full page takes no more of a 4 MB line
  EXPECT_EQ(int(e().message.items.size()), kPageItemLimit);
}

}  // namespace
}  // namespace zefr
