#pragma once

class QCoreApplication;
class QTranslator;

namespace morvela {

// Makes Qt's own dialogs (printer setup, file, message boxes) speak
// Japanese, whatever the system's locale: installs Qt's Japanese
// translations, where they are installed (Debian's qt6-translations-l10n).
// Returns the translator installed, owned by the application, or nullptr
// when the translations are not installed.
QTranslator* UseJapanese(QCoreApplication& app);

} // namespace morvela
