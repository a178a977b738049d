/*
 * Checks how secrets are kept in the settings: as protected text that is bound to the name of its
 * key and sealed under a random key in a file of its own. The tests write through SecretStore,
 * then look at the stored text, the key file or the files of the test run, and read the secret
 * back. A value that cannot be opened reads as an empty string. Before each test init empties the
 * settings but does not touch the key file, so that file can carry over from one test to the next.
 */
#include "ReportCapture.h"
#include "TestHarness.h"

#include "support/OrvalisMsg.h"
#include "support/SecretStore.h"
#include "support/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace {
const QString kKey = QStringLiteral("db/current/password");

int keyFileMode()
{
    struct stat st;
    if (::stat(QFile::encodeName(Zv::SecretStore::keyFilePath()).constData(), &st) != 0)
        return -1;
    // The mask drops the file type and leaves the nine permission bits. The -1 for a missing file
    // equals no such mode, so a comparison with 0600 fails then.
    return int(st.st_mode & 0777);
}

QString storedValue(const QString& key)
{
    // Gives the raw stored text, not the secret, through a Settings object of its own.
    Zv::Settings settings;
    return settings.value(key).toString();
}
} // namespace

// Child: reads the secret the parent stored, in a process of its own.
ORVALIS_CHILD_CASE(readSecret)
{
    Zv::Settings settings;
    printf("%s\n", Zv::SecretStore::readSecret(settings, kKey).toUtf8().constData());
    fflush(stdout);
    return 0;
}

class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void neverInTheClear();
    void clearValueFromEarlierVersionIsRewritten();
    void readInAnotherProcess();
    void keyNameIgnoresCase();
    void valueMovedToAnotherKeyIsRefused();
    void tamperedValueIsRefused();
    void lostKeyFile();
    void keyFileRightsTightened();
    void emptySecret();
};

void TestSecretStore::init()
{
    Zv::Settings settings;
    settings.clear();
    settings.sync();
}

void TestSecretStore::roundTrip_data()
{
    QTest::addColumn<QString>("secret");
    QTest::newRow("ascii") << "Pa55word";
    QTest::newRow("one_character") << "x";
    // The ä would still fit Latin-1, but the euro sign and the Chinese character do not, so a
    // conversion through Latin-1 would lose them.
    QTest::newRow("non_latin") << QStringLiteral("p\u00e4ss\u20ac\u4e2d");
    QTest::newRow("separators") << "a;b=c\"d'e%f\\g\n";
    QTest::newRow("long") << QString(500, QLatin1Char('k'));
}

void TestSecretStore::roundTrip()
{
    QFETCH(QString, secret);
    {
        Zv::Settings settings;
        QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, secret));
        QVERIFY(settings.sync());
    }
    const QString stored = storedValue(kKey);
    QVERIFY(Zv::SecretStore::isProtected(stored));
    // A very short secret can turn up in the encoded text by chance; longer ones must not.
    QVERIFY(secret.size() < 4 || !stored.contains(secret));
    Zv::Settings settings;
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), secret);
    // A fresh nonce each time: the same secret never gives the same stored text twice.
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, secret));
    // The fixed text secret:keychain is the exception: it holds nothing of the secret, so it may
    // stay the same from one write to the next.
    QVERIFY(storedValue(kKey) != stored || stored == QLatin1String("secret:keychain"));
    QCOMPARE(keyFileMode(), 0600);
}

void TestSecretStore::neverInTheClear()
{
    const QString secret = QStringLiteral("Xq7-unmistakable-plain-secret");
    {
        Zv::Settings settings;
        QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, secret));
        settings.setValue(QStringLiteral("db/current/username"), QStringLiteral("tech"));
        QVERIFY(settings.sync());
    }
    Zv::Settings settings;
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), secret);
    OrvalisMsg::instance()->info(0, QStringLiteral("secret store test done"), __FILE__, __LINE__);
    QVERIFY(QFile::exists(OrvalisMsg::instance()->logFilePath()));
    QVERIFY(QFileInfo(settings.fileName()).exists());
    // Writing, reading back and logging all come before the search, so each has had the chance to
    // leave the plain text in a file.
    QCOMPARE(TestHarness::filesContaining(secret), QStringList());
    QVERIFY(!TestHarness::filesContaining(QStringLiteral("secret store test done")).isEmpty()); // the search does see the log
}

void TestSecretStore::clearValueFromEarlierVersionIsRewritten()
{
    const QString secret = QStringLiteral("Legacy-clear-Pw-481");
    {
        Zv::Settings settings;
        // Set directly, past SecretStore, so that the settings hold the secret as plain text.
        settings.setValue(kKey, secret);
        QVERIFY(settings.sync());
    }
    // One file, and one only, holds the plain text now. This also shows that the search would find
    // it if the rewriting below did not happen.
    QCOMPARE(TestHarness::filesContaining(secret).size(), 1);
    {
        Zv::Settings settings;
        // This read has a side effect: it finds an unprotected value, returns it and stores it
        // again in protected form. The checks that follow look at the result once this Settings
        // object is gone.
        QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), secret);
    }
    QVERIFY(Zv::SecretStore::isProtected(storedValue(kKey)));
    QCOMPARE(TestHarness::filesContaining(secret), QStringList());
    Zv::Settings settings;
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), secret);
}

