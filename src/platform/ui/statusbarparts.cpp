/*
 * Each part is a QLabel in parts_ with its requested width at the same position in widths_, so the
 * two lists must grow together. addPart() leaves the sizing to setPartWidth(), which holds the
 * rules for hidden, fixed and stretching parts. An index out of range is ignored or answered with
 * an empty text or 0.
 */
#include "platform/ui/statusbarparts.h"

#include <QLabel>

namespace platform {

StatusBarParts::StatusBarParts(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int StatusBarParts::addPart(const QString &text, int width)
{
    auto *label = new QLabel(text, this);
    // Keeps text that looks like markup from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(4, 0, 4, 0);
    addWidget(label);
    parts_.append(label);
    // Makes room for the width, which setPartWidth() fills in next.
    widths_.append(0);
    setPartWidth(int(parts_.size()) - 1, width);
    return int(parts_.size()) - 1;
}

void StatusBarParts::setPartText(int index, const QString &text)
{
    if (index >= 0 && index < parts_.size())
        parts_[index]->setText(text);
}

QString StatusBarParts::partText(int index) const
{
    return index >= 0 && index < parts_.size() ? parts_[index]->text() : QString();
}

void StatusBarParts::setPartWidth(int index, int width)
{
    if (index < 0 || index >= parts_.size())
        return;
    QLabel *label = parts_[index];
    widths_[index] = width;
    label->setVisible(width != 0);
    if (width < 0) {
        // Lifts the limits a fixed width may have left; otherwise the label could not stretch.
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        // The stretch factor is given on insertion, so the label is taken out and put back at its
        // own position. removeWidget() hides it, hence the show() below.
        removeWidget(label);
        insertWidget(index, label, 1);
        label->show();
    } else if (width > 0) {
        label->setFixedWidth(width);
    }
}

int StatusBarParts::partWidth(int index) const
{
    return index >= 0 && index < widths_.size() ? widths_[index] : 0;
}

} // namespace platform
