#include "main/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <memory>

namespace {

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

QFileDialog* MakeDialog(QWidget* owner, const TFileDialogRequest& r)
{
    auto* d = new QFileDialog(owner, r.Caption);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!r.InitialFolder.isEmpty() && QDir(r.InitialFolder).exists())
        d->setDirectory(r.InitialFolder);
    if (!r.FileName.isEmpty())
        d->selectFile(r.FileName);
    d->setDefaultSuffix(r.DefaultSuffix);
    d->setNameFilter(r.Filter);
    return d;
}

} // namespace

TPromptAnswer TUserPrompts::ConfirmYesNoCancel(QWidget* owner, const QString& text)
{
    return FromButton(QMessageBox::question(owner, QApplication::applicationName(), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

TPromptAnswer TUserPrompts::ConfirmYesNo(QWidget* owner, const QString& text)
{
    return FromButton(QMessageBox::question(
        owner, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
}

void TUserPrompts::Error(QWidget* owner, const QString& text)
{
    QMessageBox::critical(owner, QApplication::applicationName(), text, QMessageBox::Ok);
}

void TUserPrompts::Message(QWidget* owner, const QString& text)
{
    QMessageBox::information(owner, QApplication::applicationName(), text, QMessageBox::Ok);
}

QString TUserPrompts::OpenFileName(QWidget* owner, const TFileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> d(MakeDialog(owner, request));
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::AnyFile); // a missing file gets the program's own message
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}

QString TUserPrompts::SaveFileName(QWidget* owner, const TFileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> d(MakeDialog(owner, request));
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontConfirmOverwrite, !request.WarnOverwrite);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}
