/*
 * One function fills a document through a single text cursor that moves from block to block, then
 * sets page-level properties and adds floating objects through the model or component. Later text
 * depends on where the cursor stands and on the format it carries, so the order of steps matters.
 * Separately, a recorder replaces the dialogs for as long as it lives, so that code under test
 * gets its answers without a user.
 */
#pragma once
// Shared by the document component's tests: a document that uses every element, and a
// dialog hook that records what was shown.
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/documentmodel.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace doctest {

inline QString writePicture(const QString &folder, const QString &name, QSize size, QColor colour,
                            const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawLine(0, 0, size.width(), size.height());
    // Painting has to end before the image is saved.
    p.end();
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, format);
    return path;
}

// Fills the component with every element the model knows.
inline void buildEveryElement(platform::DocumentComponent &c, const QString &pictureFolder)
{
    using namespace platform;
    DocumentModel &m = c.model();
    QTextDocument *doc = m.textDocument();
    QTextCursor cur(doc);

    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    // A new document already has one block, so the title formats that block and does not insert
    // another.
    cur.setBlockFormat(centre);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("黑体")});
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    cur.insertText(QStringLiteral("首次病程录"), title);

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setTextIndent(28);
    body.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    body.setTopMargin(4);
    // The explicit character format stops the bold 16-point title style from running on into the
    // body.
    cur.insertBlock(body, QTextCharFormat());
    cur.insertText(QStringLiteral("姓名："));
    m.insertField(cur, QStringLiteral("xm"), QStringLiteral("张三"));
    cur.insertText(QStringLiteral("  住院号："));
    // A field with no value, next to one that has a value.
    m.insertField(cur, QStringLiteral("zyh"), QString());
    // {诊断} goes in as ordinary text, not through insertField.
    cur.insertText(QStringLiteral("  {诊断}  体温 37.5℃，血压 120/80 mmHg，"));
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontItalic(true);
    red.setFontUnderline(true);
    cur.insertText(QStringLiteral("过敏史"), red);
    QTextCharFormat sup;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cur.insertText(QStringLiteral("m"));
    cur.insertText(QStringLiteral("2"), sup);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Without a format, insertText takes over that of the character before it, so H would become
    // superscript like the 2. O needs the same after the subscript.
    cur.insertText(QStringLiteral("H"), QTextCharFormat());
    cur.insertText(QStringLiteral("2"), sub);
    cur.insertText(QStringLiteral("O"), QTextCharFormat());

    QTextBlockFormat distributed;
    distributed.setAlignment(Qt::AlignJustify);
    // Qt has no alignment for distributed text, so the block is justified and a custom property
    // marks the difference.
    distributed.setProperty(docprop::Distributed, true);
    cur.insertBlock(distributed, QTextCharFormat());
    cur.insertText(QStringLiteral("分散对齐的一行"));

    // Tab2: a 3x3 table with merged and locked cells and one cell without lines.
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellPadding(3);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The widths add up to 100 percent: 30 + 30 + 40.
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                  QTextLength(QTextLength::PercentageLength, 30),
                                  QTextLength(QTextLength::PercentageLength, 40)});
    QTextTable *t2 = cur.insertTable(3, 3, tf);
    DocumentModel::setTableName(t2, QStringLiteral("Tab2"));
    t2->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("{姓名}手术记录"));
    t2->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("锁定"));
    DocumentModel::setCellLocked(t2->cellAt(0, 1), true);
    t2->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("合并"));
    // Starting at row 1, column 0, this joins two rows and two columns. Cell (2, 2) stays separate
    // and takes the field below.
    t2->mergeCells(1, 0, 2, 2);
    // Starts from the cell's present format, so that only the border settings change.
    QTextTableCellFormat noLines = t2->cellAt(0, 2).format().toTableCellFormat();
    noLines.setBorder(0);
    noLines.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    QTextTableCell c02 = t2->cellAt(0, 2);
    c02.setFormat(noLines);
    QTextCursor inCell = t2->cellAt(2, 2).firstCursorPosition();
    m.insertField(inCell, QStringLiteral("ys"), QStringLiteral("李医生"));

    // insertTable leaves the cursor in the first cell; without this move the following text would
    // land inside the table.
    cur.movePosition(QTextCursor::End);
    cur.insertText(QStringLiteral("表后文字"));

    // A list.
    cur.insertBlock();
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDecimal);
    // insertList adds a block of its own, so the block inserted just before stays as an empty
    // paragraph above the list.
    cur.insertList(lf);
    cur.insertText(QStringLiteral("诊断一"));
    cur.insertBlock();
    cur.insertText(QStringLiteral("诊断二"));

    // Tab4: 12x4 for herbs.
    cur.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The new block must not remain a list item, or the table would follow from inside the list.
    if (cur.currentList())
        cur.currentList()->remove(cur.block());
    QTextTable *t4 = cur.insertTable(12, 4, tf);
    DocumentModel::setTableName(t4, QStringLiteral("Tab4"));
    cur.movePosition(QTextCursor::End);

    // An inline picture.
    const QString picture = writePicture(pictureFolder, QStringLiteral("inline.png"), QSize(40, 20), Qt::darkGreen);
    QFile pf(picture);
    pf.open(QIODevice::ReadOnly);
    // The model keeps the picture data and returns a name; the image format below refers to the
    // picture by that name alone.
    const QString name = m.addImage(pf.readAll());
    QTextImageFormat imf;
    imf.setName(name);
    imf.setWidth(40);
    imf.setHeight(20);
    cur.insertImage(imf);
    cur.insertText(QStringLiteral(" 图后"));

    m.setHeaderText(QStringLiteral("Quorvel 医院  住院病历"));
    m.setFooterText(QStringLiteral("第 {页码} 页 共 {总页数} 页"));
    m.setWatermarkText(QStringLiteral("生效"));
    m.setWatermarkColour(0x0000FF);
    m.setSheetName(QStringLiteral("  病程记录  "));
    // Margins are left, top, right, bottom in millimetres. Landscape A5 is 210 x 148, which leaves
    // 180 x 110 for the content.
    QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(15, 20, 15, 18),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    m.setPageLayout(layout);

    const QString floating = writePicture(pictureFolder, QStringLiteral("float.jpg"), QSize(60, 30), Qt::blue, "JPEG");
    // The numbers are two corners, not a size: 200 + 60 = 260 and 200 + 30 = 230 match the 60 x 30
    // picture. The QRectF values below give position and size instead.
    c.insertPicture(200, 200, 260, 230, floating);
    FloatingObject box;
    box.kind = FloatingObject::TextBox;
    box.rect = QRectF(50, 300, 150, 40);
    box.text = QStringLiteral("文本框内容");
    m.addFloatingObject(box);
    FloatingObject stroke;
    stroke.kind = FloatingObject::Stroke;
    stroke.points = {QPointF(10, 10), QPointF(20, 25), QPointF(40, 12)};
    // The box that encloses the points: x runs from 10 to 40 and y from 10 to 25, hence 30 x 15.
    // Change it together with the points.
    stroke.rect = QRectF(10, 10, 30, 15);
    stroke.penColour = Qt::darkRed;
    stroke.penWidth = 2;
    m.addFloatingObject(stroke);
}

// Records every dialog and answers with the scripted answers, in order, then with OK.
struct DialogRecorder {
    QList<platform::DialogRequest> shown;
    // Each answer is a function that receives the request, so a test can check the dialog or act
    // while it is open, before choosing a button.
    QList<std::function<platform::DialogAnswer(const platform::DialogRequest &)>> answers;
    DialogRecorder()
    {
        // The hook is global and captures this, so the recorder must stay where it was built, and
        // a second one replaces the first.
        platform::setDialogHook([this](const platform::DialogRequest &r) {
            // Recorded before answering, so an answer function already finds its own request last
            // in shown.
            shown.append(r);
            if (!answers.isEmpty())
                return answers.takeFirst()(r);
            platform::DialogAnswer a;
            a.button = platform::AnswerOk;
            return a;
        });
    }
    // Clears the hook and does not restore an earlier one; after a nested recorder ends, the outer
    // one no longer receives dialogs.
    ~DialogRecorder() { platform::setDialogHook(nullptr); }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &r : shown)
            t.append(r.text);
        return t;
    }
};

} // namespace doctest
