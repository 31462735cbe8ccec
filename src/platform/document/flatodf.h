#pragma once
// The document as one flat OpenDocument text file (.fodt): what LibreOffice is given to write a
// Word file. LibreOffice's HTML import drops characters beyond the Basic Multilingual Plane and
// turns the layout's whitespace into text, so the document travels as OpenDocument: Qt writes
// the package, and it is flattened here into one XML file with the pictures inline and the
// indentation Qt adds between elements left out (LibreOffice would read it as spaces).
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace platform {

class DocumentModel;

// The model's body as flat OpenDocument text; empty and *error on failure. Field markers are
// left out (a Word file has no place for them); pictures come from the model's store.
QByteArray flatOpenDocument(const DocumentModel &model, QString *error);

} // namespace platform
