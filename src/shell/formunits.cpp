/*
 * Creates the widgets of the form, each through the same helper that names it, sets its geometry
 * and hands it back with its own type. The parent given here owns the widget and deletes it, so
 * callers keep plain pointers. Places count from the parent's top left corner, not from the
 * window's.
 */
#include "shell/formunits.h"

#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/combobox.h"

namespace shell::form {

namespace {
template <typename W>
W *placed(W *unit, const char *name, Place place)
{
    // label() passes nullptr by default, and such a unit keeps an empty object name.
    if (name)
        unit->setObjectName(QString::fromUtf8(name));
    unit->setGeometry(place.left, place.top, place.width, place.height);
    return unit;
}
} // namespace

QFrame *panel(QWidget *parent, const char *name, Place place)
{
    auto *frame = placed(new QFrame(parent), name, place);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QLabel *label(QWidget *parent, const QString &caption, Place place, const char *name)
{
    auto *unit = placed(new QLabel(caption, parent), name, place);
    // Without this Qt guesses the format, and a caption that looks like HTML would be rendered as
    // markup.
    unit->setTextFormat(Qt::PlainText);
    return unit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, Place place)
{
    return placed(new QPushButton(caption, parent), name, place);
}

QToolButton *pictureButton(QWidget *parent, const char *name, const QString &caption, const char *iconName, Place place)
{
    auto *unit = placed(new QToolButton(parent), name, place);
    unit->setText(caption);
    unit->setToolTip(caption);
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName));
    unit->setIcon(icon);
    unit->setIconSize(QSize(16, 16));
    // A theme without this icon gives a null QIcon; the caption alone then keeps the button
    // usable.
    unit->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    unit->setAutoRaise(true);
    // A QToolButton takes focus by Tab alone by default; this lets a click take it too, so an edit
    // box being typed in loses focus.
    unit->setFocusPolicy(Qt::StrongFocus);
    return unit;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption, Place place, bool checked)
{
    auto *unit = placed(new QRadioButton(caption, parent), name, place);
    // Radio buttons with the same parent exclude each other, so checking this one unchecks its
    // siblings.
    unit->setChecked(checked);
    return unit;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, Place place, bool checked)
{
    auto *unit = placed(new QCheckBox(caption, parent), name, place);
    unit->setChecked(checked);
    return unit;
}

QLineEdit *editBox(QWidget *parent, const char *name, Place place)
{
    return placed(new QLineEdit(parent), name, place);
}

platform::ComboBox *comboBox(QWidget *parent, const char *name, Place place, bool editable)
{
    return placed(new platform::ComboBox(parent, editable), name, place);
}

} // namespace shell::form
