#pragma once

// Runs a program to its end with QProcess and captures what it writes.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvela::testing {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the process crashed or did not start
  std::string out;
  std::string err;
};

// Changes to the inherited environment: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Runs argv[0] (a path, or a name looked up in PATH) with the arguments,
// given as bytes, standard input closed, and waits for it to end.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, const EnvChanges& env = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : env) {
    if (value)
      environment.insert(QString::fromStdString(name), QString::fromStdString(*value));
    else
      environment.remove(QString::fromStdString(name));
  }
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  QStringList arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << QString::fromLocal8Bit(argv[i]);
  process.start(QString::fromStdString(argv.at(0)), arguments);
  ProcessResult result;
  if (!process.waitForStarted(-1)) {
    result.err = process.errorString().toStdString();
    return result;
  }
  process.waitForFinished(-1);
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

// Polls until done() holds or two minutes have passed; false on giving up.
// For what a test cannot be told of: a file that appears, a queue that empties.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 120000) return false;
    QThread::msleep(20);
  }
  return true;
}

// The lines of a text, without their ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0, end;
  while ((end = text.find('\n', start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

} // namespace morvela::testing
