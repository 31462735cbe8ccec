#pragma once
// Runs an outside converter (LibreOffice, antiword) without freezing the window: the event loop
// keeps running, a progress window with a cancel button shows after a moment, and a converter
// that is cancelled or runs past the time limit is ended with everything it started (it runs
// in a process group of its own: LibreOffice's soffice is a wrapper that starts soffice.bin).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

struct ConverterRun {
    QString program;
    QStringList arguments;
    QString progressText;   // shown in the progress window
};

// True when the converter ended normally with exit code 0; its standard output in *output.
// Otherwise false and *error says why (not started, failed, cancelled, timed out).
bool runConverter(const ConverterRun &run, QByteArray *output, QString *error);

// The time a converter may take (120 seconds unless set).
int converterTimeoutMs();
void setConverterTimeoutMs(int milliseconds);

} // namespace platform
