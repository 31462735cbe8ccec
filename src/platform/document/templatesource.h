#pragma once
// Template sources: the readable form of format templates, imported into DocumentBytes
// (quorvel-initdb stores the result in `格式模板`).
//
// A template source is HTML in Qt's rich-text subset (fonts, sizes, colours, alignment, tables,
// pictures), with these additions, read before Qt sees the HTML:
//   <meta name="quorvel-page" content="A4 portrait 20 25 20 20">
//        paper (A3, A4, A5, B5, JIS-B5, 16K, Letter, Legal, or WIDTHxHEIGHT in mm), orientation
//        (portrait, landscape), margins left top right bottom in mm; each part may be left out
//        from the right
//   <meta name="quorvel-header" content="text" align="left|center|right">  page header
//   <meta name="quorvel-footer" content="第 {页码} 页 共 {总页数} 页" align="center">
//   <meta name="quorvel-watermark" content="text" colour="0xC0C0C0">  colour as 0xBBGGRR
//   <meta name="quorvel-sheet" content="工作表1">
//   <field name="xm">text</field>, <field name="xm"/>  a named field (within one paragraph)
//   <table name="Tab4" ...>                            a named table
//   <lock/>  inside a table cell                       the cell is locked
//   <img src="picture.png">                            a picture from a file beside the source
//   <picture src="sign.png" page="1" rect="100,100,300,200"/>
//                                       a floating picture, page from 1, rect left,top,right,
//                                       bottom in 1/96 inch from the page's top-left corner
//   <textbox page="1" rect="..." border="1">text</textbox>   a floating text box
#include <QByteArray>
#include <QString>

namespace platform {

class DocumentModel;

// Imports the source into the model (which then holds the template). baseFolder is where the
// pictures named by the source are. False and *error on a malformed source or missing picture.
bool importTemplateSource(DocumentModel &model, const QString &source, const QString &baseFolder,
                          QString *error = nullptr);
// The same, giving the template's DocumentBytes (empty on failure). Needs a QGuiApplication.
QByteArray importTemplateSource(const QString &source, const QString &baseFolder, QString *error = nullptr);
// Reads a UTF-8 source file and imports it; pictures are looked up beside the file.
QByteArray importTemplateFile(const QString &path, QString *error = nullptr);

} // namespace platform
