/*
 * Puts short questions and notices to the user and hands the answers back as plain values. Each
 * dialog is built on the stack and run by exec, so a caller waits for the answer while Qt still
 * delivers events. A yes-or-no question gives true only for Yes, and a question with a richer
 * answer gives an empty optional when cancelled. The sheet code has a dialog class of its own,
 * because its input is checked before the dialog may close; the names file is read only after its
 * dialog has closed.
 */
#include "window/window_dialogs.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "names/names_file.h"
#include "window/window_texts.h"

namespace morvela {

// A name not in use returns true without a box. Otherwise only Yes does: Escape counts as No, the
// one button with the No role.
bool MayReplaceFile(QWidget* parent, const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"),
                  QStringLiteral("「%1」はもうあります。\n置き換えますか？").arg(QFileInfo(fileName).fileName()),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // The question shows the bare file name; the full path here tells apart files of the same name
  // in different folders.
  box.setInformativeText(QFileInfo(fileName).absoluteFilePath());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool MayPrintMany(QWidget* parent, std::int64_t pages) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"), ManyPagesQuestion(pages),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // Japanese whether or not Qt's own translation is installed.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
  // Enter pressed without reading prints nothing.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void SayTooManyToPreview(QWidget* parent, std::int64_t most) {
  QMessageBox::information(parent, QStringLiteral("Morvela"),
                           QStringLiteral("プレビューできるのは %1 ページまでです。\n"
                                          "枚数を減らすか、設定 ▸ 印刷前にプレビュー を外してください。")
                               .arg(most));
}

// The answer is only returned; stopping the run and closing the window are left to the caller.
bool MayStopToClose(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"),
                  QStringLiteral("印刷中です。\n印刷を中止してウィンドウを閉じますか？"),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  // A window of its own: usable while the main window is disabled.
  box.setEnabled(true);
  return box.exec() == QMessageBox::Yes;
}

namespace {

// Kept apart from the label, so that each refusal is added to the bare prompt and not to the
// reason before it.
const QString kSheetCodePrompt = QStringLiteral(
    "プリントの下に印刷されたシート番号（12 文字または 14 文字、まとめプリントは 13 文字か 16 文字以上）を入力してください。");

// The code is read when 次へ is pressed: a code that names no sheet keeps
// the dialog open with what was typed, and the reason under the prompt.
class SheetCodeDialog final : public QInputDialog {
public:
  explicit SheetCodeDialog(QWidget* parent) : QInputDialog(parent) {
    setWindowTitle(QStringLiteral("シート番号から印刷"));
    setLabelText(kSheetCodePrompt);
    setInputMode(QInputDialog::TextInput);
    setOkButtonText(QStringLiteral("次へ"));
    setCancelButtonText(QStringLiteral("キャンセル"));
    // The buttons exist once the input mode is set.
    if (auto* buttons = findChild<QDialogButtonBox*>()) next_ = buttons->button(QDialogButtonBox::Ok);
    connect(this, &QInputDialog::textValueChanged, this, &SheetCodeDialog::EnableNext);
    // textValueChanged fires only on a change, so the state for the starting text is set by hand.
    EnableNext(textValue());
  }

  // Empty until done has accepted a code.
  const std::optional<AnyCode>& Code() const { return code_; }

  // Both buttons end here, as QDialog's accept and reject call done. Returning without calling the
  // base keeps the dialog open, and exec goes on waiting.
  void done(int result) override {
    if (result == QDialog::Accepted) {
      const QString typed = textValue().trimmed();
      if (typed.isEmpty()) return;
      const auto decoded = DecodeAnyCode(typed.toStdString());
      if (const auto* error = std::get_if<SheetCodeError>(&decoded)) {
        setLabelText(kSheetCodePrompt + QStringLiteral("\n\n") + SheetCodeProblem(typed, *error));
        // The refused text is selected whole, so typing replaces it while a small slip can still
        // be corrected.
        if (auto* field = findChild<QLineEdit*>()) {
          field->setFocus(Qt::OtherFocusReason);
          field->selectAll();
        }
        return;
      }
      // The error has returned above, so what is not a review's code is read as a sheet's;
      // std::get would throw on any further alternative.
      if (const auto* review = std::get_if<ReviewCode>(&decoded))
        code_ = *review;
      else
        code_ = std::get<SheetCode>(decoded);
    }
    QInputDialog::done(result);
  }

private:
  // Trims as done does, so that a text of spaces alone counts as empty in both.
  void EnableNext(const QString& text) {
    if (next_ != nullptr) next_->setEnabled(!text.trimmed().isEmpty());
  }

