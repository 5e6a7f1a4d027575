/*
 * Asks the window's modal questions and shows its help and version boxes. Each dialog lives on the
 * stack, runs with exec() and is gone when its function returns, so no state passes between calls.
 * Yes/no questions answer with a bool; the others give an optional that is empty when the user
 * cancels, which callers must test first.
 */
#include "ui/window_dialogs.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/window_texts.h"

namespace morvela {

// A name not yet taken gives true without a question. Escape counts as No, since No is the box's
// only refusing button.
bool MayReplaceFile(QWidget* parent, const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"),
                  QStringLiteral("「%1」はもうあります。\n置き換えますか？").arg(QFileInfo(fileName).fileName()),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // The question names the file without its folder, so the full path here tells apart equal names
  // in different folders.
  box.setInformativeText(QFileInfo(fileName).absoluteFilePath());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// Asks on every call; whether the page count is large enough to ask about is the caller's
// decision.
bool MayPrintMany(QWidget* parent, std::int64_t pages) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"), ManyPagesQuestion(pages),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // Japanese whether or not Qt's own translation is installed.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The text comes back trimmed but unchecked. Confirming an empty field gives an empty string,
// while cancelling gives nullopt.
std::optional<QString> AskSheetCode(QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("シート番号から印刷"));
  dialog.setLabelText(QStringLiteral("プリントの下に印刷されたシート番号（12 文字）を入力してください。"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setOkButtonText(QStringLiteral("次へ"));
  dialog.setCancelButtonText(QStringLiteral("キャンセル"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().trimmed();
}

// False means the sheet, true its key page. Test has_value() first: an optional holding false
// still counts as true in a condition.
std::optional<bool> AskKeyOfSheet(QWidget* parent, const QString& code) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("シート番号から印刷"),
                  QStringLiteral("シート番号 %1 の何を印刷しますか？").arg(code), QMessageBox::NoButton, parent);
  QPushButton* sheet = box.addButton(QStringLiteral("プリント"), QMessageBox::AcceptRole);
  QPushButton* key = box.addButton(QStringLiteral("解答ページ"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(sheet);
  box.exec();
  // Both choices share AcceptRole, so the clicked button itself is compared, not the result of
  // exec().
  if (box.clickedButton() == sheet) return false;
  if (box.clickedButton() == key) return true;
  return std::nullopt;
}

std::optional<TSheetType> AskSheetType(QWidget* parent, qsizetype names) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("クラス分を印刷"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(
      QStringLiteral("%1 人分のプリントを 1 人 1 枚ずつ印刷します。\nプリントの種類を選んでください。").arg(names)));
  // The group only tracks the buttons; the layout hands them to the dialog, which deletes them.
  QButtonGroup types;
  for (const SheetTypeRow& row : SheetTypes) {
    auto* choice = new QRadioButton(SheetTypeLabel(row.Type));
    // The type's enum value serves as button id, so checkedId() can be cast straight back below.
    types.addButton(choice, static_cast<int>(row.Type));
    layout->addWidget(choice);
  }
  // One button is checked from the start and the group is exclusive, so checkedId() has a type to
  // give on OK.
  types.buttons().front()->setChecked(true);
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
  // Close has the reject role, so rejected is the signal it sends.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 520);
  dialog.exec();
}

void ShowAbout(QWidget* parent, const QString& version) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("バージョン情報"), AboutText(version), QMessageBox::Ok,
                  parent);
  box.setIconPixmap(parent != nullptr ? parent->windowIcon().pixmap(64, 64) : QPixmap());
  box.exec();
}

} // namespace morvela
