#pragma once
// Every question, message and file dialog of the main window goes through this interface,
// so a test can answer them instead of a user.

#include <QString>

class QWidget;

enum class TPromptAnswer { Yes, No, Cancel, Ok };

struct TFileDialogRequest {
    QString Caption;
    QString FileName;      // starting name
    QString InitialFolder; // used when it exists
    QString DefaultSuffix; // without the dot
    QString Filter;        // Qt form: "Title files (*.ext );;All Files (*)"
    bool WarnOverwrite = false;
};

class TUserPrompts {
public:
    virtual ~TUserPrompts() = default;
    // Yes, No and Cancel.
    virtual TPromptAnswer ConfirmYesNoCancel(QWidget* Owner, const QString& Text);
    // Yes and No.
    virtual TPromptAnswer ConfirmYesNo(QWidget* Owner, const QString& Text);
    virtual void Error(QWidget* Owner, const QString& Text);
    virtual void Message(QWidget* Owner, const QString& Text);
    // Empty when cancelled.
    virtual QString OpenFileName(QWidget* Owner, const TFileDialogRequest& Request);
    virtual QString SaveFileName(QWidget* Owner, const TFileDialogRequest& Request);
};
