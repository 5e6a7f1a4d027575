// `morvela print` through a real CUPS queue: the cups-pdf queue "PDF" that
// tests/scripts/start-cups.sh makes the default, writing its PDFs to
// $MORVELA_CUPS_PDF_DIR (default /var/spool/morvela-cups-pdf). The machine's
// own scheduler is only printed on: a queue stopped, refusing or gone, and a
// scheduler that stopped, are played by a private scheduler of the test's own.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <iostream>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/numbers_in_text.h"
#include "support/run_program.h"

namespace morvela {
namespace {

namespace fs = std::filesystem;
using testing::EnvChanges;
using testing::Lines;
using testing::NumbersIn;
using testing::ProcessResult;
using testing::RunProcess;
using testing::WaitFor;

const char* const kQueue = "PDF";

std::string OutDir() {
  const char* dir = std::getenv("MORVELA_CUPS_PDF_DIR");
  return dir != nullptr && *dir != '\0' ? dir : "/var/spool/morvela-cups-pdf";
}

std::vector<std::string> Jobs() { return Lines(RunProcess({"lpstat", "-o", kQueue}).out); }

std::set<std::string> Pdfs() {
  std::set<std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(OutDir(), ignored))
    if (entry.path().extension() == ".pdf") files.insert(entry.path().string());
  return files;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Shown(const ProcessResult& run) {
  return "exit " + std::to_string(run.status) + "\nstdout: " + run.out + "\nstderr: " + run.err;
}

// A scheduler of the test's own on a socket of its own, with the queue
// "Office" (a cups-pdf printer writing into /dev/null) or no queue at all.
class PrivateScheduler {
public:
  PrivateScheduler(const fs::path& root, bool withQueue, const std::string& defaultPaper = "A4")
      : root_(root), socket_((root / "cupsd.sock").string()) {
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"}) fs::create_directories(root / sub);
    std::ofstream(root / "cupsd.conf") << "Listen " << socket_ << "\nBrowsing No\nLogLevel warn\nPreserveJobFiles Yes\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream(root / "cups-files.conf")
        << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nCacheDir "
        << (root / "cache").string() << "\nStateDir " << (root / "state").string() << "\nTempDir "
        << (root / "tmp").string() << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
        << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string()
        << "\nFileDevice Yes\n";
    server_.setProgram(QStringLiteral("/usr/sbin/cupsd"));
    server_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString((root / "cupsd.conf").string()),
                          QStringLiteral("-s"), QString::fromStdString((root / "cups-files.conf").string())});
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    server_.start();
    const bool up = server_.waitForStarted(-1) && WaitFor([&] {
      return server_.state() != QProcess::Running || Client({"lpstat", "-r"}).out.find("is running") != std::string::npos;
    }) && server_.state() == QProcess::Running;
    EXPECT_TRUE(up) << "the private scheduler did not start";
    if (up && withQueue) {
      const ProcessResult added = Client({"lpadmin", "-p", "Office", "-E", "-v", "file:///dev/null", "-P",
                                          "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
      EXPECT_EQ(added.status, 0) << added.err;
      EXPECT_EQ(Client({"lpadmin", "-d", "Office"}).status, 0);
      EXPECT_EQ(Client({"lpadmin", "-p", "Office", "-o", "PageSize=" + defaultPaper}).status, 0);
    }
  }
  ~PrivateScheduler() { Stop(); }

  void Stop() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    server_.waitForFinished(-1);
  }

  // A CUPS client of this scheduler.
  ProcessResult Client(const std::vector<std::string>& argv) const {
    return RunProcess(argv, {{"CUPS_SERVER", socket_}});
  }
  const std::string& Socket() const { return socket_; }
  std::vector<std::string> Jobs() const { return Lines(Client({"lpstat", "-o"}).out); }
  // The documents the queue was sent, kept in its spool.
  std::vector<std::string> Documents() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(root_ / "spool"))
      if (entry.path().filename().string().rfind("d", 0) == 0) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }

private:
  fs::path root_;
  std::string socket_;
  QProcess server_;
};

class CupsPrint : public ::testing::Test {
protected:
  // The test setup (scripts/test.sh) starts the scheduler with the queue;
  // the tests only print on it.
  static void SetUpTestSuite() {
    if (RunProcess({"lpstat", "-p", kQueue}).status != 0)
      setUpError_ = "no queue " + std::string(kQueue) + ": run tests/scripts/start-cups.sh first";
  }

