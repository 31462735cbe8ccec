/*
 * Holds small helpers for patient forms, which set up widgets passed in or built under a given
 * parent. Initials and diagnosis work goes to the module package, and the outcome is put back into
 * the combo box the caller names.
 */
#include "patients/patientformparts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "patients/diseasecombos.h"
#include "platform/modulepackage.h"
#include "platform/typednumbers.h"
#include "platform/ui/combobox.h"
#include "shell/globals.h"

namespace patients {

QLineEdit *integerBox(QWidget *parent, const char *name, shell::form::Place place)
{
    QLineEdit *box = shell::form::editBox(parent, name, place);
    // The pattern also matches empty text, so the box can be cleared. As a child of the box, the
    // validator is deleted with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
    platform::takeFullWidthNumbers(box);
    return box;
}

void makeNoButtonDefault(std::initializer_list<QPushButton *> buttons)
{
    for (QPushButton *b : buttons) {
        // Inside a dialog, Qt lets Enter press an auto-default button even when none is marked
        // default, so both flags are cleared.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

int formKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
}

void offerInitials(const QString &name, platform::ComboBox *initials)
{
    QStringList candidates;
    platform::package::取汉字首拼_支持多重发音(name, 1, 1, candidates);
    // Readings of the previously typed name must not stay selectable.
    initials->clear();
    initials->addItemTexts(candidates);
    initials->selectItem(0);
}

void chooseDiagnoses(platform::ComboBox *diagnosis)
{
    diagnosis->setEditText(platform::package::西医诊断管理(packageWindowArgument, databasePassword,
                                                         diagnosis->currentText(), QStringLiteral("access")));
}

void maintainDiseaseNames(platform::ComboBox *diagnosis)
{
    platform::package::疾病名称管理(packageWindowArgument, databasePassword, QStringLiteral("access"));
    fillDiseaseCombos(diagnosis);
}

} // namespace patients
