#pragma once
// Keying the database while the window is still being built.
#include <QString>

namespace platform {

// Starts opening and keying the existing database file with this password on a worker
// thread (the cipher's key derivation is slow on purpose). The first channel that connects
// to the same file with the same password waits for it and takes the handle over, so the key
// is still derived once; a result nobody takes is closed at process end. Does nothing for a
// missing file or an engine built without thread safety: then the first channel opens the
// file itself, as it would without this call. Nothing is reported here; the channel that
// takes the result reports it.
void startOpeningAhead(const QString &path, const QString &password);

} // namespace platform
