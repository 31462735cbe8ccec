#pragma once
// DocumentBytes: the writer and the reader of the component's own document format, which is
// also the content of `.ewd` files.
//
// Format, version 1.0. Integers little-endian; a text is u32 byte count + UTF-8 (valid UTF-8);
// bytes are u32 count + the bytes.
//   magic   8 bytes  "QVDOC\r\n\x1a"
//   u16 major (1), u16 minor (0)    a reader refuses a major version it does not know and reads
//                                   any minor version (later minors only add chunks and names)
//   chunks until the end: u32 tag (four ASCII letters), u32 length, payload of that length.
//   Unknown tags are skipped. Each tag appears at most once. INFO, FMTS and BODY are required.
//   INFO  u32 body character count (checked after the body is rebuilt), text default font
//         family, f64 default font point size
//   PAGE  text page size key ("A4" or empty), f64 width mm, f64 height mm, u8 orientation
//         (0 portrait, 1 landscape), f64 margins left, top, right, bottom mm
//   HEAD  text header, u8 alignment (0 left, 1 centre, 2 right)
//   FOOT  text footer, u8 alignment
//   WMRK  text watermark, u32 colour 0xBBGGRR
//   SHEE  text sheet name
//   FMTS  u32 count; per format: u8 kind (1 block, 2 character, 3 list, 4 frame, 5 table),
//         u32 property count; per property: text name, u8 type, value. Types: 1 bool (u8),
//         2 integer (i64), 3 real (f64), 4 text, 5 text list (u32 n, texts), 6 colour (u8 valid,
//         u32 ARGB), 7 brush (u8 style, colour), 8 pen (u8 style, f64 width, colour, u8 cap,
//         u8 join), 9 length (u8 type, f64 value), 10 length list (u32 n, lengths), 11 tab list
//         (u32 n; f64 position, u8 type, u32 delimiter). Unknown names are skipped by their type.
//   LIST  u32 count; per list: u32 format index (a list format)
//   IMGS  u32 count; per picture: text name, bytes (PNG or JPEG)
//   BODY  the root frame's content: u32 item count; per item u8 kind:
//           1 block: u32 block format, u32 block character format, i32 list (-1 none),
//                    u32 fragment count; per fragment: u32 character format, text
//           2 table: u32 table format, u32 rows, u32 columns, u32 cell count; per cell in row
//                    order: u32 row, u32 column, u32 row span, u32 column span; then per cell
//                    its content (as BODY, nested). The cells cover the grid exactly once.
//           3 frame: u32 frame format, content (as BODY, nested)
//         A content starts and ends with a block and never holds two frames side by side.
//   FLOB  u32 count; per object: u8 kind (1 picture, 2 text box, 3 stroke), u32 page,
//         f64 x, y, width, height; picture: text picture name; text box: text, text font
//         family, f64 point size, u32 ARGB colour, u8 border; stroke: u32 ARGB colour,
//         f64 width, u32 point count, f64 x, y per point.
//   END   u32 CRC-32 (as zlib's) of every byte before this chunk; required, always the last.
// The reader checks every length, count, index, range and nesting depth (at most 16) and
// refuses what does not fit, so malformed bytes give an error and never a crash, a hang or a
// huge allocation.
#include <QByteArray>
#include <QString>

namespace platform {

class DocumentModel;

class DocumentWriter {
public:
    static QByteArray write(const DocumentModel &model);
    // The bytes with their END chunk made anew (a trailing END chunk is dropped first), so that
    // tests and the fuzz target can hand the reader changed bytes that pass the checksum.
    static QByteArray seal(const QByteArray &bytes);
};

class DocumentReader {
public:
    // Builds the document and hands it to the model. On failure the model is unchanged and
    // *error says why (DocumentModel::load then empties it, as loadBytes must).
    static bool read(const QByteArray &bytes, DocumentModel &model, QString *error);
    // True when the bytes begin with the format's magic tag.
    static bool looksLikeDocumentBytes(const QByteArray &bytes);
};

} // namespace platform
