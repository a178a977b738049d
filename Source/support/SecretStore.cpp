/*
 * Keeps secrets out of the settings as clear text. writeSecret() hands a secret to the desktop's
 * secret service and leaves a fixed note in the setting; when no service takes it, the setting
 * holds the secret encrypted under a key file instead. readSecret() picks the way back from the
 * form of the stored text, and text in neither form is returned as it is and rewritten protected.
 * Both use the lower-cased settings key as the service's entry name and as data bound into the
 * encryption, so they must derive it alike.
 */
#include "support/SecretStore.h"

#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <qt5keychain/keychain.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zv {

namespace {

// Both texts are part of the stored format: a setting holds the note exactly, or the prefix
// followed by base64. If either changed, readSecret() would take values already stored for clear
// text.
const QLatin1String kKeychainNote("secret:keychain");
const QLatin1String kCipherPrefix("secret:aes256gcm:");
// AES-256 takes a key of 32 bytes. The other two sizes fix where decrypt() cuts the stored bytes,
// so changing them makes existing values unreadable.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

void secretStoreLogWarning(const QString& text)
{
    OrvalisMsg::instance()->warning(0, text, __FILE__, __LINE__);
}

// Keys of the settings ignore case, so the name under which a secret is kept does too.
QString secretName(const QString& key)
{
    return key.toLower();
}

// The service finds an entry by this name and its key together, so entries stored under another
// organisation or application name are not found.
QString serviceName()
{
    return QStringLiteral("%1 %2").arg(QLatin1String(Settings::organisation()), QLatin1String(Settings::application()));
}

// ---- desktop secret service ----

// The desktop's secret service is used when one answers on the session bus. Settings moved by
// ORVALIS_CONFIG_HOME (portable use, tests) keep their secrets beside them instead, so that
// they never reach the secret service of the desktop they happen to run on.
bool secretServiceAvailable()
{
    // The application object must exist, as the bus connection and the event loop in runJob()
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("ORVALIS_CONFIG_HOME") || !QCoreApplication::instance())
        return false;
    // Without an address or the user's bus socket, connecting would try to launch a bus.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus"))))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QStringList names = {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd5"),
                               QStringLiteral("org.kde.kwalletd6")};
    for (const QString& name : names) {
        if (bus.interface()->isServiceRegistered(name))
            return true;
    }
    // None of the names is registered, but the bus can start an activatable service on first use.
    // Only org.freedesktop.secrets is accepted this way; the KWallet names count only while
    // registered.
    const QStringList activatable = bus.interface()->activatableServiceNames();
    return activatable.contains(names.first());
}

// Makes the asynchronous job a blocking call by running a local event loop until it finishes. User
// input waits meanwhile, but timers and other events are still delivered, so other code may run
// before this returns.
bool runJob(QKeychain::Job& job)
{
    // The callers keep the job on the stack, so it must not delete itself when finished.
    job.setAutoDelete(false);
    // Without a secure backend the job must fail rather than let the library store plain text;
    // writeSecret() then turns to the key file.
    job.setInsecureFallback(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&done, &loop]() {
        done = true;
        loop.quit();
    });
    job.start();
    // A job may finish inside start(). quit() then comes before exec() and has no effect, so
    // entering the loop would wait for a signal that has already passed.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

bool keychainWrite(const QString& name, const QString& secret)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(name);
    job.setTextData(secret);
    if (runJob(job))
        return true;
    secretStoreLogWarning(QStringLiteral("SecretStore: the secret service did not store \"%1\": %2").arg(name, job.errorString()));
    return false;
}

bool keychainRead(const QString& name, QString& secret)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setKey(name);
    if (runJob(job)) {
        secret = job.textData();
        return true;
    }
    secretStoreLogWarning(QStringLiteral("SecretStore: the secret service did not return \"%1\": %2").arg(name, job.errorString()));
    return false;
}

// The outcome is neither logged nor returned: the callers replace the setting whatever became of
// the old entry.
void keychainDelete(const QString& name)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setKey(name);
    runJob(job);
}

// ---- key file ----

