#pragma once
// The daily outpatient number: today's date digits followed by the day's counter, kept in the
// one-row table 数据编号. Numbers are 64-bit: from the hundredth patient of a day the number
// no longer fits 32 bits.
#include <QString>

namespace platform {
class DatabaseConnection;
}

namespace patients {

// Reads and advances the counter in one transaction, so two programs on the same database
// never give out the same number. The first number of a day ends in "0". Empty when the
// counter could not be advanced: a number that is not stored as given out is never offered.
QString nextOutpatientNumber(platform::DatabaseConnection &connection);
QString nextOutpatientNumber();

} // namespace patients
