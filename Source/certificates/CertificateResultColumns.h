/*
 * The numbers follow the SELECT list in CertificateQueries::selectResults, so a column inserted
 * there shifts every later value here, and both must be changed together.
 */
#pragma once

// Column positions of the certificate's result statement (ResultRows::selectForCertificate).
enum CertificateResultColumn {
    CertColumnId = 0,
    CertColumnTestId = 1,
    CertColumnStatus = 2,
    CertColumnResultLimit = 3,
    CertColumnResult = 4,
    CertColumnResultACDC = 5,
    CertColumnResultGreaterThan = 6,
    CertColumnSingleFaultCondition = 7,
    CertColumnMainsPolarity = 8,
    CertColumnPatientConnection = 9,
    CertColumnPatientAuxConnection = 10,
    CertColumnCustomName = 11,
    CertColumnCustomUnits = 12,
    CertColumnData = 13
};
