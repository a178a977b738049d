#pragma once

#include <QString>

// The template folder of each instrument family: one row per family, a mask of its
// instrument-type bits and the folder below "Certificates/Templates".
class CertificateFamilies
{
public:
    struct Row
    {
        int mask;
        const char* folder;
    };
    static const Row rows[10];

    // Number of set bits of the tester-type mask: one certificate for each.
    static int familyCount(int mask);
    // The folder of the n-th (from 1) set bit of the mask: the first row holding that bit; a bit
    // that no row holds passes on to the next set bit; empty when the bits run out.
    static QString familyFolder(int mask, int n);
};
