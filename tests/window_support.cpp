#include "window_support.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <sstream>

namespace morvela::testing {
namespace {

// Keeps the calls of one click's destination after the window has dropped it.
class SharedDestination final : public RecordingDestination {
public:
  SharedDestination(PageSize page, std::vector<std::vector<DrawOp>>& runs) : RecordingDestination(page), runs_(runs) {}
  ~SharedDestination() override { runs_.push_back(ops); }
  SharedDestination(const SharedDestination&) = delete;
  SharedDestination& operator=(const SharedDestination&) = delete;

private:
  std::vector<std::vector<DrawOp>>& runs_;
};

SheetState StateOf(const MainWindow& w) {
  SheetState state;
  state.windowEnabled = w.isEnabled();
  for (const SheetButton& button : w.SheetButtons()) {
    state.pictureShown.push_back(button.Picture->FaceShown());
    state.twinShown.push_back(button.PressedTwin->FaceShown());
  }
  return state;
}

} // namespace

RecordedWindow::RecordedWindow(QSettings* settings, PageSize page) : window_(std::make_unique<MainWindow>(settings)) {
  window_->SetDestinationFactory([this, page]() -> std::unique_ptr<Destination> {
    if (openFailure) throw PrintFailure(*openFailure);
    auto destination = std::make_unique<SharedDestination>(page, runs);
    destination->beforeEach = [this](const std::string& op) {
      if (op == "begin") sheets.push_back(StateOf(*window_));
      if (before) before(op);
    };
    return destination;
  });
  window_->show();
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the window did not become active";
}

RecordedWindow::~RecordedWindow() = default;

void RecordedWindow::Click(TSheetType type) {
  QTest::mouseClick(window_->ClientArea, Qt::LeftButton, {}, Middle(type));
}

void RecordedWindow::SetCount(const QString& text) { window_->SheetCount->findChild<QLineEdit*>()->setText(text); }

std::vector<DrawOp> ReferenceDrawing(TSheetType type, const SheetOptions& options, const PageInfo& page,
                                     PageSize area) {
  Sheet sheet;
  sheet.Type = type;
  for (std::size_t i = 0; i < page.Problems.size() && i < static_cast<std::size_t>(kFilledSlots); ++i) {
    const int slot = static_cast<int>(i) + 1;
    sheet.Problems[slot].Multiplicand = page.Problems[i].Multiplicand;
    sheet.Problems[slot].Multiplier = page.Problems[i].Multiplier;
  }
  RecordingDestination reference(area);
  PrintSheet(reference, sheet, options, page.Sheet);
  return reference.ops;
}

std::vector<std::string> Describe(const std::vector<DrawOp>& ops) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) {
    std::ostringstream line;
    line << op.op;
    if (op.op == "begin") {
      line << " sheet " << op.page.Sheet << ':';
      for (const Candidate& p : op.page.Problems) line << ' ' << p.Multiplicand << 'x' << p.Multiplier;
    } else if (op.op == "image") {
      line << ' ' << static_cast<int>(op.glyph) << " at " << op.rect.x << ',' << op.rect.y << ' ' << op.rect.width
           << 'x' << op.rect.height;
    } else if (op.op == "line") {
      line << ' ' << op.from.x << ',' << op.from.y << " to " << op.to.x << ',' << op.to.y;
    } else if (op.op == "pen" || op.op == "font") {
      line << ' ' << op.value;
    } else if (op.op == "text") {
      line << ' ' << op.from.x << ',' << op.from.y << ' ' << op.text;
    }
    lines.push_back(line.str());
  }
  return lines;
}

int LinesPerRow(const std::vector<DrawOp>& sheet) {
  std::vector<Rect> signs;
  for (const DrawOp& op : sheet)
    if (op.op == "image" && op.glyph == GlyphId::Times) signs.push_back(op.rect);
  for (const Rect& sign : signs)
    if (sign.y != signs.front().y && signs.front().height > 0) return (sign.y - signs.front().y) / signs.front().height;
  return 0;
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer, Qt::Key key) : answer_(std::move(answer)), key_(key) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(5);
}

void ModalWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || modal == last_) return;
  // A box answered stays the active modal window until its loop ends.
  last_ = modal;
  QObject::connect(modal, &QObject::destroyed, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  QObject::connect(qobject_cast<QDialog*>(modal), &QDialog::finished, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  Seen s;
  s.className = QString::fromLatin1(modal->metaObject()->className());
  s.title = modal->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    s.text = box->text();
    s.icon = box->icon();
  }
  seen.push_back(s);
  if (answer_)
    answer_(modal);
  else
    QTest::keyClick(modal, key_);
}

} // namespace morvela::testing
