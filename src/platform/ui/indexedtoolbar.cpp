/*
 * Buttons and separators share one list, entries_, so the number handed out on adding is the
 * position in that list, and separators use up numbers too. The other methods look a number up
 * through entry(), and its null for a number out of range becomes a no-op, false or an empty text.
 * A user's click and click() both end in the handler connected in appendButton, which emits
 * buttonClicked.
 */
#include "platform/ui/indexedtoolbar.h"

#include <QAction>

namespace platform {

IndexedToolBar::IndexedToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int IndexedToolBar::appendButton(const QString &caption, const QIcon &icon)
{
    const int index = int(entries_.size());
    QAction *action = addAction(icon, caption);
    // Pressed state is shown by the program (the bold button), not by a click.
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, action, index] {
        // A checkable action has already flipped its state when triggered arrives, so this flips
        // it back. setChecked() does not raise triggered, so the handler is not entered again.
        action->setChecked(!action->isChecked());
        emit buttonClicked(index);
    });
    entries_.append(action);
    return index;
}

int IndexedToolBar::appendSeparator()
{
    entries_.append(addSeparator());
    return int(entries_.size()) - 1;
}

QAction *IndexedToolBar::entry(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index] : nullptr;
}

bool IndexedToolBar::isSeparator(int index) const
{
    const QAction *action = entry(index);
    return action && action->isSeparator();
}

QString IndexedToolBar::caption(int index) const
{
    const QAction *action = entry(index);
    return action ? action->text() : QString();
}

void IndexedToolBar::setButtonVisible(int index, bool visible)
{
    if (QAction *action = entry(index))
        action->setVisible(visible);
}

bool IndexedToolBar::isButtonVisible(int index) const
{
    const QAction *action = entry(index);
    return action && action->isVisible();
}

void IndexedToolBar::setButtonPressed(int index, bool pressed)
{
    QAction *action = entry(index);
    if (action && !action->isSeparator())
        action->setChecked(pressed);
}

bool IndexedToolBar::isButtonPressed(int index) const
{
    const QAction *action = entry(index);
    return action && action->isChecked();
}

void IndexedToolBar::click(int index)
{
    QAction *action = entry(index);
    // trigger() runs the same handler as a real click, so the pressed state is left as it was here
    // too.
    if (action && !action->isSeparator() && action->isVisible() && action->isEnabled())
        action->trigger();
}

} // namespace platform
