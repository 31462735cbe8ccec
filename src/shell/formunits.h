#pragma once
// Small makers for the units of the main window's form: each creates one unit on its parent
// at its design place (left, top, width, height) with its caption.
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace platform {
class ComboBox;
}

namespace shell::form {

struct Place {
    int left, top, width, height;
};

QFrame *panel(QWidget *parent, const char *name, Place place);
QLabel *label(QWidget *parent, const QString &caption, Place place, const char *name = nullptr);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, Place place);
// A picture button: an icon of the desktop theme with a short caption beside it.
QToolButton *pictureButton(QWidget *parent, const char *name, const QString &caption, const char *iconName, Place place);
QRadioButton *radio(QWidget *parent, const char *name, const QString &caption, Place place, bool checked = false);
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, Place place, bool checked = false);
QLineEdit *editBox(QWidget *parent, const char *name, Place place);
// editable: a text of its own besides the list; else a drop-down list.
platform::ComboBox *comboBox(QWidget *parent, const char *name, Place place, bool editable = false);

} // namespace shell::form
