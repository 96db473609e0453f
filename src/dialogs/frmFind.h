#pragma once
// The "Find Text" and "Replace Text" dialogs: they ask for the phrase (and its replacement) and the
// search options; the main window searches the editor with TextSearch and reports what is not found.

#include <optional>

#include <QDialog>

#include "dialogs/TextSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

struct TFindRequest {
    QString Phrase;
    TSearchOptions Options;
};

class Tfrmfind : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfind(QWidget* Parent = nullptr);

    // Selected: the editor's selected text; 1 to 29 characters become the phrase.
    std::optional<TFindRequest> Run(const QString& Selected);
    void Prepare(const QString& Selected);
    TFindRequest Request() const;

    QLineEdit* Edit1 = nullptr;
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* BitBtn3 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
};

struct TReplaceRequest {
    QString Phrase;
    QString Replacement;
    TSearchOptions Options;
    bool All = false;
};

class TfrmReplace : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReplace(QWidget* Parent = nullptr);

    std::optional<TReplaceRequest> Run(const QString& Selected);
    void Prepare(const QString& Selected);
    TReplaceRequest Request() const;

    QLineEdit* Edit1 = nullptr; // the phrase
    QLineEdit* Edit2 = nullptr; // the replacement
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* BitBtnReplaceAll = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

private:
    bool FAll = false;
};

// "Go to line...": a line number 1..Count.
class TfrmEnterNumber : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnterNumber(QWidget* Parent = nullptr);
    // The chosen line number (1-based), or nothing for Cancel.
    std::optional<int> Run(int Count);
    void Prepare(int Count);
    int Position() const;

    QLineEdit* Edit1 = nullptr;
    class TUpDown* UpDown1 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

private:
    int FCount = 1;
};
