#pragma once
// The component's own dialogs. Each is a QDialog run through platform::runModalForm, so tests
// answer them through the dialog hook (the hook gets the form and may call its methods).
#include <QDialog>
#include <QPageLayout>
#include <QTextBlockFormat>

#include "platform/document/documentcomponent.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace platform {

class PagedView;

// Find and replace (next, replace, replace all) in the body text, tables included.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(PagedView *view, bool replace, QWidget *parent = nullptr);
    void setFindText(const QString &text);
    void setReplaceText(const QString &text);
    void setCaseSensitive(bool on);
    // Selects the next occurrence after the caret (from the start when none is left); false and
    // a message when there is none.
    bool findNext();
    // Replaces the selected occurrence, then selects the next one.
    bool replaceOne();
    // Replaces every occurrence outside locked cells; returns how many, with a message.
    int replaceAll();

private:
    bool matchesSelection() const;
    PagedView *view;
    QLineEdit *findEdit;
    QLineEdit *replaceEdit;
    QCheckBox *caseBox;
};

// Alignment, indents, line spacing, spacing before and after.
class ParagraphDialog : public QDialog {
    Q_OBJECT
public:
    ParagraphDialog(const QTextBlockFormat &current, QWidget *parent = nullptr);
    ParagraphAlignment alignment() const;
    void setAlignment(ParagraphAlignment a);
    // The properties to merge into the paragraphs (alignment excluded).
    QTextBlockFormat spacingFormat() const;
    void setIndents(double leftMm, double rightMm, double firstLineMm);
    // type: 0 single, 1 one and a half, 2 double, 3 multiple (value times), 4 exactly (value
    // points), 5 at least (value points)
    void setLineSpacing(int type, double value);
    void setSpacing(double beforePt, double afterPt);

private:
    QComboBox *alignBox;
    QDoubleSpinBox *leftIndent, *rightIndent, *firstIndent;
    QComboBox *spacingType;
    QDoubleSpinBox *spacingValue;
    QDoubleSpinBox *before, *after;
};

// A grid of the symbols a doctor writes.
class SymbolDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolDialog(QWidget *parent = nullptr);
    static QStringList symbols();
    QString chosen() const { return choice; }
    // Chooses a symbol and closes the dialog as accepted.
    void choose(const QString &symbol);

private:
    QString choice;
};

// Rows and columns of a new table.
class TableDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableDialog(QWidget *parent = nullptr);
    int rows() const;
    int columns() const;
    void setSize(int rows, int columns);

private:
    QSpinBox *rowBox, *columnBox;
};

// The header or footer text with its alignment; a button puts the page number tokens in.
class HeaderFooterDialog : public QDialog {
    Q_OBJECT
public:
    HeaderFooterDialog(const QString &title, const QString &text, int alignment, QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    int alignment() const;
    void setAlignment(int alignment);
    void insertPageNumber();

private:
    QLineEdit *edit;
    QComboBox *alignBox;
};

// Paper, orientation and margins. (Qt's QPageSetupDialog works only with an installed native
// printer; this one works without any.)
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    PageSetupDialog(const QPageLayout &current, QWidget *parent = nullptr);
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout &layout);

private:
    QComboBox *paperBox;
    QComboBox *orientationBox;
    QDoubleSpinBox *left, *top, *right, *bottom;
    QPageSize custom;
};

} // namespace platform