  void SetUp() override {
    ASSERT_EQ(setUpError_, "");
    std::string pattern = (fs::temp_directory_path() / "morvela-cups-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    env_["XDG_RUNTIME_DIR"] = (dir_ / "run").string();
    ASSERT_TRUE(WaitFor([] { return Jobs().empty(); })) << "the queue does not empty";
    before_ = Pdfs();
  }

  void TearDown() override {
    privateServer_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  ProcessResult Morvela(std::vector<std::string> args, EnvChanges env = {}) const {
    args.insert(args.begin(), {MORVELA_EXE, "print"});
    env.insert(env_.begin(), env_.end());
    return RunProcess(args, env);
  }

  // The PDFs that the queue has written since the test began, once it is idle.
  std::vector<std::string> NewPdfs(size_t expected) const {
    std::vector<std::string> files;
    const auto collect = [&] {
      files.clear();
      for (const std::string& file : Pdfs())
        if (!before_.contains(file)) files.push_back(file);
      return Jobs().empty() && files.size() >= expected;
    };
    EXPECT_TRUE(WaitFor(collect)) << "the queue did not finish; jobs: " << Jobs().size()
                                  << ", new PDFs: " << files.size();
    return files;
  }

  // A failed run: its own message, nothing printed, no job left behind.
  void ExpectFailure(const ProcessResult& run, int sheets, const std::vector<std::string>& mentions) const {
    EXPECT_EQ(run.status, 1) << Shown(run);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("morvela: ", 0), 0u) << Shown(run);
    const std::string first = Lines(run.err).empty() ? "" : Lower(Lines(run.err)[0]);
    for (const std::string& mention : mentions)
      EXPECT_NE(first.find(Lower(mention)), std::string::npos) << "no '" << mention << "' in: " << run.err;
    EXPECT_NE(run.err.find("0 of " + std::to_string(sheets) + " sheets printed"), std::string::npos) << run.err;
    EXPECT_EQ(privateServer_ ? privateServer_->Jobs() : Jobs(), std::vector<std::string>{})
        << "a job was left in the queue";
  }

  PrivateScheduler& StartPrivateServer(bool withQueue, const std::string& defaultPaper = "A4") {
    privateServer_ = std::make_unique<PrivateScheduler>(dir_ / "cupsd", withQueue, defaultPaper);
    return *privateServer_;
  }

  // Runs morvela as a client of the private scheduler.
  ProcessResult MorvelaOnPrivateServer(std::vector<std::string> args) const {
    return Morvela(std::move(args), {{"CUPS_SERVER", privateServer_->Socket()},
                                     {"HOME", dir_.string()},
                                     {"PRINTER", std::nullopt},
                                     {"LPDEST", std::nullopt}});
  }

  // After its cause is put right, the next print on the private queue goes
  // through, and nothing of the failed run was left in it.
  void ExpectNextPrivatePrintWorks() const {
    EXPECT_EQ(privateServer_->Jobs(), std::vector<std::string>{}) << "a job was left in the queue";
    const ProcessResult run = MorvelaOnPrivateServer({"--type", "two-by-two", "--seed", "3"});
    EXPECT_EQ(run.status, 0) << Shown(run);
  }

  static inline std::string setUpError_;
  fs::path dir_;
  EnvChanges env_;
  std::set<std::string> before_;
  std::unique_ptr<PrivateScheduler> privateServer_;
};

// The products of the problems each sheet shows (the first 20 of its fill).
std::vector<std::multiset<std::string>> SheetProducts(const std::string& type, int sheets, int seed) {
  const ProcessResult csv = RunProcess({MORVELA_EXE, "problems", "--type", type, "--sheets",
                                        std::to_string(sheets), "--seed", std::to_string(seed)});
  EXPECT_EQ(csv.status, 0) << csv.err;
  std::vector<std::multiset<std::string>> products(static_cast<size_t>(sheets));
  const std::vector<std::string> lines = Lines(csv.out);
  for (size_t i = 1; i < lines.size(); ++i) {
    int sheet = 0, slot = 0, m = 0, b = 0;
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d", &sheet, &slot, &m, &b) == 4 && sheet >= 1 &&
        sheet <= sheets && slot <= 20)
      products[static_cast<size_t>(sheet - 1)].insert(std::to_string(m * b));
  }
  return products;
}

