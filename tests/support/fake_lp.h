// A stand-in for the CUPS client "lp" in a folder of its own: each call leaves its arguments (args-N, one a line)
// and what it read on its standard input (job-N.pdf), then answers "request id is ..." on its standard output as
// the real client does. With Refuse() it complains on its error output and ends with 1; ServeQueue adds an lpstat
// that names a queue. Put its folder in front of PATH (PrependToPath; a started program inherits it).
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

class FakeLp {
 public:
  struct Job {
    std::vector<std::string> args;
    std::string document;
  };

  explicit FakeLp(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path script = folder_ / "lp";
    std::ofstream(script) << "#!/bin/sh\n"
                             "dir=$(dirname \"$0\")\n"
                             "n=1\n"
                             "while [ -e \"$dir/args-$n\" ]; do n=$((n + 1)); done\n"
                             "cat > \"$dir/job-$n.pdf\"\n"
                             "printf '%s\\n' \"$@\" > \"$dir/args-$n\"\n"
                             "if [ -e \"$dir/refuse\" ]; then\n"
                             "  echo 'lp: The printer or class does not exist.' >&2\n"
                             "  exit 1\n"
                             "fi\n"
                             "echo \"request id is queue-$n (1 file(s))\"\n";
    chmod(script.c_str(), 0755);
  }
  ~FakeLp() {
    if (!saved_path_.empty()) setenv("PATH", saved_path_.c_str(), 1);
  }
  FakeLp(const FakeLp&) = delete;
  FakeLp& operator=(const FakeLp&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // This process finds the fake first (until the fake goes).
  void PrependToPath() {
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "/usr/bin:/bin";
    setenv("PATH", (folder_.string() + ":" + saved_path_).c_str(), 1);
  }
  void Refuse() { std::ofstream(folder_ / "refuse") << ""; }
  // An "lpstat" beside it that names this queue ("lpstat -e"), so that the printer dialogs offer it.
  void ServeQueue(const std::string& name) {
    const std::filesystem::path script = folder_ / "lpstat";
    std::ofstream(script) << "#!/bin/sh\necho '" << name << "'\n";
    chmod(script.c_str(), 0755);
  }

  std::vector<Job> Jobs() const {
    std::vector<Job> jobs;
    for (int n = 1; std::filesystem::exists(folder_ / ("args-" + std::to_string(n))); ++n) {
      Job job;
      std::ifstream args(folder_ / ("args-" + std::to_string(n)));
      for (std::string line; std::getline(args, line);) job.args.push_back(line);
      std::ifstream document(folder_ / ("job-" + std::to_string(n) + ".pdf"), std::ios::binary);
      std::ostringstream bytes;
      bytes << document.rdbuf();
      job.document = bytes.str();
      jobs.push_back(std::move(job));
    }
    return jobs;
  }

 private:
  std::filesystem::path folder_;
  std::string saved_path_;
};

}  // namespace test_support
