/*
 * Drops the program name, hands the rest to run_zefr, and turns any exception that escapes into an
 * internal-error line on stderr and exit status 1.
 */
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/launch.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zefr::app::run_zefr(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zefr: internal error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "zefr: internal error\n");
  }
  return zefr::app::kExitFailure;
}
