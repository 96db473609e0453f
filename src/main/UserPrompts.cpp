/*
 * Turns each question, message and file choice into a Qt dialog and hands back a plain answer. The
 * message methods go through ShowPlainMessage with the application name as title, and FromButton
 * translates the button of a question. Both file methods share MakeDialog, then set their own mode
 * and run the dialog until the user is done.
 */
#include "main/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "dialogs/PlainMessageBox.h"

#include <memory>

namespace {

// Whatever is not Yes, No or Ok counts as Cancel, so an unexpected button never passes for
// consent.
TPromptAnswer FromButton(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Yes:
        return TPromptAnswer::Yes;
    case QMessageBox::No:
        return TPromptAnswer::No;
    case QMessageBox::Ok:
        return TPromptAnswer::Ok;
    default:
        return TPromptAnswer::Cancel;
    }
}

// The caller owns the dialog, also when Owner is null.
QFileDialog* MakeDialog(QWidget* Owner, const TFileDialogRequest& r)
{
    auto* d = new QFileDialog(Owner, r.Caption);
    // The callers hold the dialog in a unique_ptr and read selectedFiles after exec, so it must
    // not delete itself on closing.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // A folder that is gone is skipped, leaving Qt's own starting folder.
    if (!r.InitialFolder.isEmpty() && QDir(r.InitialFolder).exists())
        d->setDirectory(r.InitialFolder);
    if (!r.FileName.isEmpty())
        d->selectFile(r.FileName);
    d->setDefaultSuffix(r.DefaultSuffix);
    d->setNameFilter(r.Filter);
    return d;
}

} // namespace

TPromptAnswer TUserPrompts::ConfirmYesNoCancel(QWidget* Owner, const QString& Text)
{
    return FromButton(ShowPlainMessage(Owner, QMessageBox::Question, QApplication::applicationName(), Text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

TPromptAnswer TUserPrompts::ConfirmYesNo(QWidget* Owner, const QString& Text)
{
    return FromButton(ShowPlainMessage(Owner, QMessageBox::Question, QApplication::applicationName(), Text,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
}

void TUserPrompts::Error(QWidget* Owner, const QString& Text)
{
    ShowPlainMessage(Owner, QMessageBox::Critical, QApplication::applicationName(), Text);
}

void TUserPrompts::Message(QWidget* Owner, const QString& Text)
{
    ShowPlainMessage(Owner, QMessageBox::Information, QApplication::applicationName(), Text);
}

QString TUserPrompts::OpenFileName(QWidget* Owner, const TFileDialogRequest& Request)
{
    std::unique_ptr<QFileDialog> d(MakeDialog(Owner, Request));
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::AnyFile); // a missing file gets the program's own message
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}

QString TUserPrompts::SaveFileName(QWidget* Owner, const TFileDialogRequest& Request)
{
    std::unique_ptr<QFileDialog> d(MakeDialog(Owner, Request));
    d->setAcceptMode(QFileDialog::AcceptSave);
    // Qt's option is the negative one, hence the inversion.
    d->setOption(QFileDialog::DontConfirmOverwrite, !Request.WarnOverwrite);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}