  // Owned by the button box; while null, EnableNext does nothing.
  QPushButton* next_ = nullptr;
  std::optional<AnyCode> code_;
};

} // namespace

std::optional<AnyCode> AskSheetCode(QWidget* parent) {
  SheetCodeDialog dialog(parent);
  // Accepted is reached only through done, after code_ was set, so the optional returned below
  // holds a code.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Code();
}

std::optional<KeyPages> AskKeyOfSheet(QWidget* parent, const QString& code) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("シート番号から印刷"),
                  QStringLiteral("シート番号 %1 の何を印刷しますか？").arg(code), QMessageBox::NoButton, parent);
  QPushButton* sheet = box.addButton(QStringLiteral("プリント"), QMessageBox::AcceptRole);
  QPushButton* key = box.addButton(QStringLiteral("解答ページ"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(sheet);
  box.exec();
  // Both printing buttons have the accept role, so the pointer clicked tells them apart. Cancel
  // and Escape match neither and fall through to nullopt.
  if (box.clickedButton() == sheet) return KeyPages::None;
  if (box.clickedButton() == key) return KeyPages::Only;
  return std::nullopt;
}

std::optional<std::vector<std::string>> AskClassNames(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("名簿ファイルを選ぶ"), QDir::homePath(),
                     QStringLiteral("名簿ファイル (*.txt *.csv *.tsv);;すべてのファイル (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString fileName = dialog.selectedFiles().front();
  try {
    // encodeName turns the name into the bytes the file system uses. Only NamesError is caught
    // here; another exception would pass to the caller.
    return ReadNamesFile(QFile::encodeName(fileName).toStdString());
  } catch (const NamesError& error) {
    QMessageBox::warning(parent, QStringLiteral("Morvela"), NamesProblem(fileName, error));
    return std::nullopt;
  }
}

std::optional<TSheetType> AskSheetType(QWidget* parent, qsizetype names) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("クラス分を印刷"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(
      QStringLiteral("%1 人分のプリントを 1 人 1 枚ずつ印刷します。\nプリントの種類を選んでください。").arg(names)));
  // The other kinds have levels and counts of their own, chosen in their dialog.
  auto* otherKinds = new QLabel(QStringLiteral("たし算・ひき算・わり算などのクラス分は、ファイル ▸ ほかの筆算プリント… の"
                                               "「クラス分を印刷」から印刷できます。"));
  otherKinds->setWordWrap(true);
  QButtonGroup types;
  for (const SheetTypeRow& row : kButtonTypes) {
    auto* choice = new QRadioButton(SheetTypeLabel(row.Type));
    // The type's own value is the button's id, so the checked id casts straight back to the type:
    // a type of value 3 gets id 3. The value -1 would not do, as Qt takes it for "no id given".
    types.addButton(choice, static_cast<int>(row.Type));
    layout->addWidget(choice);
  }
  // Needs at least one row in kButtonTypes. With the first choice checked and the group exclusive,
  // one is always checked, and checkedId below never gives its -1 for none.
  types.buttons().front()->setChecked(true);
  layout->addWidget(otherKinds);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("印刷"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return static_cast<TSheetType>(types.checkedId());
}

void ShowHelp(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("使い方"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* page = new QTextBrowser;
  page->setHtml(HelpPage());
  layout->addWidget(page);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  // Close has the reject role, so the box emits rejected and not accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 520);
  dialog.exec();
}

void ShowAbout(QWidget* parent, const QString& version) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("バージョン情報"), AboutText(version), QMessageBox::Ok,
                  parent);
  // Takes the place of the Information icon; without a parent the empty pixmap leaves the box with
  // no icon.
  box.setIconPixmap(parent != nullptr ? parent->windowIcon().pixmap(64, 64) : QPixmap());
  box.exec();
}

} // namespace morvela
