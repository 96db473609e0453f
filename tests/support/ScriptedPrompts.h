/*
 * Both confirm calls draw from one queue, so a script lists its answers in the order the questions
 * come, whatever their kind. Questions, errors and messages share one log. The file dialogs return
 * preset names instead and keep just the latest request.
 */
#pragma once
// Answers the window's questions and dialogs from a script and remembers what it was told.

#include <QStringList>
#include <deque>

#include "main/UserPrompts.h"

class TScriptedPrompts : public TUserPrompts {
public:
    std::deque<TPromptAnswer> Answers; // Cancel once the script runs out
    QStringList Shown;
    QString OpenName, SaveName;
    int SaveDialogs = 0;
    TFileDialogRequest LastRequest;

    TPromptAnswer ConfirmYesNoCancel(QWidget*, const QString& text) override { return Answer(text); }
    TPromptAnswer ConfirmYesNo(QWidget*, const QString& text) override { return Answer(text); }
    void Error(QWidget*, const QString& text) override { Shown << text; }
    void Message(QWidget*, const QString& text) override { Shown << text; }
    QString OpenFileName(QWidget*, const TFileDialogRequest& r) override
    {
        LastRequest = r;
        return OpenName;
    }
    QString SaveFileName(QWidget*, const TFileDialogRequest& r) override
    {
        ++SaveDialogs;
        LastRequest = r;
        return SaveName;
    }

private:
    // Logs the text before looking at the queue, so a question left without a scripted answer
    // still appears in Shown.
    TPromptAnswer Answer(const QString& text)
    {
        Shown << text;
        if (Answers.empty())
            return TPromptAnswer::Cancel;
        const TPromptAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
};
