#pragma once
// A push button of a package window, named so tests and the window's own code reach it by
// that name; it never takes Return as the default button, so Return in a text box stays
// with the box.
#include <QPushButton>
#include <QString>

inline QPushButton *windowButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
}
