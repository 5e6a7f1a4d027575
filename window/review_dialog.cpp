/*
 * Lets the user pick a ready-made review or put together one of their own, and hands the result
 * back as window choices with the command to carry out. One table shows the parts in both cases:
 * an edit made while a ready-made review is shown copies its parts into the user's own and moves
 * the list to the last row. A working copy holds the user's own review, while the list, the table
 * and the options are read back from their controls whenever a result is wanted. While the code
 * itself fills the controls, a flag keeps their signals from being taken for edits. Each edit ends
 * in a check that sets the message and which buttons may be pressed.
 */
#include "window/review_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "problems/kind_choices.h"
#include "problems/review_file.h"
#include "window/count_field.h"
#include "window/window_look.h"
#include "window/window_texts.h"

namespace morvela {

namespace {

// Where an item keeps the ready-made review it stands for; one's own keeps -1.
constexpr int kReadyRole = Qt::UserRole;
// Ready-made reviews are numbered from 0, so -1 can never be one of them.
constexpr int kOwn = -1;

// The order must match the header labels set in AddParts, and the number of columns the table is
// created with.
enum Column { kKindColumn, kLevelColumn, kCountColumn };

// A new part: the kind and count a review most often begins with.
constexpr ReviewPart kNewPart{TSheetType::stAddThreeThree, SheetLevel::Mixed, 4};

const QString kFileFilter = QStringLiteral("まとめファイル (*.txt);;すべてのファイル (*)");

// The size is passed along, so a zero byte in the text does not cut it short.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace

// The Add functions create the controls that the rest uses, so they come first. The list and the
// large-print box are connected only when every control exists, because ShowReview ends in
// ShowProblem, which touches the message, the buttons and the table.
ReviewDialog::ReviewDialog(const WindowChoices& choices, QWidget* parent)
    : QDialog(parent), choices_(choices), review_(choices.Review) {
  setWindowTitle(QStringLiteral("まとめプリント"));
  setFont(WindowFont(14));

  auto* layout = new QGridLayout(this);
  auto* reviewsLabel = new QLabel(QStringLiteral("まとめの種類(&R)"));
  AddReviews();
  reviewsLabel->setBuddy(reviews_);
  layout->addWidget(reviewsLabel, 0, 0);
  layout->addWidget(reviews_, 1, 0, 2, 1);
  layout->addWidget(AddParts(), 0, 1, 2, 1);
  layout->addWidget(AddOptions(), 2, 1);
  problem_ = new QLabel;
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setWordWrap(true);
  SetTextColour(problem_, Qt::darkRed);
  layout->addWidget(problem_, 3, 0, 1, 2);
  AddButtons();
  layout->setColumnStretch(1, 1);

  connect(reviews_, &QListWidget::currentRowChanged, this, [this] { ShowReview(); });
  connect(largePrint_, &QCheckBox::toggled, this, [this] { ShowReview(); });
  // A ready-made review's number is also its row, and one's own is the row after them all: with 5
  // ready-made reviews, number 2 is row 2 and one's own is row 5.
  const int row = review_.Ready ? static_cast<int>(*review_.Ready) : reviews_->count() - 1;
  {
    // No row is current yet, which ShowReview reads as one's own review; a toggle let through here
    // would fill the table from that, and give an empty own review a first part.
    const QSignalBlocker quiet(largePrint_);
    largePrint_->setChecked(review_.LargePrint);
  }
  reviews_->setCurrentRow(row);
  // Fills the table even if setting the row raised no signal.
  ShowReview();
  reviews_->setFocus(Qt::OtherFocusReason);
}

void ReviewDialog::AddReviews() {
  reviews_ = new QListWidget;
  reviews_->setObjectName(QStringLiteral("reviews"));
  int widest = 0;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) {
    auto* item = new QListWidgetItem(ReviewTitleLabel(row), reviews_);
    item->setData(kReadyRole, static_cast<int>(row));
    widest = std::max(widest, reviews_->fontMetrics().horizontalAdvance(item->text()));
  }
  auto* own = new QListWidgetItem(QStringLiteral("自分で作る"), reviews_);
  own->setData(kReadyRole, kOwn);
  // Room for the widest ready-made title, the frame on both sides and 32 pixels more: a title of
  // 200 with a frame of 1 gives 234.
  reviews_->setMinimumWidth(widest + 2 * reviews_->frameWidth() + 32);
}

QWidget* ReviewDialog::AddParts() {
  auto* box = new QWidget;
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* partsLabel = new QLabel(QStringLiteral("大問(&P)"));
  parts_ = new QTableWidget(0, 3);
  parts_->setObjectName(QStringLiteral("parts"));
  parts_->setHorizontalHeaderLabels({QStringLiteral("筆算の種類"), QStringLiteral("問題の選び方"), QStringLiteral("題数")});
  parts_->setSelectionBehavior(QAbstractItemView::SelectRows);
  parts_->setSelectionMode(QAbstractItemView::SingleSelection);
  parts_->horizontalHeader()->setSectionResizeMode(kKindColumn, QHeaderView::ResizeToContents);
  parts_->horizontalHeader()->setSectionResizeMode(kLevelColumn, QHeaderView::Stretch);
  parts_->horizontalHeader()->setSectionResizeMode(kCountColumn, QHeaderView::ResizeToContents);
  parts_->setMinimumWidth(560);
  // High enough for the most parts a review may have without scrolling; the one row more is for
  // the header.
  parts_->setMinimumHeight(static_cast<int>(kMostReviewParts + 1) * parts_->verticalHeader()->defaultSectionSize() + 8);
  partsLabel->setBuddy(parts_);
  // Which part buttons are usable depends on the current row. During a rebuild the rows come and
  // go, so the check waits until ShowParts has finished.
  connect(parts_, &QTableWidget::currentCellChanged, this, [this] {
    if (!showing_) ShowProblem();
  });

  addPart_ = new QPushButton(QStringLiteral("大問を加える(&A)"));
  removePart_ = new QPushButton(QStringLiteral("大問をけす(&D)"));
  partUp_ = new QPushButton(QStringLiteral("上へ(&U)"));
  partDown_ = new QPushButton(QStringLiteral("下へ(&W)"));
  const std::pair<QPushButton*, const char*> names[] = {
      {addPart_, "addPart"}, {removePart_, "removePart"}, {partUp_, "partUp"}, {partDown_, "partDown"}};
  auto* edits = new QVBoxLayout;
  for (const auto& [button, name] : names) {
    button->setObjectName(QLatin1String(name));
    // Otherwise the button would become the dialog's default on getting the focus, and Enter would
    // press it instead of 印刷.
    button->setAutoDefault(false);
    edits->addWidget(button);
  }
  edits->addStretch(1);
  connect(addPart_, &QPushButton::clicked, this, &ReviewDialog::AddPart);
  connect(removePart_, &QPushButton::clicked, this, &ReviewDialog::RemovePart);
  connect(partUp_, &QPushButton::clicked, this, [this] { MovePart(-1); });
  connect(partDown_, &QPushButton::clicked, this, [this] { MovePart(1); });

  auto* nameLabel = new QLabel(QStringLiteral("まとめの名前(&E)"));
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("reviewName"));
  name_->setMaxLength(static_cast<int>(kLongestReviewName));
  name_->setPlaceholderText(QStringLiteral("例：2学期のまとめ"));
  nameLabel->setBuddy(name_);
  // textEdited comes only from the user's typing. ShowReview clears and sets this field itself,
  // and with textChanged the clearing for a ready-made review would wipe the name of one's own.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { review_.Own.Name = Utf8(text); });
  auto* save = new QPushButton(QStringLiteral("名前をつけて保存(&S)…"));
  auto* open = new QPushButton(QStringLiteral("開く(&O)…"));
  save->setObjectName(QStringLiteral("save"));
  open->setObjectName(QStringLiteral("open"));
  for (QPushButton* button : {save, open}) button->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &ReviewDialog::Save);
  connect(open, &QPushButton::clicked, this, &ReviewDialog::Open);
  auto* files = new QHBoxLayout;
  files->addWidget(nameLabel);
  files->addWidget(name_, 1);
  files->addWidget(save);
  files->addWidget(open);

  layout->addWidget(partsLabel, 0, 0);
  layout->addWidget(parts_, 1, 0);
  layout->addLayout(edits, 1, 1);
  layout->addLayout(files, 2, 0, 1, 2);
  return box;
}

