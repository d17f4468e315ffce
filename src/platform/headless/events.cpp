/*
 * Parses the headless events file into a list of Event values, one per line that is neither blank
 * nor a comment. parse_events splits the text on newlines and reads each line as a frame number,
 * an event name and its arguments. The name is looked up in kKinds, and its Args entry picks how
 * parse_args reads the rest of the line into the event's a, b or text. Words are taken with
 * take_word, which trims spaces, tabs and carriage returns, so CRLF files read the same as LF
 * ones. The first bad line stops the parse with its reason.
 */
#include "platform/headless/events.h"

#include <charconv>
#include <cstdint>

#include "platform/input.h"
#include "platform/printable.h"

namespace zefr::headless {
namespace {

// How an event's arguments are read: Point reads two integers into a and b, Number and Flag read
// one into a, and Code reads one into a with hex allowed. Button reads a button name, and Rest
// takes the trimmed remainder as text.
enum class Args { None, Point, Button, Number, Code, Flag, Rest };

struct KindInfo {
  std::string_view name;
  EventKind kind;
  Args args;
};

constexpr KindInfo kKinds[] = {
    {"move", EventKind::Move, Args::Point},    {"down", EventKind::Down, Args::Button},
    {"up", EventKind::Up, Args::Button},       {"click", EventKind::Click, Args::Point},
    {"wheel", EventKind::Wheel, Args::Number}, {"keydown", EventKind::KeyDown, Args::Code},
    {"keyup", EventKind::KeyUp, Args::Code},   {"key", EventKind::Key, Args::Code},
    {"drop", EventKind::Drop, Args::Rest},     {"focus", EventKind::Focus, Args::Flag},
    {"menu", EventKind::Menu, Args::Rest},     {"text", EventKind::Text, Args::Rest},
    {"close", EventKind::Close, Args::None},
};

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next blank-separated word off `s`.
std::string_view take_word(std::string_view& s) {
  // Leading blanks are skipped. The blank after the word stays in `s` and is trimmed by the next
  // call.
  s = trim(s);
  size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// A whole word as a decimal integer (or, with `hex_allowed`, 0x hexadecimal).
std::optional<int> parse_int(std::string_view word, bool hex_allowed) {
  int base = 10;
  // A bare "0x" is not treated as hex, so it falls through to decimal and fails there.
  if (hex_allowed && word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  if (word.empty() || word[0] == '+') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The whole word must be a number: "12a" stops early and is refused. A value outside int is
  // refused too, because from_chars reports it as out of range.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<int> parse_button(std::string_view word) {
  if (word == "left") return kMouseLeft;
  if (word == "right") return kMouseRight;
  if (word == "middle") return kMouseMiddle;
  return std::nullopt;
}

// Parses the arguments of one event into `event`; returns an error text or empty.
std::string parse_args(Args args, std::string_view rest, Event& event) {
  auto number = [&](bool hex, int& out) -> std::string {
    std::string_view word = take_word(rest);
    if (word.empty()) return "missing argument";
    std::optional<int> value = parse_int(word, hex);
    if (!value) return "bad number '" + std::string(word) + "'";
    out = *value;
    return {};
  };
  std::string problem;
  switch (args) {
    case Args::None:
      break;
    case Args::Point:
      // The second number is read only when the first one succeeded, so the error names the first
      // bad argument.
      if ((problem = number(false, event.a)).empty()) problem = number(false, event.b);
      break;
    case Args::Number:
      problem = number(false, event.a);
      break;
    case Args::Code:
      if ((problem = number(true, event.a)).empty() && (event.a < 0 || event.a > 255))
        problem = "key code out of range 0..255";
      break;
    case Args::Flag:
      if ((problem = number(false, event.a)).empty() && event.a != 0 && event.a != 1)
        problem = "focus must be 0 or 1";
      break;
    case Args::Button: {
      std::string_view word = take_word(rest);
      std::optional<int> button = parse_button(word);
      // The empty word is checked first, so a missing argument is not reported as a bad button
      // name.
      if (word.empty())
        problem = "missing argument";
      else if (!button)
        problem = "bad button '" + std::string(word) + "'";
      else
        event.a = *button;
      break;
    }
    case Args::Rest:
      rest = trim(rest);
      // Free text returns at once and skips the leftover-word check below, since it has used the
      // whole line.
      if (rest.empty()) return "missing argument";
      event.text = std::string(rest);
      return {};
  }
  // Anything left after the expected arguments is an error; for example, "wheel 3 4" reports
  // unexpected '4'.
  if (problem.empty() && !trim(rest).empty())
    problem = "unexpected '" + std::string(trim(rest)) + "'";
  return problem;
}

// Cuts a comment off a line whose event does not end in free text.
std::string_view strip_comment(std::string_view line) {
  size_t hash = line.find('#');
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

}  // namespace

std::optional<std::vector<Event>> parse_events(std::string_view contents, std::string_view name,
                                               std::string& error) {
  std::vector<Event> events;
  int line_number = 0;
  int last_frame = 0;
  while (!contents.empty()) {
    size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    ++line_number;
    auto fail = [&](const std::string& why) {
      error = printable(std::string(name) + ":" + std::to_string(line_number) + ": " + why);
      return std::nullopt;
    };

    std::string_view rest = line;
    std::string_view frame_word = take_word(rest);
    // A line whose first word starts with '#' is a comment, and a blank line has no first word.
    if (frame_word.empty() || frame_word[0] == '#') continue;
    std::optional<int> frame = parse_int(frame_word, false);
    if (!frame || *frame < 0) return fail("bad frame number '" + std::string(frame_word) + "'");
    // Equal frame numbers are allowed, so several events can share a frame; only a decrease fails.
    if (*frame < last_frame)
      return fail("frame " + std::to_string(*frame) + " comes before frame " +
                  std::to_string(last_frame));
    last_frame = *frame;

    std::string_view kind_word = take_word(rest);
    if (kind_word.empty() || kind_word[0] == '#') return fail("missing event");
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kKinds)
      if (k.name == kind_word) info = &k;
    if (!info) return fail("unknown event '" + std::string(kind_word) + "'");

    Event event;
    event.frame = *frame;
    event.kind = info->kind;
    std::string problem =
        parse_args(info->args, info->args == Args::Rest ? rest : strip_comment(rest), event);
    if (!problem.empty()) return fail(problem);
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace zefr::headless