TEST_F(CupsPrint, EverySheetBecomesAOnePageJobWithItsProducts) {
  const ProcessResult run = Morvela({"--type", "mixed-by-three", "--sheets", "3", "--answers", "--seed", "11"});
  ASSERT_EQ(run.status, 0) << Shown(run);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> files = NewPdfs(3);
  ASSERT_EQ(files.size(), 3u);

  std::vector<std::multiset<std::string>> expected = SheetProducts("mixed-by-three", 3, 11);
  std::vector<std::multiset<std::string>> printed;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const ProcessResult info = RunProcess({"pdfinfo", file});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    const ProcessResult images = RunProcess({"pdfimages", "-list", file});
    EXPECT_GT(Lines(images.out).size(), 2u) << "no images: " << images.out;
    printed.push_back(NumbersIn(RunProcess({"pdftotext", file, "-"}).out));
  }
  // The jobs may finish in any order: match the pages to the sheets as sets.
  std::sort(expected.begin(), expected.end());
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, expected);
}

TEST_F(CupsPrint, UnknownPrinterFails) {
  ExpectFailure(Morvela({"--type", "one-by-two", "--printer", "NoSuchQueue"}), 1, {"NoSuchQueue"});
}

TEST_F(CupsPrint, QueueRejectingJobsFails) {
  PrivateScheduler& server = StartPrivateServer(true);
  ASSERT_EQ(server.Client({"cupsreject", "-r", "Closed for the test", "Office"}).status, 0);
  ExpectFailure(MorvelaOnPrivateServer({"--type", "one-by-two", "--sheets", "2"}), 2, {"Office", "accepting"});
  ASSERT_EQ(server.Client({"cupsaccept", "Office"}).status, 0);
  ExpectNextPrivatePrintWorks();
}

TEST_F(CupsPrint, StoppedQueueFailsAndSaysWhy) {
  PrivateScheduler& server = StartPrivateServer(true);
  ASSERT_EQ(server.Client({"cupsdisable", "-r", "Paper jam in tray 2", "Office"}).status, 0);
  ExpectFailure(MorvelaOnPrivateServer({"--type", "three-by-two", "--sheets", "2", "--printer", "Office"}), 2,
                {"Office", "stopped", "Paper jam in tray 2"});
  ASSERT_EQ(server.Client({"cupsenable", "Office"}).status, 0);
  ExpectNextPrivatePrintWorks();
}

TEST_F(CupsPrint, NoPrinterConfiguredFails) {
  StartPrivateServer(false);
  ExpectFailure(MorvelaOnPrivateServer({"--type", "mixed-by-two", "--sheets", "2"}), 2, {"no", "printer"});
}

TEST_F(CupsPrint, SchedulerNotRunningFails) {
  const std::string socket = (dir_ / "nothing.sock").string();
  ExpectFailure(Morvela({"--type", "two-by-two", "--sheets", "3"}, {{"CUPS_SERVER", socket}}), 3,
                {"not answer", socket});
}

// A broken install: the printing library is found but cannot be loaded.
TEST_F(CupsPrint, UnloadablePrintingLibraryFails) {
  const fs::path libraries = dir_ / "lib";
  fs::create_directories(libraries);
  std::ofstream(libraries / "libcups.so.2") << "not a library\n";
  ExpectFailure(Morvela({"--type", "one-by-two", "--sheets", "2"}, {{"LD_LIBRARY_PATH", libraries.string()}}), 2,
                {"libcups.so.2", "cannot be loaded"});
}

// A scheduler that has stopped, as after a crash.
TEST_F(CupsPrint, StoppedSchedulerFails) {
  PrivateScheduler& server = StartPrivateServer(true);
  server.Stop();
  ExpectFailure(MorvelaOnPrivateServer({"--type", "one-by-two", "--sheets", "2"}), 2, {"not answer"});
}

// Without a paper asked for, a sheet is laid out on the queue's own default
// paper, whatever it is.
TEST_F(CupsPrint, SheetsTakeTheQueuesDefaultPaper) {
  const struct {
    const char* queuePaper;
    const char* pdfinfoSays;
  } cases[] = {{"Letter", "612 x 792 pts"}, {"A4", "595 x 842 pts"}, {"Legal", "612 x 1008 pts"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queuePaper);
    PrivateScheduler& server = StartPrivateServer(true, c.queuePaper);
    const ProcessResult run = MorvelaOnPrivateServer({"--type", "one-by-two", "--answers"});
    ASSERT_EQ(run.status, 0) << Shown(run);
    const std::vector<std::string> documents = server.Documents();
    ASSERT_EQ(documents.size(), 1u);
    const std::string info = RunProcess({"pdfinfo", documents[0]}).out;
    EXPECT_NE(info.find(c.pdfinfoSays), std::string::npos) << info;
    privateServer_.reset();
    fs::remove_all(dir_ / "cupsd");
  }
}

