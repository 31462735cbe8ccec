/*
 * Shows the program's message, input, file, colour and form dialogs, each behind one replaceable
 * hook. When a hook is set, a call packs its arguments into a DialogRequest and answers from what
 * the hook returns, and no window opens; otherwise the Qt dialog runs modally over the active
 * window. Callers get the same kind of result either way, and a cancelled input or colour dialog
 * leaves their variable untouched.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {
namespace {

// Returned by reference so that setDialogHook() can replace the one instance that every dialog
// function consults.
DialogHook &hook()
{
    static DialogHook instance;
    return instance;
}

QWidget *dialogParent()
{
    // Null when no window of the program is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

int showMessage(const QString &text, int style, const QString &caption, bool hasCaption)
{
    if (hook()) {
        DialogRequest request;
        request.kind = DialogRequest::Message;
        request.text = text;
        // A message without a caption reaches the hook with a null one; the real box shows the
        // application name instead.
        request.caption = hasCaption ? caption : QString();
        request.style = style;
        return hook()(request).button;
    }
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setWindowTitle(hasCaption ? caption : QCoreApplication::applicationName());
    // The style is a sum of two parts: the high four bits choose the icon, the low four the
    // buttons. Style 36 is 32 + 4, a question icon with Yes and No. A value not listed gives no
    // icon, or a lone OK button.
    switch (style & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (style & 0x0F) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Qt's button values are turned into the Answer constants, so callers don't depend on Qt's
    // numbers.
    switch (box.exec()) {
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    default: return AnswerOk;
    }
}

QString runFileDialog(DialogRequest::Kind kind, const QString &caption, const QString &folder,
                      const QString &filter)
{
    if (hook()) {
        DialogRequest request;
        request.kind = kind;
        request.caption = caption;
        request.startText = folder;
        request.filter = filter;
        const DialogAnswer answer = hook()(request);
        // A refused request gives a null text, as Qt's file dialogs do on cancel, so callers need
        // one test for both paths.
        return answer.accepted ? answer.text : QString();
    }
    if (kind == DialogRequest::OpenFile)
        return QFileDialog::getOpenFileName(dialogParent(), caption, folder, filter);
    return QFileDialog::getSaveFileName(dialogParent(), caption, folder, filter);
}

} // namespace

QString productTitle()
{
    return QStringLiteral("Quorvel电子病历管理系统");
}

int messageBox(const QString &text, int style, const QString &caption)
{
    return showMessage(text, style, caption, true);
}

int messageBoxWithoutCaption(const QString &text, int style)
{
    return showMessage(text, style, QString(), false);
}

// text is both the starting value and the result. The return value tells an accepted empty text
// from a cancel, which leaves text as it was.
bool inputBox(const QString &prompt, const QString &caption, QString &text)
{
    if (hook()) {
        DialogRequest request;
        request.kind = DialogRequest::Input;
        request.text = prompt;
        request.caption = caption;
        request.startText = text;
        const DialogAnswer answer = hook()(request);
        if (answer.accepted)
            text = answer.text;
        return answer.accepted;
    }
    bool ok = false;
    const QString result = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, text, &ok);
    if (ok)
        text = result;
    return ok;
}

QString openFileDialog(const QString &caption, const QString &folder, const QString &filter)
{
    return runFileDialog(DialogRequest::OpenFile, caption, folder, filter);
}

QString saveFileDialog(const QString &caption, const QString &folder, const QString &filter)
{
    return runFileDialog(DialogRequest::SaveFile, caption, folder, filter);
}

bool chooseColour(const QColor &initial, QColor &chosen, const QString &caption)
{
    if (hook()) {
        DialogRequest request;
        request.kind = DialogRequest::Colour;
        request.caption = caption;
        request.colour = initial;
        const DialogAnswer answer = hook()(request);
        if (answer.accepted)
            chosen = answer.colour;
        return answer.accepted;
    }
    const QColor colour = QColorDialog::getColor(initial, dialogParent(), caption);
    // Qt reports a cancelled colour dialog as an invalid colour, so chosen is written only after
    // this test.
    if (!colour.isValid())
        return false;
    chosen = colour;
    return true;
}

// With a hook set, the form is never executed: the hook receives a pointer to it, can work on it
// directly, and its button value stands in for the result code of exec(). The form stays the
// caller's.
int runModalForm(QDialog &form)
{
    if (hook()) {
        DialogRequest request;
        request.kind = DialogRequest::Form;
        request.caption = form.windowTitle();
        request.form = &form;
        return hook()(request).button;
    }
    return form.exec();
}

// An empty hook brings the real dialogs back.
void setDialogHook(DialogHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform
