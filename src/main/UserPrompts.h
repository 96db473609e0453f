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
    virtual TPromptAnswer ConfirmYesNoCancel(QWidget* owner, const QString& text);
    // Yes and No.
    virtual TPromptAnswer ConfirmYesNo(QWidget* owner, const QString& text);
    virtual void Error(QWidget* owner, const QString& text);
    virtual void Message(QWidget* owner, const QString& text);
    // Empty when cancelled.
    virtual QString OpenFileName(QWidget* owner, const TFileDialogRequest& request);
    virtual QString SaveFileName(QWidget* owner, const TFileDialogRequest& request);
};
