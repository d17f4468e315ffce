#include "platform/ffmpeg_module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <system_error>
#include <utility>

// Defined only where the module's code is linked into the program.
extern "C" const zefr::FfmpegTable* zefr_ffmpeg_table() __attribute__((weak));

namespace zefr {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEFR_KEEP_FFMPEG_LIBRARIES 1
#endif
#endif

// Under the sanitizers the libraries the module brought in stay loaded after it closes: some
// (libgomp, pixman) allocate at start-up and free nothing when unloaded, and LeakSanitizer
// reports that memory, as "<unknown module>", once they are gone. The module itself still
// closes, so its opening and closing are checked there too.
void keep_libraries_loaded_with([[maybe_unused]] void* module) {
#ifdef ZEFR_KEEP_FFMPEG_LIBRARIES
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) return;
  for (const link_map* m = map->l_next; m; m = m->l_next)
    if (m->l_name && *m->l_name) dlopen(m->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

FfmpegModule::FfmpegModule(std::filesystem::path folder)
    : file_(folder.empty() ? folder : std::move(folder) / kFfmpegModuleFile) {}

FfmpegModule::FfmpegModule(const FfmpegTable& linked) : linked_(&linked) {}

FfmpegModule::~FfmpegModule() {
  // Every lease is gone by now; a module still open (a user that outlived its module
  // object) stays loaded rather than pulling the code from under it.
}

FfmpegLease FfmpegModule::acquire(std::string& error) {
  if (linked_) return FfmpegLease(this, linked_);
  std::lock_guard<std::mutex> hold(lock_);
  if (!handle_) {
    const std::string why = "movies and MP3 sounds need the module " +
                            std::string(kFfmpegModuleFile) + " beside the program: ";
    if (!file_.is_absolute()) {
      return refuse(why + "the program's folder cannot be told", error);
    }
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* reason = dlerror();
      return refuse(why + (reason ? reason : "it does not load"), error);
    }
    using Entry = const FfmpegTable* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle_, "zefr_ffmpeg_table"));
    table_ = entry ? entry() : nullptr;
    if (!table_ || table_->version != kFfmpegTableVersion) {
      dlclose(handle_);
      handle_ = nullptr;
      table_ = nullptr;
      return refuse(why + file_.string() + " is not the module of this build", error);
    }
    keep_libraries_loaded_with(handle_);
  }
  ++users_;
  return FfmpegLease(this, table_);
}

// The movie or sound fails as an undecodable one does; the player also reads the reason on
// stderr once, as a missing module is no fault of the game's files.
FfmpegLease FfmpegModule::refuse(std::string reason, std::string& error) {
  if (!told_) std::fprintf(stderr, "zefr: %s\n", reason.c_str());
  told_ = true;
  error = std::move(reason);
  return {};
}

void FfmpegModule::release() {
  if (linked_) return;
  std::lock_guard<std::mutex> hold(lock_);
  if (--users_ > 0) return;
  dlclose(handle_);
  handle_ = nullptr;
  table_ = nullptr;
}

bool FfmpegModule::loaded() const {
  std::lock_guard<std::mutex> hold(lock_);
  return linked_ || handle_;
}

int FfmpegModule::users() const {
  std::lock_guard<std::mutex> hold(lock_);
  return users_;
}

FfmpegLease::FfmpegLease(FfmpegLease&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)),
      table_(std::exchange(other.table_, nullptr)) {}

FfmpegLease& FfmpegLease::operator=(FfmpegLease&& other) noexcept {
  if (this != &other) {
    reset();
    module_ = std::exchange(other.module_, nullptr);
    table_ = std::exchange(other.table_, nullptr);
  }
  return *this;
}

FfmpegLease::~FfmpegLease() {
  reset();
}

void FfmpegLease::reset() {
  if (module_) module_->release();
  module_ = nullptr;
  table_ = nullptr;
}

FfmpegModule& ffmpeg_module() {
  // Never destroyed: a decoder may still be closing while the program ends.
  static FfmpegModule* module = zefr_ffmpeg_table ? new FfmpegModule(*zefr_ffmpeg_table())
                                                  : new FfmpegModule(executable_folder());
  return *module;
}

std::filesystem::path executable_folder() {
  std::error_code failed;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed || !exe.is_absolute() ? std::filesystem::path() : exe.parent_path();
}

}  // namespace zefr