TEST_F(CupsPrint, UnknownPrinterNamedByTheEnvironmentIsNamed) {
  StartPrivateServer(true);
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    SCOPED_TRACE(variable);
    EnvChanges env = {{"CUPS_SERVER", privateServer_->Socket()}, {"HOME", dir_.string()},
                      {"LPDEST", std::nullopt}, {"PRINTER", std::nullopt}};
    env[variable] = "Gone";
    const ProcessResult run = Morvela({"--type", "one-by-two"}, env);
    ExpectFailure(run, 1, {variable, "\"Gone\"", "does not exist"});
  }
}

// A printing service of the test's own on 127.0.0.1 that takes every
// connection, reads the request and then misbehaves: says nothing, closes
// the connection, answers garbage, or answers with an HTTP error.
class MisbehavingService {
public:
  // Trickle: the headers of an answer at once, then its body a byte a second.
  enum class Answer { Nothing, Close, Garbage, ServerError, Trickle };

  explicit MisbehavingService(Answer answer) : answer_(answer) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool listening = listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           listen(listener_, 16) == 0 &&
                           getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(listening) << std::strerror(errno);
    server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    if (listening) serving_ = std::thread([this] { Serve(); });
  }
  ~MisbehavingService() {
    stopping_ = true;
    if (serving_.joinable()) serving_.join();
    for (const int connection : kept_) close(connection);
    for (const auto& [connection, sent] : trickled_) close(connection);
    if (listener_ >= 0) close(listener_);
  }

  const std::string& Server() const { return server_; }
  // The requests that have arrived whole, headers and all.
  int Requests() const { return requests_; }
  // The bytes of answers trickled so far.
  int Trickled() const { return trickledBytes_; }

private:
  void Serve() {
    auto nextByte = std::chrono::steady_clock::now();
    while (!stopping_) {
      if (std::chrono::steady_clock::now() >= nextByte) {
        nextByte += std::chrono::seconds(1);
        TrickleAByte();
      }
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 100) <= 0) continue;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      ReadHeaders(connection);
      ++requests_;
      static const std::string kGarbage = std::string("\x00\xff\x13 no HTTP at all\r\n\r\n", 22) + std::string(200, '#');
      static const std::string kServerError =
          "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      switch (answer_) {
        case Answer::Nothing:
          kept_.push_back(connection);  // open, and never a word
          continue;
        case Answer::Trickle: {
          static const std::string kHeaders =
              "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 100000\r\n\r\n";
          (void)send(connection, kHeaders.data(), kHeaders.size(), MSG_NOSIGNAL);
          trickled_.emplace_back(connection, 0);
          continue;
        }
        case Answer::Close:
          break;
        case Answer::Garbage:
          (void)send(connection, kGarbage.data(), kGarbage.size(), MSG_NOSIGNAL);
          break;
        case Answer::ServerError:
          (void)send(connection, kServerError.data(), kServerError.size(), MSG_NOSIGNAL);
          break;
      }
      close(connection);
    }
  }
  // One byte more of every answer whose client is still there: an IPP
  // answer whose first attribute's value is longer than any wait.
  void TrickleAByte() {
    static const std::string kStart("\x02\x00\x00\x00\x00\x00\x00\x01\x01\x41\x00\x01" "a\x7f\xff", 15);
    for (auto connection = trickled_.begin(); connection != trickled_.end();) {
      std::size_t& sent = connection->second;
      const char byte = sent < kStart.size() ? kStart[sent] : 'a';
      if (send(connection->first, &byte, 1, MSG_NOSIGNAL) == 1) {
        ++sent;
        ++trickledBytes_;
        ++connection;
      } else {
        close(connection->first);
        connection = trickled_.erase(connection);
      }
    }
  }
  // Reads up to the end of the request's headers (or until the client gives up).
  static void ReadHeaders(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
    }
  }

  Answer answer_;
  int listener_ = -1;
  std::string server_;
  std::thread serving_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::vector<int> kept_;
  std::vector<std::pair<int, std::size_t>> trickled_;  // each connection, with the bytes of its answer sent
  std::atomic<int> trickledBytes_{0};
};

// Starts `morvela print` without waiting for it.
std::unique_ptr<QProcess> StartMorvela(const std::vector<std::string>& args, const EnvChanges& env) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : env)
    if (value) environment.insert(QString::fromStdString(name), QString::fromStdString(*value));
  process->setProcessEnvironment(environment);
  process->setStandardInputFile(QProcess::nullDevice());
  QStringList arguments{QStringLiteral("print")};
  for (const std::string& arg : args) arguments << QString::fromStdString(arg);
  process->start(QStringLiteral(MORVELA_EXE), arguments);
  EXPECT_TRUE(process->waitForStarted(-1));
  return process;
}

