// The files the command-line host writes itself, table files and setup
// sheets, at every kind of thing that can stand at their names: a link is
// replaced and its target left alone, a device or a FIFO is written as a
// stream only where the user named it (`-o`) and refused elsewhere, and no
// writer ever waits on a FIFO.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ProcessResult;

// What stands at the output's name before the writer runs.
enum class Target { kLinkToAFile, kFifo, kNullDevice, kFullDevice, kLinkToOwnOutput, kLinkInAStickyFolder };

// A writer that waits on the FIFO `path` is let go after a while (a reader
// opens it and reads it to its end), so that the test fails instead of
// hanging.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path) : m_path(std::move(path)), m_thread([this] { Watch(); }) {}
  ~FifoRescue() {
    m_done = true;
    m_thread.join();
  }
  bool rescued() const { return m_rescued; }

 private:
  void Watch() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (m_done) return;
    m_rescued = true;
    const int fd = ::open(m_path.c_str(), O_RDONLY);
    char chunk[4096];
    while (fd >= 0 && ::read(fd, chunk, sizeof chunk) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }

  std::string m_path;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_rescued{false};
  std::thread m_thread;
};

class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
    const ProcessResult made = Run({"run", pp::test::SourceDir() + "/examples/bracket-mm.json", "--ui", "headless",
                                    "--output-folder", dir_.File("made")});
    ASSERT_EQ(made.status, 0) << made.err;
    program_ = dir_.File("made/bracket.S1P1.PRG");
  }

  ProcessResult Run(const std::vector<std::string>& args) {
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + dir_.File("config"), "PPDRIVER_UI="});
  }

  // Puts `target` at `path`; false when the test cannot make it here.
  bool Make(Target target, const std::string& path) {
    switch (target) {
      case Target::kLinkToAFile:
        fs::create_symlink(victim(), path);
        return true;
      case Target::kFifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
      case Target::kNullDevice:
        return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
      case Target::kFullDevice:
        return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
      case Target::kLinkToOwnOutput:
        fs::create_symlink("/proc/self/fd/1", path);
        return true;
      case Target::kLinkInAStickyFolder:
        // Another user's link in a shared folder that root writes into.
        fs::create_symlink(victim(), path);
        return ::geteuid() == 0 && ::lchown(path.c_str(), 4242, 4242) == 0;
    }
    return false;
  }

  std::string victim() const { return dir_.File("victim.txt"); }

  pp::test::TempDir dir_;
  std::string program_;
};

TEST_F(OutputFiles, EveryWriterReplacesOrRefusesWhatStandsAtItsName) {
  const std::string source = pp::test::SourceDir() + "/examples/tables/src/f_1.json";
  struct Writer {
    const char* name;
    bool namedByUser;  // the path comes from -o
    // The command line for an output in `folder` (which holds the program
    // as bracket.S1P1.PRG), and the output's path.
    std::function<std::vector<std::string>(const std::string& folder)> args;
    std::string output;  // its name in the folder
    const char* prefix;  // of its messages
  };
  const Writer writers[] = {
      {"tables build -o", true, [&](const std::string& f) { return std::vector<std::string>{"tables", "build", source, "-o", f + "/f_1"}; },
       "f_1", "ppdriver tables build: "},
      {"sheet -o", true,
       [&](const std::string& f) { return std::vector<std::string>{"sheet", f + "/bracket.S1P1.PRG", "-o", f + "/sheet.html"}; },
       "sheet.html", "ppdriver sheet: "},
      {"sheet beside its program", false,
       [&](const std::string& f) { return std::vector<std::string>{"sheet", f + "/bracket.S1P1.PRG"}; },
       "bracket.S1P1.html", "ppdriver sheet: "},
      {"run --sheet", false,
       [&](const std::string& f) {
         return std::vector<std::string>{"run", pp::test::SourceDir() + "/examples/bracket-mm.json", "--ui", "headless",
                                         "--output-folder", f, "--sheet"};
       },
       "bracket.S1P1.html", "ppdriver run: "},
  };
  struct Case {
    const char* what;
    Target target;
    // What becomes of the output, for a path the user named and for one the
    // tool chose: "" written (a regular file now, or the stream took it),
    // otherwise the refusal after "<path>: ".
    std::string named;
    std::string chosen;
  };
  const Case cases[] = {
      {"a link to another file", Target::kLinkToAFile, "", ""},
      {"another user's link in a sticky folder", Target::kLinkInAStickyFolder, "", ""},
      {"a FIFO nobody reads", Target::kFifo, "cannot write to it: it is a FIFO that no process reads",
       "cannot replace it: it is a FIFO, not a regular file"},
      {"a null device", Target::kNullDevice, "", "cannot replace it: it is a character device, not a regular file"},
      {"a full device", Target::kFullDevice, "cannot write to it: No space left on device",
       "cannot replace it: it is a character device, not a regular file"},
      // (RunProcess sends standard output to a file: a link the tool chose
      // is replaced like any link to a file.)
      {"a link to the tool's own output", Target::kLinkToOwnOutput, "", ""},
  };
  int folder = 0;
  for (const Case& c : cases) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.what);
      const std::string out = dir_.File("out" + std::to_string(++folder));
      fs::create_directory(out);
      if (c.target == Target::kLinkInAStickyFolder) ::chmod(out.c_str(), 01777);
      fs::copy_file(program_, out + "/bracket.S1P1.PRG");
      std::ofstream(victim()) << "someone else's";
      const std::string path = out + "/" + w.output;
      if (!Make(c.target, path)) {
        std::cout << "[ skipped  ] " << w.name << ", " << c.what << ": only root may make it\n";
        continue;
      }
      const bool isFifo = c.target == Target::kFifo;
      std::unique_ptr<FifoRescue> rescue(isFifo ? new FifoRescue(path) : nullptr);
      const ProcessResult r = Run(w.args(out));
      if (rescue) {
        EXPECT_FALSE(rescue->rescued()) << "the writer waited on the FIFO";
      }
      rescue.reset();
      const std::string& refusal = w.namedByUser ? c.named : c.chosen;
      EXPECT_EQ(pp::test::ReadFileText(victim()), "someone else's") << "written through a link";
      if (refusal.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        struct stat st;
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        if (c.target == Target::kNullDevice) {
          EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
        } else if (c.target == Target::kLinkToOwnOutput && w.namedByUser) {
          EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link to standard output was replaced";
          EXPECT_GT(r.out.size(), 100u) << "the output did not arrive on standard output";
        } else {
          EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is not replaced by the file";
          EXPECT_GT(fs::file_size(path), 100u);
          EXPECT_EQ(st.st_uid, ::geteuid());
        }
      } else {
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_NE(r.err.find(w.prefix), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(path + ": " + refusal + "\n"), std::string::npos) << r.err;
      }
      for (const auto& entry : fs::directory_iterator(out))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary is left: " << entry.path();
    }
  }
}

}  // namespace
