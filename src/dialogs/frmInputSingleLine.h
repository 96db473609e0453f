#pragma once
// A one-line text prompt: the caption asks, the edit answers. Typing can be limited to letters,
// digits, blanks and hyphens, and to a length.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmInputSingleLine : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputSingleLine(QWidget* Parent = nullptr);

    // The answer on OK; an empty text for Cancel, Esc or any other way out.
    QString Run(const QString& Caption, const QString& Text, bool FilterInput, int LengthLimit);
    void Prepare(const QString& Caption, const QString& Text, bool FilterInput, int LengthLimit);
    // What OK leaves in the edit.
    QString Answer() const;

    bool FilterInput = true;
    int LengthLimit = 0;
    QLineEdit* edtSingleLine = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Letters, digits, blank and "-" (and Backspace, for typing).
bool IsSingleLineChar(QChar C);
// The text with every character the filter does not allow removed.
QString FilterSingleLine(const QString& Text);
