/*
 * Reads the disease names once through the main window's 记录集1 and gives the same list to one or
 * two combo boxes, so no caller may be partway through reading that record set.
 */
#include "patients/diseasecombos.h"

#include <QStringList>

#include "platform/ui/combobox.h"
#include "shell/mainwindow.h"

namespace patients {

void fillDiseaseCombos(platform::ComboBox *first, platform::ComboBox *second)
{
    MainWindow &w = mainWindow();
    // Only the list is emptied: a diagnosis typed into a form's box stays its text.
    const QString typed = first->isEditable() ? first->currentText() : QString();
    first->clear();

    QStringList names;
    platform::RecordSet &rs = w.记录集1;
    if (rs.open(QStringLiteral("SELECT \"疾病名称\" FROM \"疾病名称\""))) {
        for (; !rs.isAtEnd(); rs.moveNext())
            names << rs.text(QStringLiteral("疾病名称"));
    }
    rs.close();

    first->addItemTexts(names);
    if (second)
        second->addItemTexts(names);
    const QString noFilter = QStringLiteral("--- 不检索 ---");
    // Sits at index 0, so in the filter combos a selected index above 0 means a real disease name.
    if (first == w.组合框5)
        first->insertItemWithValue(0, noFilter, 0);
    if (second == w.组合框6)
        second->insertItemWithValue(0, noFilter, 0);
    if (first->isEditable())
        first->setEditText(typed);
}

} // namespace patients
