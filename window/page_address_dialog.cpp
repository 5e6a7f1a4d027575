/*
 * Asks for a web page address in a modal text dialog and refuses to close on OK while the address
 * is unusable. The typed text is trimmed and passed to PageAddressProblem, which turns a fault
 * from CheckPageAddress into a message. An empty message lets the dialog accept, and the address
 * is read from it after exec returns.
 */
#include "window/page_address_dialog.h"

#include <QInputDialog>
#include <QLineEdit>

#include "sheet/answer_qr.h"

namespace morvela {
namespace {

const QString kPrompt = QStringLiteral(
    "ブラウザ版のページのアドレスを入力してください（https:// または http:// で始まるもの）。\n"
    "答え合わせQRコードは、そのシートの解答ページを開くリンクになります。\n"
    "空にすると、QRコードには答えが文字で入ります。");

class PageAddressDialog final : public QInputDialog {
public:
  PageAddressDialog(QWidget* parent, const QString& current) : QInputDialog(parent) {
    setWindowTitle(QStringLiteral("ブラウザ版のアドレス"));
    setLabelText(kPrompt);
    setInputMode(QInputDialog::TextInput);
    setTextValue(current);
    setOkButtonText(QStringLiteral("OK"));
    setCancelButtonText(QStringLiteral("キャンセル"));
    // Room to see a whole address.
    resize(560, sizeHint().height());
  }

  const QString& Address() const { return address_; }

  // Accepting and cancelling both end here, so returning without the base call keeps the dialog
  // open.
  void done(int result) override {
    if (result == QDialog::Accepted) {
      const QString typed = textValue().trimmed();
      if (const QString problem = PageAddressProblem(typed); !problem.isEmpty()) {
        // Built from kPrompt each time, so a second refusal replaces the earlier reason instead of
        // piling up under it.
        setLabelText(kPrompt + QStringLiteral("\n\n") + problem);
        if (auto* field = findChild<QLineEdit*>()) {
          field->setFocus(Qt::OtherFocusReason);
          field->selectAll();
        }
        return;
      }
      // Kept trimmed, since textValue() would still hold any spaces typed around the address.
      address_ = typed;
    }
    QInputDialog::done(result);
  }

private:
  QString address_;
};

} // namespace

QString PageAddressProblem(const QString& address) {
  // An empty address is accepted before CheckPageAddress sees it.
  if (address.isEmpty()) return {};
  const auto fault = CheckPageAddress(address.toStdString());
  if (!fault) return {};
  switch (*fault) {
  case PageAddressFault::NotWeb:
    return QStringLiteral("「%1」はページのアドレスとして使えません。https:// または http:// で始めてください。").arg(address);
  case PageAddressFault::Fragment:
    return QStringLiteral("「%1」には # があります。# とその後ろを除いて入力してください。").arg(address);
  case PageAddressFault::Space:
    return QStringLiteral("アドレスに空白や制御文字は使えません。");
  case PageAddressFault::TooLong:
    return QStringLiteral("アドレスが長すぎます（%1 バイトまで）。").arg(kLongestPageAddress);
  }
  return {};
}

std::optional<QString> AskPageAddress(QWidget* parent, const QString& current) {
  PageAddressDialog dialog(parent, current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Address();
}

} // namespace morvela
