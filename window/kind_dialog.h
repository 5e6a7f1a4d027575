#pragma once

#include <QDialog>

#include "outputs/glyph_set.h"
#include "problems/sheet_types.h"
#include "window/window_settings.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QStandardItemModel;
class QTreeView;

namespace morvela {

class CountField;

// ファイル ▸ ほかの筆算プリント…: every kind of sheet, grouped by its operation;
// the levels of the kind chosen, with a sample problem of the kind at the
// level, in words (れい　358＋247) and, given the glyphs, as the page draws
// it; and the options of a picture's click: 枚数, 名前, 答え and the kind's
// own counts of problems. 印刷 or クラス分を印刷… accepts it.
//
// Its controls carry object names: kinds, levels, sample, samplePicture,
// sheetCount, nameHeader, answers, problemCount (each of its counts
// "problems" and the number: problems8), print, classSet, cancel.
class KindDialog final : public QDialog {
  Q_OBJECT

public:
  // What the dialog was accepted with.
  enum class Command { PrintSheets, PrintClassSet };

  // Opens on the window's choices: the kind, level and count printed from it
  // last, the window's 枚数, 名前 and 答え. glyphs: the handwritten pictures
  // the sample is drawn in (none: the sample in words alone).
  KindDialog(const WindowChoices& choices, const GlyphSet* glyphs, QWidget* parent = nullptr);

  // The window's choices with the dialog's kind, level, count, 枚数, 名前
  // and 答え.
  WindowChoices Choices() const;
  Command Accepted() const { return command_; }

private:
  void AddKinds();
  QWidget* AddOptions();
  void AddButtons(QGridLayout& layout);
  // Fills the levels and counts of the kind chosen, keeping the level and
  // the count where the kind has them.
  void ShowKind();
  void ShowCounts(TSheetType type);
  void ShowSample();
  TSheetType Type() const;
  SheetLevel Level() const;
  ProblemCount Problems() const;
  void Accept(Command command);

  WindowChoices choices_;
  const GlyphSet* glyphs_;
  // The count last chosen: a kind that lacks it shows the nearest below.
  ProblemCount wanted_;
  Command command_ = Command::PrintSheets;

  QTreeView* kinds_ = nullptr;
  QStandardItemModel* kindItems_ = nullptr;
  QListWidget* levels_ = nullptr;
  QLabel* sample_ = nullptr;
  QLabel* samplePicture_ = nullptr;
  CountField* sheetCount_ = nullptr;
  QCheckBox* nameHeader_ = nullptr;
  QCheckBox* answers_ = nullptr;
  QGroupBox* problemCount_ = nullptr;
  QButtonGroup* counts_ = nullptr;
};

} // namespace morvela
