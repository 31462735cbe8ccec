#pragma once
// Inserts that bring pictures and symbols from elsewhere: a picture file, the doctor's
// signature and the special-symbols window of the module package.
#include <QString>

namespace records {

// 插入 > 图片: on main page 1 only, a picture file at (200,200) in its own pixel size.
void onMenuInsertPicture();
// 插入 > 医师签名: the signature picture in (100,100)-(300,200) of the record document,
// whatever main page is shown.
void onMenuInsertSignature();
// 插入 > 特殊符号: the module package's symbol window (a click copies a symbol).
void onMenuSpecialSymbols();

// The doctor's signature picture: data/签名/<doctor>.png in the program folder when it exists,
// else data/签名.png. A name that is not a plain file name (a path separator in it) never
// leaves the folder: it gets the common picture.
QString signaturePictureFor(const QString &doctorName);

} // namespace records
