// A stored electrical-safety result put on a certificate: the first byte is the row's test
// element id, the second its status, the third chooses the greater-than and AC/DC flags (null,
// false or true each); then the limit and the result as little-endian doubles; the rest is the
// custom name, a NUL, the custom units. The generator fills the TESTRESULT block.

#include "CertificateFuzzSetup.h"

#include "certificates/CertificateTemplate.h"

#include <QtEndian>

#include <cstring>

namespace {

double certificateRowDouble(const uint8_t* data)
{
    const quint64 bits = qFromLittleEndian<quint64>(data);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QVariant certificateRowFlag(int choice)
{
    return choice == 0 ? QVariant() : QVariant(choice == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CertificateFuzz::Generator* generator = CertificateFuzz::generator();
    static const QByteArray text = "<!--###TESTRESULT_START###--><i><!--###TESTRESULT_LIMIT###-->|"
                                   "<!--###TESTRESULT_RESULT###-->|<!--###TESTRESULT_UNITS###-->|"
                                   "<!--###TESTRESULT_STATUS###--></i><!--###TESTRESULT_END###-->";
    Fuzz::quietMessages();
    if (size < 19)
        return 0;
    const int testId = data[0];
    const double limit = certificateRowDouble(data + 3);
    const double result = certificateRowDouble(data + 11);
    const QByteArray rest = QByteArray(reinterpret_cast<const char*>(data) + 19, int(size - 19));
    const int nul = rest.indexOf('\0');
    const QString name = QString::fromUtf8(nul < 0 ? rest : rest.left(nul));
    const QString units = nul < 0 ? QString() : QString::fromUtf8(rest.mid(nul + 1));

    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM Result")));
    FUZZ_CHECK(query.exec(QStringLiteral("UPDATE ResultSet SET TesterType=1 WHERE Id=1")));
    FUZZ_CHECK(query.prepare(QStringLiteral(
        "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultGreaterThan, ResultACDC, "
        "CustomName, CustomUnits) VALUES (1, 1, :TestId, :Status, :Limit, :Result, :GreaterThan, :AcDc, :Name, "
        ":Units)")));
    query.bindValue(QStringLiteral(":TestId"), testId);
    query.bindValue(QStringLiteral(":Status"), int(data[1]) - 1);
    query.bindValue(QStringLiteral(":Limit"), limit);
    query.bindValue(QStringLiteral(":Result"), result);
    query.bindValue(QStringLiteral(":GreaterThan"), certificateRowFlag(data[2] % 3));
    query.bindValue(QStringLiteral(":AcDc"), certificateRowFlag(data[2] / 3 % 3));
    query.bindValue(QStringLiteral(":Name"), name.isEmpty() ? QVariant() : QVariant(name));
    query.bindValue(QStringLiteral(":Units"), units.isEmpty() ? QVariant() : QVariant(units));
    FUZZ_CHECK(query.exec());

    CertificateTemplate certificate;
    const QString html = CertificateFuzz::fill(generator, certificate, text);
    // Stored texts come out escaped (the only markup is the template's); the row is printed once.
    FUZZ_CHECK(QString(html).remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>")).indexOf(QLatin1Char('<')) < 0);
    FUZZ_CHECK(html.count(QStringLiteral("<i>")) == 1);
    // A limit that is a positive number (as SQLite gives it back) is never printed with a minus
    // sign, however large.
    if (limit > 0 && !generator->maker.formatResultValue(testId, limit).isEmpty()) {
        const QString shown = html.mid(3, html.indexOf(QLatin1Char('|')) - 3);
        FUZZ_CHECK(!shown.contains(QLatin1Char('-')));
    }
    return 0;
}
