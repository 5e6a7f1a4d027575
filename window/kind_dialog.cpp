#include "window/kind_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "problems/kind_choices.h"
#include "window/count_field.h"
#include "window/sample_picture.h"
#include "window/window_look.h"
#include "window/window_texts.h"

namespace morvela {

namespace {

// The room for the sample as the page draws it.
constexpr QSize kSamplePictureSize(240, 110);

// Where an item keeps the kind or level it stands for.
constexpr int kTypeRole = Qt::UserRole;
// The same role number as kTypeRole; the two never meet, since kinds are stored in the tree's
// items and levels in the list's.
constexpr int kLevelRole = Qt::UserRole;

// The place of the level among the kind's, or of the one the kind offers
// instead.
int LevelRow(TSheetType type, SheetLevel level) {
  const std::span<const SheetLevel> levels = RowOf(type).Levels;
  return static_cast<int>(std::find(levels.begin(), levels.end(), LevelOffered(type, level)) - levels.begin());
}

// The most levels any kind has.
int MostLevels() {
  std::size_t most = 0;
  for (const SheetTypeRow& row : SheetTypes) most = std::max(most, row.Levels.size());
  return static_cast<int>(most);
}

} // namespace

KindDialog::KindDialog(const WindowChoices& choices, const GlyphSet* glyphs, QWidget* parent)
    : QDialog(parent), choices_(choices), glyphs_(glyphs), wanted_(choices.Kind.Problems) {
  setWindowTitle(QStringLiteral("ほかの筆算プリント"));
  // Set before AddKinds, which makes the bold heading font from the dialog's own.
  setFont(WindowFont(14));

  auto* layout = new QGridLayout(this);
  auto* kindsLabel = new QLabel(QStringLiteral("筆算の種類(&K)"));
  auto* levelsLabel = new QLabel(QStringLiteral("問題の選び方(&L)"));
  AddKinds();
  levels_ = new QListWidget;
  levels_->setObjectName(QStringLiteral("levels"));
  kindsLabel->setBuddy(kinds_);
  levelsLabel->setBuddy(levels_);

  sample_ = new QLabel;
  sample_->setObjectName(QStringLiteral("sample"));
  sample_->setFont(WindowFont(22));
  sample_->setMinimumHeight(40);
  samplePicture_ = new QLabel;
  samplePicture_->setObjectName(QStringLiteral("samplePicture"));
  samplePicture_->setFixedSize(kSamplePictureSize);
  samplePicture_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  samplePicture_->setVisible(glyphs_ != nullptr);

  layout->addWidget(kindsLabel, 0, 0);
  layout->addWidget(kinds_, 1, 0, 5, 1);
  layout->addWidget(levelsLabel, 0, 1);
  layout->addWidget(levels_, 1, 1);
  layout->addWidget(sample_, 2, 1);
  layout->addWidget(samplePicture_, 3, 1);
  layout->addWidget(AddOptions(), 4, 1);
  // Row 5 holds nothing but the lower end of the kinds tree, so it takes the spare height and the
  // controls beside the tree stay together at the top.
  layout->setRowStretch(5, 1);
  AddButtons(*layout);

  // Connected only now that the levels, sample and counts exist, because ShowKind uses them;
  // selecting the kept kind below makes its first call.
  connect(kinds_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowKind(); });
  connect(levels_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });

  // Opens on the kind printed last, at its level (ShowKind keeps the level
  // of choices_ while no level is shown).
  const QModelIndexList kept = kindItems_->match(kindItems_->index(0, 0), kTypeRole,
                                                 static_cast<int>(choices.Kind.Type), 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
  if (!kept.isEmpty()) kinds_->setCurrentIndex(kept.front());

  setTabOrder(kinds_, levels_);
  kinds_->setFocus(Qt::OtherFocusReason);
}

// The operations are headings, not choices: disabled, so that the arrow
// keys pass over them, but drawn as plainly as the kinds under them (whose
// items, unlike a tree widget's, do not take the heading's state).
void KindDialog::AddKinds() {
  kindItems_ = new QStandardItemModel(this);
  kinds_ = new QTreeView;
  kinds_->setObjectName(QStringLiteral("kinds"));
  kinds_->setModel(kindItems_);
  kinds_->setHeaderHidden(true);
  kinds_->setRootIsDecorated(false);
  kinds_->setItemsExpandable(false);
  kinds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  kinds_->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont headingFont = font();
  headingFont.setBold(true);
  int rows = 0;
  int widest = 0;
  for (const KindGroup& group : KindGroups()) {
    auto* heading = new QStandardItem(QString::fromStdString(group.Words));
    heading->setFlags(Qt::NoItemFlags);
    heading->setFont(headingFont);
    heading->setForeground(palette().brush(QPalette::Active, QPalette::Text));
    kindItems_->appendRow(heading);
    ++rows;
    for (const TSheetType type : group.Kinds) {
      auto* kind = new QStandardItem(KindLabel(type));
      kind->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      kind->setData(static_cast<int>(type), kTypeRole);
      heading->appendRow(kind);
      widest = std::max(widest, kinds_->fontMetrics().horizontalAdvance(kind->text()));
      ++rows;
    }
  }
  kinds_->expandAll();
  // Every kind in sight without scrolling.
  kinds_->setMinimumHeight(rows * kinds_->sizeHintForRow(0) + 2 * kinds_->frameWidth() + 4);
  kinds_->setMinimumWidth(kinds_->indentation() + widest + 2 * kinds_->frameWidth() + 24);
}

