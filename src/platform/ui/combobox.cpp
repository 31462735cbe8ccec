#include "platform/ui/combobox.h"

#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget *parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    if (editable) {
        // The typed text stays the box's text; it is never added to the list.
        setInsertPolicy(QComboBox::NoInsert);
    }
    setMaxVisibleItems(20);
}

// Qt selects the first item put into an empty box; here adding never selects.
template <typename Add>
static void keepingNoSelection(ComboBox &combo, Add add)
{
    const bool none = combo.currentIndex() < 0;
    const QString typed = combo.isEditable() ? combo.currentText() : QString();
    add();
    if (none && combo.currentIndex() >= 0) {
        combo.setCurrentIndex(-1);
        if (combo.isEditable())
            combo.setEditText(typed);
    }
}

void ComboBox::addItemWithValue(const QString &text, qint64 value)
{
    keepingNoSelection(*this, [&] { addItem(text, value); });
}

void ComboBox::insertItemWithValue(int position, const QString &text, qint64 value)
{
    keepingNoSelection(*this, [&] { insertItem(position, text, value); });
}

void ComboBox::addItemTexts(const QStringList &texts)
{
    keepingNoSelection(*this, [&] { addItems(texts); });
}

qint64 ComboBox::itemValue(int index) const
{
    return itemData(index).toLongLong();
}

QString ComboBox::selectedText() const
{
    const int index = currentIndex();
    return index < 0 ? QString() : itemText(index);
}

qint64 ComboBox::selectedValue() const
{
    return itemValue(currentIndex());
}

int ComboBox::findItem(const QString &text) const
{
    return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace platform
