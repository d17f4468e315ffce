// A folder of the test's own and zfr run in it as a user would, its output and errors kept in
// files there, for the tests of the toolkit's commands.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace zfr::tools_test {

class ZfrCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unique per run: several builds of the suite may run at the same time.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("zefr_" + std::string(test->test_suite_name()) + "_" +
            std::to_string(std::random_device()()) + "_" + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

  // Runs zfr with `args`; returns its exit code, keeping stdout and stderr in files.
  int run(const std::string& args) const {
    std::string command = std::string(ZEFR_BIN_DIR) + "/zfr " + args + " >" + path("stdout") +
                          " 2>" + path("stderr") + "; echo $? >" + path("rc");
    if (std::system(command.c_str()) != 0) return -1;
    return std::stoi(read(path("rc")));
  }
  std::string err() const { return read(path("stderr")); }
  std::string out() const { return read(path("stdout")); }

  std::filesystem::path dir_;
};

}  // namespace zfr::tools_test