// Builds the options from choices_ and leaves the group of counts empty, since the counts depend
// on the kind; ShowCounts fills it. The caller places the returned widget in its layout, which
// gives it a parent.
QWidget* KindDialog::AddOptions() {
  auto* options = new QWidget;
  auto* layout = new QGridLayout(options);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* countLabel = new QLabel(QStringLiteral("枚数(&S)"));
  sheetCount_ = new CountField;
  sheetCount_->setObjectName(QStringLiteral("sheetCount"));
  sheetCount_->SetValue(choices_.Sheets);
  countLabel->setBuddy(sheetCount_);
  nameHeader_ = new QCheckBox(QStringLiteral("名前(&N)"));
  nameHeader_->setObjectName(QStringLiteral("nameHeader"));
  nameHeader_->setChecked(choices_.NameHeader);
  answers_ = new QCheckBox(QStringLiteral("答え(&A)"));
  answers_->setObjectName(QStringLiteral("answers"));
  answers_->setChecked(choices_.Answers);

  problemCount_ = new QGroupBox(QStringLiteral("題数"));
  problemCount_->setObjectName(QStringLiteral("problemCount"));
  // The layout installs itself on the group box; ShowCounts gets it back through layout() and
  // relies on its being a grid.
  new QGridLayout(problemCount_);
  counts_ = new QButtonGroup(this);
  counts_->setExclusive(true);
  // Tab enters the counts at the one chosen; the arrow keys move within them.
  connect(counts_, &QButtonGroup::idToggled, this, [this](int, bool) {
    // Moving the choice toggles two buttons, one off and one on. Each call sets the policies anew
    // from the checked states, so the order of the two signals does not matter.
    for (QAbstractButton* count : counts_->buttons())
      count->setFocusPolicy(count->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  });
  // Listens to clicks, not toggles: the setChecked in ShowCounts must not overwrite wanted_. A
  // kind that lacks the wanted count shows another, and the wanted one returns with the next kind
  // that offers it.
  connect(counts_, &QButtonGroup::idClicked, this, [this](int number) {
    wanted_ = ProblemCountFromNumber(number).value_or(wanted_);
  });

  layout->addWidget(countLabel, 0, 0);
  layout->addWidget(sheetCount_, 0, 1);
  layout->addWidget(nameHeader_, 1, 0);
  layout->addWidget(answers_, 1, 1);
  layout->addWidget(problemCount_, 2, 0, 1, 3);
  layout->setColumnStretch(2, 1);
  return options;
}

void KindDialog::AddButtons(QGridLayout& layout) {
  auto* buttons = new QDialogButtonBox;
  QPushButton* print = buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::AcceptRole);
  QPushButton* classSet = buttons->addButton(QStringLiteral("クラス分を印刷(&C)…"), QDialogButtonBox::ActionRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  print->setObjectName(QStringLiteral("print"));
  classSet->setObjectName(QStringLiteral("classSet"));
  cancel->setObjectName(QStringLiteral("cancel"));
  // Enter prints from the dialog, except in the sheet count, where CountField beeps and accepts
  // the key itself.
  print->setDefault(true);
  // Each button is wired by itself, so the command is known; the box's own accepted and rejected
  // signals are not used.
  connect(print, &QPushButton::clicked, this, [this] { Accept(Command::PrintSheets); });
  connect(classSet, &QPushButton::clicked, this, [this] { Accept(Command::PrintClassSet); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout.addWidget(buttons, 6, 0, 1, 2);
}

void KindDialog::ShowKind() {
  const TSheetType type = Type();
  // Read before the list is cleared, while the old kind's level is still current. With no level
  // shown yet, Level() would answer Mixed and lose the level kept from the last print.
  const SheetLevel level = levels_->currentItem() != nullptr ? Level() : choices_.Kind.Level;
  {
    // Clearing and refilling would otherwise run ShowSample on a half-filled list. ShowKind calls
    // it once at the end, which also covers a new kind whose level lies in the same row as before.
    const QSignalBlocker quiet(levels_);
    levels_->clear();
    for (const SheetLevel offered : RowOf(type).Levels) {
      auto* item = new QListWidgetItem(LevelLabel(offered), levels_);
      item->setData(kLevelRole, static_cast<int>(offered));
    }
    levels_->setCurrentRow(LevelRow(type, level));
  }
  // As high as the most levels a kind has: the sample keeps its place.
  levels_->setFixedHeight(MostLevels() * levels_->sizeHintForRow(0) + 2 * levels_->frameWidth() + 4);
  ShowCounts(type);
  ShowSample();
}

void KindDialog::ShowCounts(TSheetType type) {
  // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
  // loop. Deleting a button also removes it from the grid.
  for (QAbstractButton* count : counts_->buttons()) {
    counts_->removeButton(count);
    delete count;
  }
  auto* grid = static_cast<QGridLayout*>(problemCount_->layout());
  const std::span<const ProblemCount> offered = RowOf(type).Counts;
  // Two columns filled downwards, the first taking the odd one: 5 counts give 3 to a column, so
  // indexes 0 to 2 go left and 3 and 4 go right. With no counts this is 0, but the loop that
  // divides by it does not run.
  const int perColumn = static_cast<int>((offered.size() + 1) / 2);
  const ProblemCount chosen = CountOffered(type, wanted_);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    auto* count = new QRadioButton(ProblemCountLabel(offered[i]));
    count->setObjectName(QStringLiteral("problems%1").arg(NumberOf(offered[i])));
    // The button's id is the number of problems itself, which is what Problems() and the click
    // handler turn back into a ProblemCount.
    counts_->addButton(count, NumberOf(offered[i]));
    grid->addWidget(count, static_cast<int>(i) % perColumn, static_cast<int>(i) / perColumn);
    // Must come before setChecked, whose toggle gives the chosen button strong focus; set
    // afterwards, this would take the Tab stop away again. The button must also be in the group by
    // then for the toggle to be heard.
    count->setFocusPolicy(Qt::ClickFocus);
    if (offered[i] == chosen) count->setChecked(true);
  }
  // The tab order follows the counts, after the options above them.
  QWidget* previous = answers_;
  // New buttons join the end of the tab chain, after the print buttons, so they are linked in
  // again each time the counts are rebuilt.
  for (QAbstractButton* count : counts_->buttons()) {
    setTabOrder(previous, count);
    previous = count;
  }
}

void KindDialog::ShowSample() {
  if (levels_->currentItem() == nullptr) return;
  // The seed is constant, so going back to a kind and level brings back the same sample.
  const Sheet sheet = FillSheet(Type(), Level(), kSampleSeed);
  const ProblemRecord& first = sheet.Problems[1];
  sample_->setText(SampleText(Type(), Problem{first.First, first.Second}));
  if (glyphs_ == nullptr) return;
  const QImage picture = SamplePicture(sheet, *glyphs_);
  // A null picture clears the label, so the previous kind's sample does not linger. Others are
  // scaled to fit 240 by 110 in proportion: 480 by 110 becomes 240 by 55.
  samplePicture_->setPixmap(picture.isNull() ? QPixmap()
                                             : QPixmap::fromImage(picture.scaled(kSamplePictureSize, Qt::KeepAspectRatio,
                                                                                 Qt::SmoothTransformation)));
}

// With nothing current in the tree the index is invalid and yields an invalid QVariant, so the
// kind the dialog was opened with stands in.
TSheetType KindDialog::Type() const {
  const QVariant type = kinds_->currentIndex().data(kTypeRole);
  if (!type.isValid()) return choices_.Kind.Type;
  return static_cast<TSheetType>(type.toInt());
}

SheetLevel KindDialog::Level() const {
  const QListWidgetItem* item = levels_->currentItem();
  if (item == nullptr) return SheetLevel::Mixed;
  return static_cast<SheetLevel>(item->data(kLevelRole).toInt());
}

// checkedId is -1 while no count is checked; a number that is no ProblemCount gives way to the
// count ShowCounts would check.
ProblemCount KindDialog::Problems() const {
  return ProblemCountFromNumber(counts_->checkedId()).value_or(CountOffered(Type(), wanted_));
}

WindowChoices KindDialog::Choices() const {
  // Starts from the choices given, so settings without a control here, such as the preview and the
  // printer, pass through unchanged.
  WindowChoices choices = choices_;
  choices.Kind = KindChoice{Type(), Level(), Problems()};
  // Not limited here: text that is no number gives 0, and the main window's StartClick prints
  // nothing for 0 or less.
  choices.Sheets = sheetCount_->Value();
  choices.NameHeader = nameHeader_->isChecked();
  choices.Answers = answers_->isChecked();
  return choices;
}

// The command is stored before accept() ends the dialog. After a cancel command_ still says
// PrintSheets, so the caller must check the result of exec first.
void KindDialog::Accept(Command command) {
  command_ = command;
  accept();
}

} // namespace morvela