bool readAll(int fd, QByteArray& data, int size)
{
    // One byte more than wanted is asked for, so that a longer file shows: with size 32, a file of
    // 40 bytes yields 33 and fails the caller's size check, while an exact one yields 32.
    data.resize(size + 1);
    int got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += int(n);
    }
    data.resize(got);
    return true;
}

// write() may take only part of the data, so the rest is offered again until none is left. A
// result of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const QByteArray& data)
{
    int done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

// Reads the user's key; false when there is no usable one.
bool readKeyFile(const QByteArray& path, QByteArray& key)
{
    // A symbolic link in the file's place is refused. The checks below use the open descriptor, so
    // they apply to the very file that is read, even if the path is changed meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Someone widened the rights: the key is the owner's alone.
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    }
    ok = ok && readAll(fd, key, kKeySize) && key.size() == kKeySize;
    ::close(fd);
    return ok;
}

// Creates the key file with a new random key, readable and writable by its owner only. The
// file appears whole or not at all; when another process made one first, that one is used.
bool createKeyFile(const QString& path, QByteArray& key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    key.resize(kKeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1)
        return false;
    const QByteArray finalPath = QFile::encodeName(path);
    // The process id keeps two processes that create a key at the same time from writing to one
    // temporary file. A leftover of the same name is unlinked first, since O_EXCL would refuse it.
    const QByteArray tempPath = finalPath + ".new" + QByteArray::number(qint64(::getpid()));
    ::unlink(tempPath.constData());
    const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The key must be on disk before the final name points to it, or a crash could leave a key
    // file without its content.
    bool ok = writeAll(fd, key) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // link() fails when the name exists, where rename() would replace it. The first process to get
    // here therefore wins, and a later one reads that key instead of its own, so both encrypt
    // under the same one.
    if (ok && ::link(tempPath.constData(), finalPath.constData()) != 0) {
        ok = false;
        if (errno == EEXIST)
            ok = readKeyFile(finalPath, key);
    }
    ::unlink(tempPath.constData());
    return ok;
}

// With create false, as when decrypting, a missing key is just a failure: a new one could not open
// what an old one sealed.
bool userKey(bool create, QByteArray& key)
{
    const QString path = SecretStore::keyFilePath();
    const QByteArray encoded = QFile::encodeName(path);
    if (readKeyFile(encoded, key))
        return true;
    if (!create)
        return false;
    struct stat st;
    // lstat() also sees a link that points nowhere, which would otherwise block the new file's
    // name.
    if (::lstat(encoded.constData(), &st) == 0) {
        // A key file that cannot be used (wrong size, not ours) protects nothing any more: the
        // secrets under it are lost either way, so a new key replaces it.
        secretStoreLogWarning(QStringLiteral("SecretStore: the key file %1 is unusable and is replaced").arg(path));
        ::unlink(encoded.constData());
    }
    if (createKeyFile(path, key))
        return true;
    secretStoreLogWarning(QStringLiteral("SecretStore: cannot create the key file %1").arg(path));
    return false;
}

// ---- AES-256-GCM ----

QByteArray encrypt(const QByteArray& key, const QByteArray& name, const QByteArray& plain)
{
    // GCM must not use a nonce twice under one key, and the same key seals all the secrets stored
    // this way, so every call draws a new one.
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1)
        return QByteArray();
    QByteArray out(plain.size() + 16, '\0');
    QByteArray tag(kTagSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int total = 0;
    // The order matters: cipher, then nonce length, then key and nonce. The update without an
    // output buffer feeds the name in as authenticated data: it is not stored, but decryption
    // fails under another name.
    bool ok = ctx
        && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.constData()), name.size()) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                             reinterpret_cast<const unsigned char*>(plain.constData()), plain.size()) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return QByteArray();
    out.resize(total);
    // The stored layout is nonce, ciphertext, tag. A secret of 5 bytes gives 12 + 5 + 16 = 33
    // bytes, or 44 characters in base64. A result is never shorter than 28 bytes, so an empty
    // array can stand for failure.
    return nonce + out + tag;
}

