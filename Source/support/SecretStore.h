#pragma once

#include <QString>

namespace Zv {

class Settings;

// Keeps secrets (passwords) of the per-user settings out of the settings file. A secret goes to
// the desktop's secret service when one is running, and the setting holds only a note that it
// is there; otherwise the setting holds the secret encrypted (AES-256-GCM) with a random key of
// the user's, kept in a file beside the settings that only its owner may read. A setting
// written in the clear by an earlier version is still read, and rewritten protected.
class SecretStore
{
public:
    // Stores the secret under the key; an empty secret is stored as an empty text. False when
    // the secret could not be protected: nothing is written then.
    static bool writeSecret(Settings& settings, const QString& key, const QString& secret);

    // The plain secret stored under the key; empty when there is none or it cannot be recovered
    // (the key file or the secret service lost it; the failure is logged).
    static QString readSecret(Settings& settings, const QString& key);

    // True when the stored text is one this class wrote (rather than a secret in the clear).
    static bool isProtected(const QString& stored);

    // The user's key file.
    static QString keyFilePath();
};

} // namespace Zv