void TestSecretStore::readInAnotherProcess()
{
    {
        Zv::Settings settings;
        QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("shared-between-runs")));
        QVERIFY(settings.sync());
    }
    // The child shares no memory with this process, so what lies on the disk must be enough to
    // open the value. The sync above is what puts the settings there.
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("readSecret"));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.trimmed(), QByteArray("shared-between-runs"));
}

void TestSecretStore::keyNameIgnoresCase()
{
    Zv::Settings settings;
    // The name of the key takes part in the protection, as the next test shows. So not only the
    // lookup but also this binding has to disregard case.
    QVERIFY(Zv::SecretStore::writeSecret(settings, QStringLiteral("DB/Current/Password"), QStringLiteral("pw")));
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QStringLiteral("pw"));
}

void TestSecretStore::valueMovedToAnotherKeyIsRefused()
{
    Zv::Settings settings;
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("pw")));
    // The stored text is copied unchanged; the key it stands under is the only difference, and
    // that alone must make it unreadable.
    settings.setValue(QStringLiteral("ProxySettings/Password"), settings.value(kKey));
    ReportCapture capture;
    QCOMPARE(Zv::SecretStore::readSecret(settings, QStringLiteral("ProxySettings/Password")), QString());
    QCOMPARE(capture.count(), 0); // logged, not shown
}

void TestSecretStore::tamperedValueIsRefused()
{
    Zv::Settings settings;
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("pw")));
    QString stored = settings.value(kKey).toString();
    // What follows the last colon is Base64, whose alphabet has no colon, so the search from the
    // end finds where it starts.
    QByteArray sealed = QByteArray::fromBase64(stored.mid(stored.lastIndexOf(QLatin1Char(':')) + 1).toLatin1());
    // One flipped bit is enough. AES-GCM authenticates what it decrypts, so the changed value must
    // be refused and not come out as some other text.
    sealed[14] = char(sealed[14] ^ 1);
    settings.setValue(kKey, QStringLiteral("secret:aes256gcm:") + QString::fromLatin1(sealed.toBase64()));
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QString());
    QVERIFY(Zv::SecretStore::isProtected(settings.value(kKey).toString())); // not taken for a clear value
}

void TestSecretStore::lostKeyFile()
{
    Zv::Settings settings;
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("first")));
    // Kept to be put back once a new key exists.
    const QString oldValue = settings.value(kKey).toString();
    QVERIFY(QFile::remove(Zv::SecretStore::keyFilePath()));
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QString());
    QVERIFY(!QFile::exists(Zv::SecretStore::keyFilePath())); // reading makes no key

    // Writing makes a new random key, under which the old value means nothing.
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("second")));
    QCOMPARE(keyFileMode(), 0600);
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QStringLiteral("second"));
    settings.setValue(kKey, oldValue);
    // The text and the name of its key are both as they were written; only the random key has
    // changed, and the read gives an empty string as for any refused value.
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QString());

    // A damaged key file is replaced on the next write.
    QFile bad(Zv::SecretStore::keyFilePath());
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes cannot be a key of 32, so the length alone gives the damage away.
    bad.write("short");
    bad.close();
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("third")));
    // 32 bytes are the 256 bits that AES-256 takes as its key.
    QCOMPARE(QFileInfo(Zv::SecretStore::keyFilePath()).size(), 32);
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QStringLiteral("third"));
}

void TestSecretStore::keyFileRightsTightened()
{
    Zv::Settings settings;
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("pw")));
    // Group and others may now read the file. The next read must still succeed and has to set the
    // rights back to 0600 on its way.
    QVERIFY(::chmod(QFile::encodeName(Zv::SecretStore::keyFilePath()).constData(), 0644) == 0);
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QStringLiteral("pw"));
    QCOMPARE(keyFileMode(), 0600);
}

void TestSecretStore::emptySecret()
{
    Zv::Settings settings;
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QStringLiteral("pw")));
    // An empty secret overwrites the old one with an empty value instead of protected text. The
    // key stays in the settings, yet a read cannot tell it from a key that was never written: both
    // give an empty string.
    QVERIFY(Zv::SecretStore::writeSecret(settings, kKey, QString()));
    QVERIFY(settings.contains(kKey));
    QCOMPARE(settings.value(kKey).toString(), QString());
    QCOMPARE(Zv::SecretStore::readSecret(settings, kKey), QString());
    QCOMPARE(Zv::SecretStore::readSecret(settings, QStringLiteral("db/none")), QString());
}

ORVALIS_TEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