bool decrypt(const QByteArray& key, const QByteArray& name, const QByteArray& sealed, QByteArray& plain)
{
    // Anything shorter cannot hold both nonce and tag, and the body length computed below would be
    // negative.
    if (sealed.size() < kNonceSize + kTagSize)
        return false;
    const QByteArray nonce = sealed.left(kNonceSize);
    const QByteArray body = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    plain = QByteArray(body.size() + 16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int total = 0;
    bool ok = ctx
        && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.constData()), name.size()) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                             reinterpret_cast<const unsigned char*>(body.constData()), body.size()) == 1;
    total = len;
    // The expected tag has to be set before the final call, which compares it. Until that succeeds
    // the decrypted bytes are unverified, so they are cleared on failure.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        plain.clear();
        return false;
    }
    plain.resize(total);
    return true;
}

} // namespace

// The key lies in the folder of the settings file, so settings copied elsewhere need it beside
// them for their encrypted values to be read.
QString SecretStore::keyFilePath()
{
    Settings settings;
    return QFileInfo(settings.fileName()).absolutePath() + QLatin1Char('/')
        + QLatin1String(Settings::application()) + QStringLiteral(".key");
}

// Judges by the form of the text alone; true does not promise that readSecret() can still get the
// secret.
bool SecretStore::isProtected(const QString& stored)
{
    return stored == kKeychainNote || stored.startsWith(kCipherPrefix);
}

// On false the setting keeps its earlier value. On true the new value is set but not synced here.
bool SecretStore::writeSecret(Settings& settings, const QString& key, const QString& secret)
{
    const QString name = secretName(key);
    // Read before it is overwritten, as it alone tells whether the service holds an older copy.
    const QString previous = settings.value(key).toString();
    const bool serviceUp = secretServiceAvailable();
    if (secret.isEmpty()) {
        if (previous == kKeychainNote && serviceUp)
            keychainDelete(name);
        settings.setValue(key, QString());
        return true;
    }
    if (serviceUp && keychainWrite(name, secret)) {
        settings.setValue(key, QString(kKeychainNote));
        return true;
    }
    QByteArray userKeyBytes;
    if (!userKey(true, userKeyBytes))
        return false;
    const QByteArray sealed = encrypt(userKeyBytes, name.toUtf8(), secret.toUtf8());
    if (sealed.isEmpty()) {
        secretStoreLogWarning(QStringLiteral("SecretStore: encryption of \"%1\" failed").arg(name));
        return false;
    }
    // The older copy goes only once the encrypted one is ready, so a failure above leaves the note
    // and its entry in place.
    if (previous == kKeychainNote && serviceUp)
        keychainDelete(name);
    settings.setValue(key, QString(kCipherPrefix) + QString::fromLatin1(sealed.toBase64()));
    return true;
}

QString SecretStore::readSecret(Settings& settings, const QString& key)
{
    const QString stored = settings.value(key).toString();
    if (stored.isEmpty())
        return QString();
    const QString name = secretName(key);
    if (stored == kKeychainNote) {
        QString secret;
        if (!secretServiceAvailable()) {
            secretStoreLogWarning(QStringLiteral("SecretStore: \"%1\" is kept by the secret service, which is not running").arg(name));
            return QString();
        }
        return keychainRead(name, secret) ? secret : QString();
    }
    if (stored.startsWith(kCipherPrefix)) {
        const QByteArray sealed = QByteArray::fromBase64(stored.mid(kCipherPrefix.size()).toLatin1());
        QByteArray userKeyBytes;
        QByteArray plain;
        // Fails alike for a missing key, a replaced key, altered bytes or a value moved from
        // another setting; the caller gets a null string, as for an empty setting.
        if (!userKey(false, userKeyBytes) || !decrypt(userKeyBytes, name.toUtf8(), sealed, plain)) {
            secretStoreLogWarning(QStringLiteral("SecretStore: \"%1\" cannot be decrypted with the key of %2").arg(name, keyFilePath()));
            return QString();
        }
        return QString::fromUtf8(plain);
    }
    // Written in the clear by an earlier version: protect it now.
    if (writeSecret(settings, key, stored))
        settings.sync();
    // The caller gets the secret even when it could not be protected; the setting then stays as it
    // was and the next read tries again.
    return stored;
}

} // namespace Zv
