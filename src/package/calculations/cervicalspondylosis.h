#pragma once
// The likely type of cervical spondylosis from the symptoms, signs and imaging findings
// ticked, with the reasoning that leads to it.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace calculations {

struct CervicalFinding {
    QString key;   // "spurling": names the finding in code and tests
    QString group; // "症状", "体征" or "影像"
    QString type;  // the type it points to: "颈型", "神经根型", "脊髓型", "椎动脉型", "交感神经型"
    QString text;  // what the form shows
};

// Every finding the form offers, grouped by the type it points to.
QList<CervicalFinding> cervicalFindings();

struct CervicalAnalysis {
    QString result;       // "神经根型", "混合型（神经根型＋脊髓型）" or "未能分型"
    QStringList types;    // the types whose criteria are met, in the order of the form
    QStringList reasoning; // one line per type with findings ticked, then the advice
};

CervicalAnalysis analyseCervicalSpondylosis(const QSet<QString> &tickedKeys);

} // namespace calculations
