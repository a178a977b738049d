#pragma once

#include <QString>

// The test-configuration code a power or current step editor shows for its two radio choices.
class EsaConfigurationCode
{
public:
    enum Kind { Graph = 0, Continuous = 2, ExternalLoad = 3 };

    // Chooses entry 0 to 7: 2 for monopolar, plus 1 for coag, plus 4 for an external-load step
    // (any other kind counts as continuous or graph), and takes that entry's code.
    void set(bool monopolar, bool cut, int kind);

    int entry() const { return m_entry; }
    QString code() const { return m_code; }

private:
    int m_entry = -1;
    QString m_code;
};
