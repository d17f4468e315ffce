// The window backend on a real X server (Xvfb, started by the test): the game's window
// destroyed by another program ends the pump at once instead of ending the process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/sdl/sdl_backend.h"

namespace zefr {
namespace {

// An Xvfb of its own; `display` is empty when it could not start.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test, however it ends
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "800x600x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number and a newline once it is ready.
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (c == '\n' && !number.empty()) display = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::string display;

 private:
  pid_t pid_ = -1;
};

// Destroys every top-level window of the server (the game's only) from a connection of its
// own, as `xdotool windowclose` does. Xlib is reached through dlopen: only the window backend
// links it, and its headers do not mix with the test framework's.
int destroy_from_outside(const std::string& display) {
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return 0;
  using Open = void* (*)(const char*);
  using Root = unsigned long (*)(void*);
  using Tree =
      int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*);
  using Destroy = int (*)(void*, unsigned long);
  using Sync = int (*)(void*, int);
  using Call = int (*)(void*);
  auto open = reinterpret_cast<Open>(::dlsym(xlib, "XOpenDisplay"));
  auto root = reinterpret_cast<Root>(::dlsym(xlib, "XDefaultRootWindow"));
  auto tree = reinterpret_cast<Tree>(::dlsym(xlib, "XQueryTree"));
  auto destroy = reinterpret_cast<Destroy>(::dlsym(xlib, "XDestroyWindow"));
  auto sync = reinterpret_cast<Sync>(::dlsym(xlib, "XSync"));
  auto free = reinterpret_cast<Call>(::dlsym(xlib, "XFree"));
  auto close = reinterpret_cast<Call>(::dlsym(xlib, "XCloseDisplay"));
  int destroyed = 0;
  void* connection =
      open && root && tree && destroy && sync && free && close ? open(display.c_str()) : nullptr;
  if (connection) {
    unsigned long root_window = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (tree(connection, root(connection), &root_window, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i, ++destroyed) destroy(connection, children[i]);
      if (children) free(children);
    }
    sync(connection, 0);
    close(connection);
  }
  ::dlclose(xlib);
  return destroyed;
}

// In a child process: 0 when the pump ended after the window was destroyed from outside,
// 1 from Xlib when a failed request ended the process; SDL's own system libraries keep
// memory to the end that the test's leak check would count, so the child ends with _exit.
int run_until_destroyed(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  SdlOptions options;
  options.audio = false;
  std::string error;
  std::unique_ptr<Backend> backend = make_sdl_backend(options, error);
  WindowConfig config;
  config.width = 320;
  config.height = 240;
  if (!backend || !backend->open(config)) return 3;
  const Image frame(320, 240, Pixel{10, 20, 30, 255});
  backend->present(frame);
  if (destroy_from_outside(display) == 0) return 4;
  InputState input;
  int frames = 0;
  for (; frames < 300 && backend->pump(input); ++frames) backend->present(frame);
  backend->close();  // its own destruction fails too, quietly
  return frames < 300 ? 0 : 5;
}

TEST(SdlWindowOnX11, AWindowDestroyedFromOutsideEndsThePump) {
  Xvfb server;
  ASSERT_FALSE(server.display.empty()) << "Xvfb could not start (scripts/setup installs it)";
  const pid_t child = ::fork();
  if (child == 0) ::_exit(run_until_destroyed(server.display));
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: Xlib ended the process; 5: the pump went on";
}

}  // namespace
}  // namespace zefr