// The count, the name and the answers boxes start from the choices given and are next read in
// Choices. Large print is set later, by the constructor, since it belongs to the review.
QWidget* ReviewDialog::AddOptions() {
  auto* options = new QWidget;
  auto* layout = new QHBoxLayout(options);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* countLabel = new QLabel(QStringLiteral("枚数(&C)"));
  sheetCount_ = new CountField;
  sheetCount_->setObjectName(QStringLiteral("sheetCount"));
  sheetCount_->SetValue(choices_.Sheets);
  countLabel->setBuddy(sheetCount_);
  nameHeader_ = new QCheckBox(QStringLiteral("名前(&N)"));
  nameHeader_->setObjectName(QStringLiteral("nameHeader"));
  nameHeader_->setChecked(choices_.NameHeader);
  answers_ = new QCheckBox(QStringLiteral("答え(&T)"));
  answers_->setObjectName(QStringLiteral("answers"));
  answers_->setChecked(choices_.Answers);
  largePrint_ = new QCheckBox(QStringLiteral("大きな字(&L)"));
  largePrint_->setObjectName(QStringLiteral("largePrint"));
  layout->addWidget(countLabel);
  layout->addWidget(sheetCount_);
  layout->addWidget(nameHeader_);
  layout->addWidget(answers_);
  layout->addWidget(largePrint_);
  layout->addStretch(1);
  return options;
}

