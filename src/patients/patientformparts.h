#pragma once
// What the admission and the outpatient registration forms share: integer-only boxes, the
// initials offered for a typed name, the diagnosis buttons and the Enter key of the name box.
#include "shell/formunits.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace platform {
class ComboBox;
}

namespace patients {

// An edit box that takes digits only (full-width digits typed become ASCII ones).
QLineEdit *integerBox(QWidget *parent, const char *name, shell::form::Place place);
// Buttons that Enter in an edit box must not press.
void makeNoButtonDefault(std::initializer_list<QPushButton *> buttons);
// The key code handed to a form's key handler: Enter (either key) is 13.
int formKeyCode(const QKeyEvent *event);

// Replaces the list of `initials` by every initials reading of `name` and selects the first.
void offerInitials(const QString &name, platform::ComboBox *initials);
// The multi-select diagnosis window; the diagnosis box takes what it returns.
void chooseDiagnoses(platform::ComboBox *diagnosis);
// The disease-name maintenance window; the diagnosis list is filled afresh after it.
void maintainDiseaseNames(platform::ComboBox *diagnosis);

} // namespace patients