ProcessResult Finished(QProcess& process) {
  process.waitForFinished(-1);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A service that takes the connection and never answers: the run gives up
// once it has said nothing for half a minute, libcups's retries included,
// and says why and where. Looking up the default printer and a named one
// (which libcups would search for again on connections of its own) run
// side by side.
TEST_F(CupsPrint, SilentServiceFailsTheRunAndSaysSo) {
  const MisbehavingService silent(MisbehavingService::Answer::Nothing);
  EnvChanges env = env_;
  env["CUPS_SERVER"] = silent.Server();
  QElapsedTimer clock;
  clock.start();
  const auto byDefault = StartMorvela({"--type", "one-by-two", "--sheets", "2"}, env);
  const auto byName = StartMorvela({"--type", "one-by-two", "--printer", "Office"}, env);
  const ProcessResult defaultRun = Finished(*byDefault);
  const ProcessResult namedRun = Finished(*byName);
  // A figure for the reader, not a limit: the machine may be busy.
  std::cout << "both runs failed after " << clock.elapsed() << " ms\n";
  ExpectFailure(defaultRun, 2, {"did not answer within 30 seconds", silent.Server()});
  ExpectFailure(namedRun, 1, {"Office", "did not answer within 30 seconds", silent.Server()});
}

// A service that answers and then sends its answer a byte a second is held
// to the same half minute: however the answer comes, the run has one
// deadline, libcups's retries on connections of their own included.
TEST_F(CupsPrint, TricklingServiceFailsTheRunInTheTimeItSays) {
  const MisbehavingService trickling(MisbehavingService::Answer::Trickle);
  QElapsedTimer clock;
  clock.start();
  const ProcessResult run = Morvela({"--type", "one-by-two", "--sheets", "2"}, {{"CUPS_SERVER", trickling.Server()}});
  // A figure for the reader, not a limit: the machine may be busy.
  std::cout << "the run failed after " << clock.elapsed() << " ms, " << trickling.Trickled() << " bytes trickled\n";
  ExpectFailure(run, 2, {"did not answer within 30 seconds", trickling.Server()});
  // A byte a second: what came before the run gave up is the time it took.
  EXPECT_LT(trickling.Trickled(), 60) << "the trickle kept the run waiting";
}

struct BrokenCase {
  const char* name;
  MisbehavingService::Answer answer;
};

class BrokenService : public CupsPrint, public ::testing::WithParamInterface<BrokenCase> {};

// A service that closes the connection, answers garbage or an HTTP error is
// a broken service, named by host and port: not a missing printer, nor no
// default one.
TEST_P(BrokenService, IsReportedAsTheServiceNotThePrinter) {
  const MisbehavingService service(GetParam().answer);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named printer" : "default printer");
    std::vector<std::string> args{"--type", "two-by-two"};
    if (named) args.insert(args.end(), {"--printer", "Office"});
    const ProcessResult run = Morvela(args, {{"CUPS_SERVER", service.Server()}});
    ExpectFailure(run, 1, {"printing service", service.Server(), "no usable answer"});
    EXPECT_EQ(Lower(run.err).find("default printer"), std::string::npos) << run.err;
    EXPECT_EQ(Lower(run.err).find("does not exist"), std::string::npos) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, BrokenService,
                         ::testing::Values(BrokenCase{"ClosesTheConnection", MisbehavingService::Answer::Close},
                                           BrokenCase{"Garbage", MisbehavingService::Answer::Garbage},
                                           BrokenCase{"Http500", MisbehavingService::Answer::ServerError}),
                         [](const auto& c) { return std::string(c.param.name); });

// Ctrl+C or a plain kill while the service keeps a request waiting ends the
// run at once, as the signal would, saying it was interrupted.
TEST_F(CupsPrint, StopSignalEndsARunTheServiceKeepsWaiting) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const MisbehavingService silent(MisbehavingService::Answer::Nothing);
    EnvChanges env = env_;
    env["CUPS_SERVER"] = silent.Server();
    const auto process = StartMorvela({"--type", "one-by-two", "--sheets", "3"}, env);
    ASSERT_TRUE(WaitFor([&] { return silent.Requests() > 0; })) << "no request reached the service";
    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(process->processId()), signal);
    const ProcessResult run = Finished(*process);
    std::cout << strsignal(signal) << " ended the run after " << clock.elapsed() << " ms\n";
    EXPECT_EQ(process->exitStatus(), QProcess::CrashExit) << "not ended by the signal: " << Shown(run);
    EXPECT_EQ(process->exitCode(), signal);
    EXPECT_NE(run.err.find("interrupted; 0 of 3 sheets printed"), std::string::npos) << run.err;
  }
}

} // namespace
} // namespace morvela