// Both printing buttons go through Accept, which notes which one was pressed; the button box's own
// accepted signal is not used.
void ReviewDialog::AddButtons() {
  auto* buttons = new QDialogButtonBox;
  print_ = buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::AcceptRole);
  classSet_ = buttons->addButton(QStringLiteral("クラス分を印刷(&K)…"), QDialogButtonBox::ActionRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  print_->setObjectName(QStringLiteral("print"));
  classSet_->setObjectName(QStringLiteral("classSet"));
  cancel->setObjectName(QStringLiteral("cancel"));
  print_->setDefault(true);
  connect(print_, &QPushButton::clicked, this, [this] { Accept(Command::PrintSheets); });
  connect(classSet_, &QPushButton::clicked, this, [this] { Accept(Command::PrintClassSet); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The cast holds because the constructor has installed a grid as the dialog's layout before
  // calling this.
  static_cast<QGridLayout*>(layout())->addWidget(buttons, 4, 0, 1, 2);
}

void ReviewDialog::ShowReview() {
  // Edited moves the list to one's own review with the flag set. Going on here would rebuild the
  // table, and drop the very control whose change is being handled.
  if (showing_) return;
  const QListWidgetItem* item = reviews_->currentItem();
  const int ready = item != nullptr ? item->data(kReadyRole).toInt() : kOwn;
  largePrint_->setEnabled(ready != kOwn);
  name_->setEnabled(ready == kOwn);
  if (ready == kOwn) {
    // One's own review is never shown without a part, so there is always a row to start from.
    if (review_.Own.Parts.empty()) review_.Own.Parts.push_back(kNewPart);
    name_->setText(FromUtf8(review_.Own.Name));
    ShowParts(review_.Own.Parts);
  } else {
    name_->clear();
    ShowParts(ReadyReview(static_cast<std::size_t>(ready), largePrint_->isChecked()).Parts);
  }
}

void ReviewDialog::ShowParts(const std::vector<ReviewPart>& parts) {
  // The former value is put back, not false: AddPartRow does the same inside this loop, and the
  // flag must stay set until the outermost caller is done.
  const bool wasShowing = std::exchange(showing_, true);
  parts_->setRowCount(0);
  for (std::size_t i = 0; i < parts.size(); ++i) AddPartRow(static_cast<int>(i), parts[i]);
  showing_ = wasShowing;
  ShowProblem();
}

// Builds the three controls of a row and fills them before connecting them, so that the first
// values do not count as edits.
void ReviewDialog::AddPartRow(int row, const ReviewPart& part) {
  const bool wasShowing = std::exchange(showing_, true);
  parts_->insertRow(row);
  auto* kind = new QComboBox;
  kind->setObjectName(QStringLiteral("kind"));
  for (const KindGroup& group : KindGroups())
    for (const TSheetType type : group.Kinds) kind->addItem(PartKindLabel(type), static_cast<int>(type));
  kind->setCurrentIndex(kind->findData(static_cast<int>(part.Type)));
  auto* level = new QComboBox;
  level->setObjectName(QStringLiteral("level"));
  auto* count = new QSpinBox;
  count->setObjectName(QStringLiteral("count"));
  count->setRange(1, kMostPartProblems);
  count->setSuffix(QStringLiteral(" 題"));
  count->setValue(part.Count);
  parts_->setCellWidget(row, kKindColumn, kind);
  parts_->setCellWidget(row, kLevelColumn, level);
  parts_->setCellWidget(row, kCountColumn, count);
  // ShowLevels finds both boxes through the table, so they must be in their cells by now.
  ShowLevels(row, part.Level);
  // The row a control of it is in, wherever moves have put it.
  const auto rowOf = [this](QWidget* control) {
    // The row number cannot be captured once for all: a row inserted or removed above would make
    // it wrong. The control itself is looked for instead.
    for (int r = 0; r < parts_->rowCount(); ++r)
      for (int c = 0; c < parts_->columnCount(); ++c)
        if (parts_->cellWidget(r, c) == control) return r;
    // The control is no longer in the table; its signal is then ignored.
    return -1;
  };
  connect(kind, &QComboBox::currentIndexChanged, this, [this, kind, rowOf] {
    const int at = rowOf(kind);
    if (at < 0) return;
    const auto* shown = static_cast<QComboBox*>(parts_->cellWidget(at, kLevelColumn));
    // The level chosen so far is read before ShowLevels empties the box, so that it can be kept
    // for the new kind.
    ShowLevels(at, static_cast<SheetLevel>(shown->currentData().toInt()));
    Edited();
  });
  connect(level, &QComboBox::currentIndexChanged, this, [this] { Edited(); });
  connect(count, &QSpinBox::valueChanged, this, [this] { Edited(); });
  for (QWidget* control : {static_cast<QWidget*>(kind), static_cast<QWidget*>(level), static_cast<QWidget*>(count)})
    control->installEventFilter(this);
  showing_ = wasShowing;
}

// The kind's levels, keeping the one wanted where the kind has it.
void ReviewDialog::ShowLevels(int row, SheetLevel wanted) {
  auto* kind = static_cast<QComboBox*>(parts_->cellWidget(row, kKindColumn));
  auto* level = static_cast<QComboBox*>(parts_->cellWidget(row, kLevelColumn));
  const auto type = static_cast<TSheetType>(kind->currentData().toInt());
  // Clearing and refilling change the current index several times, and each change would reach
  // Edited with a half-filled box. The caller reports the edit once, afterwards.
  const QSignalBlocker quiet(level);
  level->clear();
  for (const SheetLevel offered : RowOf(type).Levels) level->addItem(LevelLabel(offered), static_cast<int>(offered));
  level->setCurrentIndex(level->findData(static_cast<int>(LevelOffered(type, wanted))));
}

// The table's controls are the one source of the parts shown, whether they came from a ready-made
// review or from one's own.
std::vector<ReviewPart> ReviewDialog::PartsShown() const {
  std::vector<ReviewPart> parts;
  for (int row = 0; row < parts_->rowCount(); ++row) {
    const auto* kind = static_cast<const QComboBox*>(parts_->cellWidget(row, kKindColumn));
    const auto* level = static_cast<const QComboBox*>(parts_->cellWidget(row, kLevelColumn));
    const auto* count = static_cast<const QSpinBox*>(parts_->cellWidget(row, kCountColumn));
    // A row being built or taken down.
    if (kind == nullptr || level == nullptr || count == nullptr) continue;
    parts.push_back({static_cast<TSheetType>(kind->currentData().toInt()),
                     static_cast<SheetLevel>(level->currentData().toInt()), count->value()});
  }
  return parts;
}

// Takes the table over as one's own parts, replacing those kept before. If a ready-made review was
// selected, the list moves to one's own, with the parts left as they stand in the table.
void ReviewDialog::Edited() {
  if (showing_) return;
  review_.Own.Parts = PartsShown();
  if (reviews_->currentItem() != nullptr && reviews_->currentItem()->data(kReadyRole).toInt() != kOwn) {
    const bool wasShowing = std::exchange(showing_, true);
    reviews_->setCurrentRow(reviews_->count() - 1);
    // ShowReview does nothing while the flag is set, so what it would do for one's own review,
    // apart from refilling the table, is done here.
    largePrint_->setEnabled(false);
    name_->setEnabled(true);
    name_->setText(FromUtf8(review_.Own.Name));
    showing_ = wasShowing;
  }
  ShowProblem();
}

void ReviewDialog::AddPart() {
  std::vector<ReviewPart> parts = PartsShown();
  // The new part goes below the current row, or to the end when there is none: of 3 parts with row
  // 0 current it becomes row 1, with no current row it becomes row 3.
  const int at = parts_->currentRow() >= 0 ? parts_->currentRow() + 1 : static_cast<int>(parts.size());
  parts.insert(parts.begin() + at, kNewPart);
  ShowParts(parts);
  // ShowParts has built new rows, so the current one must be set again; only then does Edited
  // store the table.
  parts_->setCurrentCell(at, kKindColumn);
  Edited();
}

void ReviewDialog::RemovePart() {
  std::vector<ReviewPart> parts = PartsShown();
  const int at = parts_->currentRow();
  if (at < 0 || at >= static_cast<int>(parts.size())) return;
  parts.erase(parts.begin() + at);
  ShowParts(parts);
  // The part that moved up into the gap becomes current, or the last one if the end was removed:
  // removing row 2 of 3 leaves 2 parts, and min(2, 1) selects row 1.
  parts_->setCurrentCell(std::min(at, static_cast<int>(parts.size()) - 1), kKindColumn);
  Edited();
}

void ReviewDialog::MovePart(int by) {
  std::vector<ReviewPart> parts = PartsShown();
  const int at = parts_->currentRow(), to = at + by;
  // Covers no current row (-1) and a move past either end: row 0 moved by -1 would be row -1, and
  // nothing happens.
  if (at < 0 || to < 0 || to >= static_cast<int>(parts.size())) return;
  std::swap(parts[static_cast<std::size_t>(at)], parts[static_cast<std::size_t>(to)]);
  ShowParts(parts);
  parts_->setCurrentCell(to, kKindColumn);
  Edited();
}

// The parts shown, under the name given: a ready-made review's too, which
// are then one's own to change.
void ReviewDialog::Save() {
  const NamedReview named{Utf8(name_->text()), PartsShown()};
  QFileDialog dialog(this, QStringLiteral("まとめを保存"), QDir::homePath(), kFileFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.selectFile(name_->text().isEmpty() ? QStringLiteral("まとめ.txt") : name_->text() + QStringLiteral(".txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().front();
  // QSaveFile writes beside the file and replaces it only on commit, so a save that fails halfway
  // leaves an earlier file as it was.
  QSaveFile file(fileName);
  const std::string text = WriteReviewFile(named);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit()) {
    QMessageBox::warning(this, QStringLiteral("Morvela"),
                         QStringLiteral("まとめを「%1」に保存できませんでした。\n\n%2").arg(fileName, file.errorString()));
    return;
  }
  // Reached only after the commit. Edited then moves the list to one's own review and shows it
  // there under the name saved.
  review_.Own = named;
  Edited();
}

void ReviewDialog::Open() {
  QFileDialog dialog(this, QStringLiteral("まとめを開く"), QDir::homePath(), kFileFilter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().front();
  QFile file(fileName);
  QByteArray bytes;
  // Reading one byte past the limit tells a file that is too large from one exactly at the limit,
  // without loading all of a huge file.
  if (file.open(QIODevice::ReadOnly)) bytes = file.read(static_cast<qint64>(kLargestReviewFile) + 1);
  // The file's error state covers both a failed open and a failed read, so one test is enough for
  // the two.
  const auto read = file.error() == QFileDevice::NoError
                        ? ReadReviewFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                        : std::variant<NamedReview, ReviewFileFault>(ReviewFileFault{"unreadable", 0});
  if (const auto* fault = std::get_if<ReviewFileFault>(&read)) {
    QMessageBox::warning(this, QStringLiteral("Morvela"), ReviewFileProblem(fileName, *fault));
    return;
  }
  review_.Own = std::get<NamedReview>(read);
  {
    // The list may already be on this row and then gives no signal. With the signal blocked, the
    // call below shows the opened review exactly once in either case.
    const QSignalBlocker quiet(reviews_);
    reviews_->setCurrentRow(reviews_->count() - 1);
  }
  ShowReview();
}

// An empty text means the review can be printed. The part buttons also keep the limits: adding
// stops at the most parts allowed, and the last remaining part cannot be removed.
void ReviewDialog::ShowProblem() {
  const QString problem = ReviewProblem(Chosen().Chosen());
  problem_->setText(problem);
  print_->setEnabled(problem.isEmpty());
  classSet_->setEnabled(problem.isEmpty());
  const int rows = parts_->rowCount(), at = parts_->currentRow();
  addPart_->setEnabled(rows < static_cast<int>(kMostReviewParts));
  removePart_->setEnabled(rows > 1 && at >= 0);
  // With 3 rows, row 0 can only go down and row 2 only up; with no current row (-1) neither button
  // is usable.
  partUp_->setEnabled(at > 0);
  partDown_->setEnabled(at >= 0 && at + 1 < rows);
}

ReviewChoice ReviewDialog::Chosen() const {
  // Starting from the working copy keeps one's own review, name and parts, in the result even when
  // a ready-made one is chosen.
  ReviewChoice chosen = review_;
  const QListWidgetItem* item = reviews_->currentItem();
  const int ready = item != nullptr ? item->data(kReadyRole).toInt() : kOwn;
  if (ready == kOwn) {
    chosen.Ready.reset();
    // Large print applies to ready-made reviews only; the box may still be ticked, though
    // disabled.
    chosen.LargePrint = false;
    chosen.Own.Parts = PartsShown();
  } else {
    chosen.Ready = static_cast<std::size_t>(ready);
    chosen.LargePrint = largePrint_->isChecked();
  }
  return chosen;
}

WindowChoices ReviewDialog::Choices() const {
  // Starts from the choices given, so whatever the dialog does not offer goes back unchanged.
  WindowChoices choices = choices_;
  choices.Review = Chosen();
  choices.Sheets = sheetCount_->Value();
  choices.NameHeader = nameHeader_->isChecked();
  choices.Answers = answers_->isChecked();
  return choices;
}

// A control in a cell takes the focus without making its row the table's current one. Done here,
// so that the part buttons act on the row the user is working in; the event then goes on as usual.
bool ReviewDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int r = 0; r < parts_->rowCount(); ++r)
      for (int c = 0; c < parts_->columnCount(); ++c)
        if (parts_->cellWidget(r, c) == watched && parts_->currentRow() != r) parts_->setCurrentCell(r, c);
  return QDialog::eventFilter(watched, event);
}

void ReviewDialog::Accept(Command command) {
  // Set before accept closes the dialog, so that the command is there for whoever acts on the
  // result.
  command_ = command;
  accept();
}

} // namespace morvela
