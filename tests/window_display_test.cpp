// The window without a display: the program says so and exits 1 instead of
// being aborted by Qt's platform plugin; platforms that need no display still
// open the window.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One way of starting the program. Cases that expect the window to open leave the reason empty, as
// it is not read there.
struct Start {
  const char* name;
  std::vector<std::pair<QString, QString>> environment;  // on top of one without any display
  QStringList arguments;
  const char* reason;  // what the message says is missing
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }
// Used as the last part of the test's name, so each case needs a name that is unique in its list
// and has no spaces.
std::string NameOf(const ::testing::TestParamInfo<Start>& start) { return start.param.name; }

// The removal comes first, so that a case can set the same variables again: one that asks for
// DISPLAY :999 gets it whatever the tests were started with. Everything else is inherited.
QProcessEnvironment WithoutDisplays(const std::vector<std::pair<QString, QString>>& set) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    environment.remove(QString::fromLatin1(name));
  for (const auto& [name, value] : set) environment.insert(name, value);
  return environment;
}

class WithoutDisplay : public ::testing::TestWithParam<Start> {};

TEST_P(WithoutDisplay, SaysSoAndExits1) {
  QProcess morvela;
  morvela.setProcessEnvironment(WithoutDisplays(GetParam().environment));
  morvela.start(QStringLiteral(MORVELA_EXE), GetParam().arguments);
  // The exit code and the exit status mean something only once the process has ended, so the test
  // stops here if it has not. A program aborted by Qt would end with CrashExit.
  ASSERT_TRUE(morvela.waitForFinished(60000)) << "still running";
  EXPECT_EQ(morvela.exitStatus(), QProcess::NormalExit) << "killed by a signal";
  EXPECT_EQ(morvela.exitCode(), 1);
  const QString err = QString::fromUtf8(morvela.readAllStandardError());
  EXPECT_TRUE(err.startsWith(QStringLiteral("morvela: no display available ("))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().reason))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("`morvela print`"))) << err.toStdString();
  EXPECT_TRUE(morvela.readAllStandardOutput().isEmpty());
}

// The display numbers :998 and :999 differ so that the message shows which setting won. With a
// list of platforms, the reason for each one is given, joined by a semicolon. The Wayland cases
// set XDG_RUNTIME_DIR because sockets are looked up there, and an inherited folder could hold a
// running compositor's wayland-0.
INSTANTIATE_TEST_SUITE_P(
    Starts, WithoutDisplay,
    ::testing::ValuesIn(std::vector<Start>{
        {"NothingSet", {}, {}, "(DISPLAY is not set)"},
        {"NoServerAtDisplay", {{"DISPLAY", ":999"}}, {}, "cannot connect to X display ':999'"},
        {"XcbAskedFor", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "DISPLAY is not set"},
        {"PlatformOptionBeatsEnvironment", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"},
         "DISPLAY is not set"},
        {"DisplayOptionBeatsEnvironment", {{"DISPLAY", ":999"}}, {"-display", ":998"},
         "cannot connect to X display ':998'"},
        {"WaylandAskedFor",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "morvela-no-compositor"},
          {"XDG_RUNTIME_DIR", QDir::tempPath()}},
         {},
         "cannot connect to Wayland display 'morvela-no-compositor'"},
        {"EveryPlatformInAList", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"XDG_RUNTIME_DIR", QDir::tempPath()}},
         {},
         "cannot connect to Wayland display 'wayland-0'; DISPLAY is not set"}}),
    NameOf);

class OffscreenWindow : public ::testing::TestWithParam<Start> {};

// A platform that draws without a display opens the window as before: Qt
// loads its plugin and the program keeps running until it is ended.
TEST_P(OffscreenWindow, Opens) {
  auto set = GetParam().environment;
  // Qt reports which platform plugin it loaded only when this logging category is on, and the loop
  // below waits for that message.
  set.emplace_back(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.plugin=true"));
  QProcess morvela;
  morvela.setProcessEnvironment(WithoutDisplays(set));
  morvela.setReadChannel(QProcess::StandardError);  // the channel waitForReadyRead watches
  morvela.start(QStringLiteral(MORVELA_EXE), GetParam().arguments);
  const QByteArray loaded = "Successfully loaded Qt platform plugin \"offscreen\"";
  QByteArray err;
  const QDeadlineTimer deadline(60000);
  // The message may arrive in pieces, so the output is gathered and searched as a whole. The loop
  // also ends when the program exits or the time is up. Each wait gets only what is left of the
  // minute, so the waits do not add up beyond it.
  while (!err.contains(loaded) && morvela.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    morvela.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    err += morvela.readAllStandardError();
  }
  EXPECT_TRUE(err.contains(loaded)) << err.toStdString();
  // Loading the plugin is not enough: a program that gave up right afterwards would fail here.
  EXPECT_EQ(morvela.state(), QProcess::Running);
  // The window stays open by itself, so the process is killed, then waited for so that it is gone
  // before its QProcess is destroyed.
  morvela.kill();
  morvela.waitForFinished(60000);
}

INSTANTIATE_TEST_SUITE_P(Starts, OffscreenWindow,
                         ::testing::ValuesIn(std::vector<Start>{
                             {"PlatformOption", {}, {"-platform", "offscreen"}, ""},
                             {"PlatformVariable", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, ""},
                         }),
                         NameOf);

} // namespace
