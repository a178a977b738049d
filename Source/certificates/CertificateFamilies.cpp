/*
 * Counts the set bits of an instrument-type mask and finds the template folder of the n-th one
 * through a fixed table, going from the lowest bit up.
 */
#include "certificates/CertificateFamilies.h"

const CertificateFamilies::Row CertificateFamilies::rows[10] = {
    {3, "Halvern TX6_TX8"},   {3072, "Halvern TX6+_TX8+"}, {4, "Halvern Presk"},       {32, "Halvern ESA-EX9"},
    {512, "Halvern Irvena"},  {8, "Halvern Oxlet"},        {4352, "Halvern Dextan"},   {16, "Halvern Merrit"},
    {192, "Halvern Calvor"},  {8192, "Halvern Dextan DX7"},
};

int CertificateFamilies::familyCount(int mask)
{
    int count = 0;
    for (int bit = 0; bit < 32; ++bit)
        count += (quint32(mask) >> bit) & 1u;
    return count;
}

QString CertificateFamilies::familyFolder(int mask, int n)
{
    int seen = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const quint32 value = 1u << bit;
        if (!(quint32(mask) & value))
            continue;
        // Mask 12 with n = 2 skips bit 4 and looks up bit 8. Once n is reached, later set bits get
        // past this test too.
        if (++seen < n)
            continue;
        for (const Row& row : rows) {
            if (quint32(row.mask) & value)
                return QString::fromLatin1(row.folder);
        }
    }
    return QString();
}
