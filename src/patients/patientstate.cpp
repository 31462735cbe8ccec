#include "patients/patientstate.h"

#include "shell/globals.h"

namespace patients {

QString stateTableName(bool recordTable)
{
    QString word;
    switch (patientState) {
    case 2: word = QStringLiteral("出院"); break;
    case 3: word = QStringLiteral("待结"); break;
    default: word = QStringLiteral("在院"); break;
    }
    return word + (recordTable ? QStringLiteral("病历") : QStringLiteral("病人"));
}

} // namespace patients
