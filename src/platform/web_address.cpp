/*
 * Checks that a text is a plain http or https address and starts xdg-open on it by PATH lookup, as
 * one argument and with no shell. A detached thread then reaps the child so it does not linger as
 * a zombie.
 */
#include "platform/web_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace zefr {
namespace {

// Only the text side is folded to lower case, so `prefix` must be given in lower case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_web_address(std::string_view utf8) {
  const size_t rest = starts_with_ignoring_case(utf8, "https://")  ? 8
                      : starts_with_ignoring_case(utf8, "http://") ? 7
                                                                   : 0;
  if (rest == 0 || utf8.size() == rest) return false;
  for (char c : utf8)
    if (uint8_t(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

bool launch_web_browser(std::string_view utf8, std::string& error) {
  std::string address(utf8);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp reports its failure as the return value, not through errno.
  if (const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); rc != 0) {
    error = std::string("cannot start xdg-open: ") + std::strerror(rc);
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaps it when it ends
  return true;
}

}  // namespace zefr
