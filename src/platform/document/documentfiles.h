#pragma once
// Document files: `.ewd` (DocumentBytes), `.txt` (by its byte order mark, else UTF-8, else
// GB18030) and `.doc` (through LibreOffice's headless converter when installed, else antiword's
// text for reading).
#include <QString>

namespace platform {

class DocumentModel;

enum class DocumentFileKind { Ewd, Text, Doc };

// By the file name's ending (letter case ignored); other endings count as `.ewd`.
DocumentFileKind documentFileKind(const QString &path);

// Reads the file into the model. On failure the model is unchanged and *error says why.
bool readDocumentFile(DocumentModel &model, const QString &path, QString *error);
// Writes the model to the file. False and *error when it cannot (a `.doc` without LibreOffice).
bool writeDocumentFile(const DocumentModel &model, const QString &path, QString *error);

// Text file bytes to text: UTF-8 (with or without a byte order mark) when valid, else GB18030.
QString decodeTextFile(const QByteArray &bytes);

// The converters found on this machine (empty when missing). QUORVEL_SOFFICE and
// QUORVEL_ANTIWORD name other programs (an empty value means "not installed", for tests).
QString libreOfficeProgram();
QString antiwordProgram();

} // namespace platform
