#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace morvela {

// 設定 ▸ ブラウザ版のアドレス…: the address of the browser page, for the links
// of the QR codes. Opens on the current one; an address that cannot be the
// page's keeps the dialog open with the reason. An empty field clears it (the
// QR codes then hold the answers). Nothing when cancelled.
std::optional<QString> AskPageAddress(QWidget* parent, const QString& current);

// Why the address cannot be the page's, in the window's words; empty when it can.
QString PageAddressProblem(const QString& address);

} // namespace morvela
