/*
 * Puts a converting validator in front of the one a line edit already has, so the inner one sees
 * only ASCII forms. Both validator entry points go through asciiNumberText, which maps one
 * character to one.
 */
#include "platform/typednumbers.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace platform {

namespace {

QChar asciiOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) // ０ to ９
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    if (u == 0xFF0E) // ．
        return QChar(u'.');
    if (u == 0xFF0D || u == 0x2212) // － and −
        return QChar(u'-');
    return c;
}

// Converts the typed text, then lets the box's own validator judge it.
class AsciiNumberValidator : public QValidator {
public:
    AsciiNumberValidator(const QValidator *inner, QObject *parent) : QValidator(parent), inner_(inner) {}

    State validate(QString &input, int &pos) const override
    {
        // The length stays the same, so pos still points at the same place.
        input = asciiNumberText(input);
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }

    void fixup(QString &input) const override
    {
        input = asciiNumberText(input);
        if (inner_)
            inner_->fixup(input);
    }

private:
    // Becomes null if the inner validator is deleted; any text is then acceptable.
    QPointer<const QValidator> inner_;
};

} // namespace

QString asciiNumberText(const QString &text)
{
    QString ascii = text;
    for (QChar &c : ascii)
        c = asciiOf(c);
    return ascii;
}

void takeFullWidthNumbers(QLineEdit *box)
{
    // A second call must not wrap the wrapper again.
    if (!box || dynamic_cast<const AsciiNumberValidator *>(box->validator()))
        return;
    // The box does not own its validator; being the parent makes it delete this one.
    box->setValidator(new AsciiNumberValidator(box->validator(), box));
}

} // namespace platform
