#pragma once

class QCoreApplication;

namespace morvela {

// Makes Qt's own dialogs (printer setup, file, message boxes) speak
// Japanese, whatever the system's locale: installs Qt's Japanese
// translations, where they are installed (Debian's qt6-translations-l10n).
// Returns false when they are not.
bool UseJapanese(QCoreApplication& app);

} // namespace morvela
