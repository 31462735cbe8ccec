#pragma once
// The standard dialogs every part of the program uses. Each one can be scripted by a hook,
// so tests answer them instead of blocking, and can read what was shown.
#include <QColor>
#include <QString>
#include <functional>

class QDialog;

namespace platform {

// The caption of message boxes unless a caller names another or none.
QString productTitle();

// Answers of message boxes, numbered as the styles' buttons.
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// style: buttons in the low digit (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No) plus an icon
// (16 error, 32 question, 48 warning, 64 information): 1, 4, 16, 33, 36, 64 and so on.
int messageBox(const QString &text, int style = 0, const QString &caption = productTitle());
// A box that names no caption: it shows the platform's default title.
int messageBoxWithoutCaption(const QString &text, int style = 0);

// A one-line input box. Returns false when cancelled; text holds the start text and the result.
bool inputBox(const QString &prompt, const QString &caption, QString &text);

// File dialogs; an empty result means cancelled. filter as Qt's ("文档 (*.ewd);;文本 (*.txt)").
QString openFileDialog(const QString &caption, const QString &folder, const QString &filter);
QString saveFileDialog(const QString &caption, const QString &folder, const QString &filter);

// The colour chooser. Returns false when closed without a choice.
bool chooseColour(const QColor &initial, QColor &chosen, const QString &caption = QString());

// Runs a form modally and returns its result (QDialog::Accepted or Rejected).
int runModalForm(QDialog &form);

// ---- scripting, for tests ----
struct DialogRequest {
    enum Kind { Message, Input, OpenFile, SaveFile, Colour, Form };
    Kind kind = Message;
    QString text;      // message or prompt
    QString caption;   // empty when the box names none
    int style = 0;
    QString filter;
    QString startText; // input box start text, file dialog folder
    QColor colour;
    QDialog *form = nullptr;
};
struct DialogAnswer {
    int button = AnswerOk;  // message boxes: an answer; forms: the result code
    bool accepted = true;   // input, file and colour dialogs
    QString text;           // input text or file path
    QColor colour;
};
using DialogHook = std::function<DialogAnswer(const DialogRequest &)>;
// While a hook is set every dialog goes to it instead of the screen.
void setDialogHook(DialogHook hook);

} // namespace platform
