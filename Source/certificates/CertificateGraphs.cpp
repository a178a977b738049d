/*
 * Gives the graph-drawing interface its out-of-line virtual destructor.
 */
#include "certificates/CertificateGraphs.h"

CertificateGraphs::~CertificateGraphs() = default;
