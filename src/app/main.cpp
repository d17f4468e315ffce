#include <cstdio>

int main() {
  std::fprintf(stderr, "zefr: not built yet\n");
  return 1;
}
