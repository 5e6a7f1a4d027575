#pragma once

#include <QDialog>

#include "problems/review.h"
#include "window/window_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace morvela {

class CountField;

// ファイル ▸ まとめプリント…: a review sheet (まとめ) of several kinds. The
// ready-made reviews of the year's units, each showing its parts (大問), in
// large print (大きな字) or not; and one's own (自分で作る): parts of a kind, a
// level and a number of problems, added, removed and moved up and down,
// saved under a name to a file and opened from one. Changing a ready-made
// review's parts makes them one's own. 枚数, 名前 and 答え as the window's;
// what keeps the review from printing is said under the parts. 印刷 or
// クラス分を印刷… accepts it.
//
// Its controls carry object names: reviews (the list, one's own last),
// parts (a row a part: its kind, level and count), addPart, removePart,
// partUp, partDown, reviewName, save, open, largePrint, sheetCount,
// nameHeader, answers, problem, print, classSet, cancel.
class ReviewDialog final : public QDialog {
  Q_OBJECT

public:
  enum class Command { PrintSheets, PrintClassSet };

  ReviewDialog(const WindowChoices& choices, QWidget* parent = nullptr);

  // The window's choices with the dialog's review, 枚数, 名前 and 答え.
  WindowChoices Choices() const;
  Command Accepted() const { return command_; }

protected:
  // A part's control taking the focus makes its row the current one.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void AddReviews();
  QWidget* AddParts();
  QWidget* AddOptions();
  void AddButtons();
  // Shows the parts of the review chosen in the list.
  void ShowReview();
  void ShowParts(const std::vector<ReviewPart>& parts);
  void AddPartRow(int row, const ReviewPart& part);
  void ShowLevels(int row, SheetLevel wanted);
  // The parts as the table shows them.
  std::vector<ReviewPart> PartsShown() const;
  // After an edit of the parts: they are one's own.
  void Edited();
  void AddPart();
  void RemovePart();
  void MovePart(int by);
  void Save();
  void Open();
  void ShowProblem();
  ReviewChoice Chosen() const;
  void Accept(Command command);

  WindowChoices choices_;
  ReviewChoice review_;
  Command command_ = Command::PrintSheets;
  bool showing_ = false;

  QListWidget* reviews_ = nullptr;
  QTableWidget* parts_ = nullptr;
  QPushButton* addPart_ = nullptr;
  QPushButton* removePart_ = nullptr;
  QPushButton* partUp_ = nullptr;
  QPushButton* partDown_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* largePrint_ = nullptr;
  CountField* sheetCount_ = nullptr;
  QCheckBox* nameHeader_ = nullptr;
  QCheckBox* answers_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* classSet_ = nullptr;
};

} // namespace morvela
